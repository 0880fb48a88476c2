// SPDX-License-Identifier: MIT
#include "uRunGif.h"

#include <gif_lib.h>

#include <QPainter>
#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "uGridOverlay.h"
#include "uGridPainter.h"
#include "uRunPicture.h"

namespace {

constexpr int W = RunPictureWidth;
constexpr int H = RunPictureHeight;
constexpr int MaxColors = 256;
constexpr int MaxFrameSide = 1024;  // a larger pattern's frames show blocks of cells per pixel

// The cells of a frame after iStep changes: up to 40 x 30 the grid as PaintRunImage paints it,
// with the overlay as it stood then; a
// larger pattern one pixel per cell, or per block of k x k cells where a side would pass
// MaxFrameSide (the pixel then shows the first cell of the block, row by row, that is not
// empty, so that a thin line stays visible). Repainted a rectangle at a time.
class TFrameCanvas {
 public:
  TFrameCanvas(TPixelCellStore oCells, const IStepOverlay* pOverlay, std::size_t iStep)
      : m_oCells(std::move(oCells)), m_pOverlay(pOverlay), m_iStep(iStep) {
    const int iSide = std::max(m_oCells.GetGridWidth(), m_oCells.GetGridHeight());
    const bool lWindow = m_oCells.GetGridWidth() <= TPixelCellStore::DefaultWidth &&
                         m_oCells.GetGridHeight() <= TPixelCellStore::DefaultHeight;
    m_iBlock = lWindow ? 0 : (iSide + MaxFrameSide - 1) / MaxFrameSide;
    m_oImage = lWindow ? QImage(W, H, QImage::Format_RGB32)
                       : QImage((m_oCells.GetGridWidth() + m_iBlock - 1) / m_iBlock,
                                (m_oCells.GetGridHeight() + m_iBlock - 1) / m_iBlock,
                                QImage::Format_RGB32);
    m_oLines.oBackground = QColor(Qt::white).rgba();
    Repaint(m_oImage.rect());
  }

  TPixelCellStore& Cells() { return m_oCells; }
  const QImage& Image() const { return m_oImage; }
  // The step whose drawing the next repaints show.
  void SetStep(std::size_t iStep) { m_iStep = iStep; }

  // The pixels a change of cell (ix, iy) may touch: in the window's painting the cell and its
  // edges, where the grid lines lie.
  QRect CellArea(int ix, int iy) const {
    if (m_iBlock == 0) {
      return GridCellRect(W, H, ix, iy).toAlignedRect().adjusted(-2, -2, 2, 2) & QRect(0, 0, W, H);
    }
    return QRect(std::max(ix - 1, 0) / m_iBlock, std::max(iy - 1, 0) / m_iBlock, 1, 1);
  }

  // Paints oArea anew from the cells, exactly as a whole painting would leave it.
  void Repaint(const QRect& oArea) {
    if (m_iBlock > 0) {
      RepaintBlocks(oArea);
      return;
    }
    QPainter oCanvas(&m_oImage);
    oCanvas.setClipRect(oArea);
    oCanvas.fillRect(oArea, Qt::white);
    PaintPixelGrid(oCanvas, QSizeF(W, H), m_oCells, m_oLines);
    if (m_pOverlay != nullptr) {
      m_pOverlay->PaintAt(oCanvas, QSizeF(W, H), m_iStep);
    }
  }

 private:
  void RepaintBlocks(const QRect& oArea) {
    for (int y = oArea.top(); y <= oArea.bottom(); ++y) {
      auto* pLine = reinterpret_cast<QRgb*>(m_oImage.scanLine(y));
      for (int x = oArea.left(); x <= oArea.right(); ++x) {
        pLine[x] = BlockColor(x, y) | 0xFF000000u;
      }
    }
  }

  TAlphaColor BlockColor(int x, int y) const {
    const int ix0 = 1 + x * m_iBlock;
    const int iy0 = 1 + y * m_iBlock;
    const int ix1 = std::min(ix0 + m_iBlock, m_oCells.GetGridWidth() + 1);
    const int iy1 = std::min(iy0 + m_iBlock, m_oCells.GetGridHeight() + 1);
    for (int iy = iy0; iy < iy1; ++iy) {
      const TAlphaColor* pRow = m_oCells.Row(iy);
      for (int ix = ix0; ix < ix1; ++ix) {
        if (pRow[ix] != TAlphaColors::White) {
          return pRow[ix];
        }
      }
    }
    return TAlphaColors::White;
  }

  TPixelCellStore m_oCells;
  const IStepOverlay* m_pOverlay;
  std::size_t m_iStep;
  int m_iBlock = 0;  // 0: the window's painting; else cells per pixel each way
  QImage m_oImage;
  TGridLineOptions m_oLines;
};

// At most 256 colours and each pixel's index among them.
class TGifPalette {
 public:
  // The colours counted in the images, the run's own colours first whatever their count.
  TGifPalette(const std::vector<const QImage*>& arImages, const std::vector<TAlphaColor>& arRun) {
    std::unordered_map<QRgb, std::size_t> oCounts;
    for (const QImage* pImage : arImages) {
      for (int y = 0; y < pImage->height(); ++y) {
        const auto* pLine = reinterpret_cast<const QRgb*>(pImage->constScanLine(y));
        for (int x = 0; x < pImage->width(); ++x) {
          // The alpha byte is set here and in each later look-up, so that one colour has one key.
          ++oCounts[pLine[x] | 0xFF000000u];
        }
      }
    }
    std::vector<std::pair<std::size_t, QRgb>> arRanked;
    for (const TAlphaColor oColor : arRun) {
      // Taken out of the counts, so that a run colour found in the images is not listed a second
      // time.
      oCounts.erase(oColor | 0xFF000000u);
      arRanked.emplace_back(SIZE_MAX, oColor | 0xFF000000u);
    }
    for (const auto& [iColor, iCount] : oCounts) {
      arRanked.emplace_back(iCount, iColor);
    }
    // The run's colours share the highest rank and, the sort being stable, keep their order at the
    // front.
    std::stable_sort(arRanked.begin(), arRanked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < arRanked.size() && m_arColors.size() < MaxColors; ++i) {
      m_oIndex.emplace(arRanked[i].second, static_cast<GifPixelType>(m_arColors.size()));
      m_arColors.push_back(arRanked[i].second);
    }
  }

  GifPixelType IndexOf(QRgb iColor) {
    iColor |= 0xFF000000u;
    const auto it = m_oIndex.find(iColor);
    if (it != m_oIndex.end()) {
      return it->second;
    }
    const GifPixelType iNearest = Nearest(iColor);
    m_oIndex.emplace(iColor, iNearest);
    return iNearest;
  }

  // The colour table: a power of two entries, the unused ones black.
  std::vector<GifColorType> Table() const {
    // GIF tables hold a power of two entries, and giflib makes no map of another size: 5 colours
    // give 8 entries, a single one gives 2.
    int iSize = 2;
    while (iSize < static_cast<int>(m_arColors.size())) {
      iSize *= 2;
    }
    std::vector<GifColorType> arTable(static_cast<std::size_t>(iSize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < m_arColors.size(); ++i) {
      arTable[i] = {static_cast<GifByteType>(qRed(m_arColors[i])),
                    static_cast<GifByteType>(qGreen(m_arColors[i])),
                    static_cast<GifByteType>(qBlue(m_arColors[i]))};
    }
    return arTable;
  }

 private:
  GifPixelType Nearest(QRgb iColor) const {
    std::size_t iBest = 0;
    int iBestDistance = INT32_MAX;
    for (std::size_t i = 0; i < m_arColors.size(); ++i) {
      const int dr = qRed(iColor) - qRed(m_arColors[i]);
      const int dg = qGreen(iColor) - qGreen(m_arColors[i]);
      const int db = qBlue(iColor) - qBlue(m_arColors[i]);
      // The squared distance is at most 3 * 255 * 255 = 195075, well within an int. On a tie the
      // lower index wins.
      const int iDistance = dr * dr + dg * dg + db * db;
      if (iDistance < iBestDistance) {
        iBestDistance = iDistance;
        iBest = i;
      }
    }
    return static_cast<GifPixelType>(iBest);
  }

  std::vector<QRgb> m_arColors;
  std::unordered_map<QRgb, GifPixelType> m_oIndex;
};

// giflib's output callback: UserData is the string given to EGifOpen, and returning fewer bytes
// than asked would count as a write error.
int AppendToString(GifFileType* pGif, const GifByteType* pData, int iSize) {
  static_cast<std::string*>(pGif->UserData)
      ->append(reinterpret_cast<const char*>(pData), static_cast<std::size_t>(iSize));
  return iSize;
}

// giflib's writer, closed whatever happens.
class TGifWriter {
 public:
  // Keeps a pointer to sOut, which must outlive the writer because closing still appends to it.
  explicit TGifWriter(std::string& sOut) {
    int iError = 0;
    m_pGif = EGifOpen(&sOut, &AppendToString, &iError);
    m_lOk = m_pGif != nullptr;
  }
  // Serves the ways out that never reach Close, which clears the pointer so that the file is not
  // closed twice.
  ~TGifWriter() {
    if (m_pGif != nullptr) {
      EGifCloseFile(m_pGif, nullptr);
    }
  }
  TGifWriter(const TGifWriter&) = delete;
  TGifWriter& operator=(const TGifWriter&) = delete;

  bool Ok() const { return m_lOk; }

  // The screen of oSize with its colour table, and the loop for ever.
  void Begin(const QSize& oSize, std::vector<GifColorType> arTable) {
    if (!m_lOk) {
      return;
    }
    EGifSetGifVersion(m_pGif, true);
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> oMap(
        GifMakeMapObject(static_cast<int>(arTable.size()), arTable.data()), &GifFreeMapObject);
    m_lOk = oMap &&
            EGifPutScreenDesc(m_pGif, oSize.width(), oSize.height(), 8, 0, oMap.get()) == GIF_OK;
    GifByteType arLoop[3] = {1, 0, 0};  // sub-block 1: repeat 0 = for ever
    m_lOk = m_lOk && EGifPutExtensionLeader(m_pGif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
            EGifPutExtensionBlock(m_pGif, 11, "NETSCAPE2.0") == GIF_OK &&
            EGifPutExtensionBlock(m_pGif, 3, arLoop) == GIF_OK &&
            EGifPutExtensionTrailer(m_pGif) == GIF_OK;
  }

  // One frame: oArea of oImage, kept in place under the next, shown for iDelayCs.
  void Frame(const QImage& oImage, const QRect& oArea, int iDelayCs, TGifPalette& rPalette) {
    if (!m_lOk) {
      return;
    }
    GraphicsControlBlock oControl{};
    oControl.DisposalMode = DISPOSE_DO_NOT;
    oControl.UserInputFlag = false;
    oControl.DelayTime = iDelayCs;
    oControl.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType arControl[4];
    EGifGCBToExtension(&oControl, arControl);
    // The control block applies to the image that follows it, so it goes first. The image brings
    // no colour table of its own: its indices refer to the one from Begin, so rPalette must be the
    // palette that table came from.
    m_lOk = EGifPutExtension(m_pGif, GRAPHICS_EXT_FUNC_CODE, 4, arControl) == GIF_OK &&
            EGifPutImageDesc(m_pGif, oArea.left(), oArea.top(), oArea.width(), oArea.height(),
                             false, nullptr) == GIF_OK;
    std::vector<GifPixelType> arLine(static_cast<std::size_t>(oArea.width()));
    for (int y = oArea.top(); m_lOk && y <= oArea.bottom(); ++y) {
      const auto* pLine = reinterpret_cast<const QRgb*>(oImage.constScanLine(y));
      for (int x = 0; x < oArea.width(); ++x) {
        arLine[static_cast<std::size_t>(x)] = rPalette.IndexOf(pLine[oArea.left() + x]);
      }
      m_lOk = EGifPutLine(m_pGif, arLine.data(), oArea.width()) == GIF_OK;
    }
  }

  // Writes the trailer; false when anything failed.
  bool Close() {
    // Closes even after an earlier failure, to free giflib's data, but the result then stays
    // false.
    const bool lClosed = m_pGif != nullptr && EGifCloseFile(m_pGif, nullptr) == GIF_OK;
    m_pGif = nullptr;
    return m_lOk && lClosed;
  }

 private:
  GifFileType* m_pGif = nullptr;
  bool m_lOk = false;
};

// The smallest rectangle within oArea where the two images differ; empty when they agree.
QRect ChangedPart(const QImage& oNow, const QImage& oBefore, const QRect& oArea) {
  // The bounds start inside out, so any differing pixel sets them and none leaves left beyond
  // right. For columns 8 to 22 they start at 23 and 7; differences at 10 and 14 give 10 to 14.
  int iLeft = oArea.right() + 1;
  int iRight = oArea.left() - 1;
  int iTop = oArea.bottom() + 1;
  int iBottom = oArea.top() - 1;
  for (int y = oArea.top(); y <= oArea.bottom(); ++y) {
    const auto* pNow = reinterpret_cast<const QRgb*>(oNow.constScanLine(y));
    const auto* pBefore = reinterpret_cast<const QRgb*>(oBefore.constScanLine(y));
    for (int x = oArea.left(); x <= oArea.right(); ++x) {
      if (pNow[x] != pBefore[x]) {
        iLeft = std::min(iLeft, x);
        iRight = std::max(iRight, x);
        iTop = std::min(iTop, y);
        iBottom = std::max(iBottom, y);
      }
    }
  }
  return iLeft > iRight ? QRect() : QRect(QPoint(iLeft, iTop), QPoint(iRight, iBottom));
}

// Copies oArea of oFrom into rTo.
void CopyArea(const QImage& oFrom, QImage& rTo, const QRect& oArea) {
  for (int y = oArea.top(); y <= oArea.bottom(); ++y) {
    std::copy_n(reinterpret_cast<const QRgb*>(oFrom.constScanLine(y)) + oArea.left(), oArea.width(),
                reinterpret_cast<QRgb*>(rTo.scanLine(y)) + oArea.left());
  }
}

}  // namespace

void TSteadyOverlay::PaintAt(QPainter& oCanvas, QSizeF oGridSize, std::size_t) const {
  m_rOverlay.PaintOverlay(oCanvas, oGridSize);
}

bool EncodeRunGif(const TPixelCellStore& oStart, const TStepRecord& oRecord, const TGifPace& oPace,
                  const IGridOverlay* pOverlay, std::string& sGif, std::string& sReason) {
  if (pOverlay == nullptr) {
    return EncodeGrowingRunGif(oStart, oRecord, oPace, nullptr, sGif, sReason);
  }
  const TSteadyOverlay oSteady(*pOverlay);
  return EncodeGrowingRunGif(oStart, oRecord, oPace, &oSteady, sGif, sReason);
}

bool EncodeGrowingRunGif(const TPixelCellStore& oStart, const TStepRecord& oRecord,
                         const TGifPace& oPace, const IStepOverlay* pOverlay, std::string& sGif,
                         std::string& sReason) {
  const std::vector<TGifFrame> arFrames = PlanGifFrames(oRecord.Size(), oPace);
  TFrameCanvas oCanvas(oStart, pOverlay, 0);
  std::optional<TGifPalette> oPalette;
  {
    TPixelCellStore oEnd = oStart;
    oRecord.ApplyAll(oEnd);
    const TFrameCanvas oLast(std::move(oEnd), pOverlay, oRecord.Size());
    oPalette.emplace(std::vector<const QImage*>{&oCanvas.Image(), &oLast.Image()},
                     oRecord.GetPalette());
  }

  std::string sOut;
  TGifWriter oWriter(sOut);
  oWriter.Begin(oCanvas.Image().size(), oPalette->Table());
  QImage oShown = oCanvas.Image();  // what the GIF shows so far
  oShown.detach();
  oWriter.Frame(oShown, oShown.rect(), arFrames.front().iDelayCs, *oPalette);
  std::size_t iStep = 0;
  std::vector<QPoint> arDrawn;  // the cells where the drawing grew since the last frame
  for (std::size_t i = 1; i < arFrames.size() && oWriter.Ok(); ++i) {
    QRect oDirty;
    if (pOverlay != nullptr && arFrames[i].iStep > iStep) {
      arDrawn.clear();
      pOverlay->AddChangedCells(iStep, arFrames[i].iStep, arDrawn);
      for (const QPoint& rCell : arDrawn) {
        oDirty |= oCanvas.CellArea(rCell.x(), rCell.y());
      }
    }
    for (; iStep < arFrames[i].iStep; ++iStep) {
      const TCellChange oChange = oRecord.At(iStep);
      oCanvas.Cells().SetPixelColor(oChange.ix, oChange.iy, oChange.oTo);
      oDirty |= oCanvas.CellArea(oChange.ix, oChange.iy);
    }
    oCanvas.SetStep(iStep);
    if (!oDirty.isEmpty()) {
      oCanvas.Repaint(oDirty);
    }
    QRect oChanged = oDirty.isEmpty() ? QRect() : ChangedPart(oCanvas.Image(), oShown, oDirty);
    if (oChanged.isEmpty()) {
      oChanged = QRect(0, 0, 1, 1);  // nothing to see: the frame still takes its time
    }
    CopyArea(oCanvas.Image(), oShown, oChanged);
    oWriter.Frame(oShown, oChanged, arFrames[i].iDelayCs, *oPalette);
  }
  if (!oWriter.Close()) {
    sReason = "die GIF-Animation kann nicht erzeugt werden";
    return false;
  }
  sGif = std::move(sOut);
  return true;
}
