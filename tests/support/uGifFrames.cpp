// SPDX-License-Identifier: MIT
#include "uGifFrames.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "uRunPng.h"

// Supplies both sides of a GIF comparison: DecodeFrames reads the frames back from memory through
// giflib, Painted draws the picture a frame should show, and DifferingPixels counts where two
// pictures disagree.
std::vector<QImage> DecodeFrames(const std::string& sGif, QSize& rScreen) {
  struct TSource {
    const std::string* pData;
    std::size_t iRead;
  } oSource{&sGif, 0};
  // giflib takes a plain function pointer, so the lambda captures nothing and finds its source
  // through UserData. Near the end it hands over fewer bytes than asked, then 0.
  const InputFunc fnRead = [](GifFileType* pGif, GifByteType* pTo, int iSize) {
    auto* p = static_cast<TSource*>(pGif->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(iSize), p->pData->size() - p->iRead);
    std::memcpy(pTo, p->pData->data() + p->iRead, n);
    p->iRead += n;
    return static_cast<int>(n);
  };
  int iError = 0;
  GifFileType* pGif = DGifOpen(&oSource, fnRead, &iError);
  std::vector<QImage> arFrames;
  if (pGif == nullptr) {
    // The fatal ASSERT macros need a void function, so the failure is recorded and an empty list
    // returned, with rScreen untouched.
    ADD_FAILURE() << "not a GIF";
    return arFrames;
  }
  EXPECT_EQ(DGifSlurp(pGif), GIF_OK);
  rScreen = QSize(pGif->SWidth, pGif->SHeight);
  QImage oCanvas(rScreen, QImage::Format_RGB32);
  oCanvas.fill(Qt::black);
  for (int i = 0; i < pGif->ImageCount; ++i) {
    const SavedImage& rImage = pGif->SavedImages[i];
    // A frame's own colour map takes precedence over the GIF's shared one.
    const ColorMapObject* pMap =
        rImage.ImageDesc.ColorMap ? rImage.ImageDesc.ColorMap : pGif->SColorMap;
    const GifImageDesc& rDesc = rImage.ImageDesc;
    for (int y = 0; y < rDesc.Height; ++y) {
      for (int x = 0; x < rDesc.Width; ++x) {
        const GifColorType c = pMap->Colors[rImage.RasterBits[y * rDesc.Width + x]];
        // Only the frame's rectangle is overwritten; around it the canvas keeps what earlier
        // frames left.
        oCanvas.setPixel(rDesc.Left + x, rDesc.Top + y, qRgb(c.Red, c.Green, c.Blue));
      }
    }
    arFrames.push_back(oCanvas.copy());
  }
  DGifCloseFile(pGif, &iError);
  return arFrames;
}

QImage Painted(const TPixelCellStore& oCells, const IGridOverlay* pOverlay) {
  QImage oImage = PaintRunImage(oCells);
  if (pOverlay != nullptr) {
    // The painter's scope ends before the image is returned, so painting is finished by then.
    QPainter oCanvas(&oImage);
    pOverlay->PaintOverlay(oCanvas, QSizeF(oImage.size()));
  }
  return oImage;
}

qsizetype DifferingPixels(const QImage& oA, const QImage& oB) {
  qsizetype n = 0;
  for (int y = 0; y < oA.height(); ++y) {
    for (int x = 0; x < oA.width(); ++x) {
      n += oA.pixel(x, y) != oB.pixel(x, y) ? 1 : 0;
    }
  }
  return n;
}
