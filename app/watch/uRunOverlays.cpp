// SPDX-License-Identifier: MIT
#include "uRunOverlays.h"

#include <QPointF>
#include <QVBoxLayout>
#include <utility>

#include "uGridSvg.h"
#include "uGrowingPolylines.h"
#include "uOverlayLines.h"
#include "uPaintBox2D.h"
#include "uPixelGrid.h"
#include "uPolylineRows.h"
#include "uRobotPathOverlay.h"
#include "uRunGif.h"
#include "uRunView.h"
#include "uTraceOverlay.h"
#include "uUserDialogs.h"
#include "uVersion.h"

namespace {

const QString SvgFilter = QStringLiteral("SVG-Grafik (*.svg)");
const QString SvgSuffix = QStringLiteral("svg");

// As for any path with a dot in a folder's name: "/a.b/run" becomes "/a.b/run.svg", and a name
// that has a suffix keeps it.
QString WithSvgSuffix(const QString& sFileName) {
  const int iSlash = sFileName.lastIndexOf(QLatin1Char('/'));
  return sFileName.indexOf(QLatin1Char('.'), iSlash + 1) >= 0 ? sFileName
                                                              : sFileName + QStringLiteral(".svg");
}

}  // namespace

TRunOverlays::TRunOverlays(TPixelGrid& oGrid, IUserDialogs& oDialogs, THooks oHooks,
                           const std::vector<TPageViews>& arPages)
    : m_rGrid(oGrid), m_rDialogs(oDialogs), m_oHooks(std::move(oHooks)) {
  // A page's number is its place in arPages; m_arViews and m_arCaptions are filled in step, so the
  // same number finds both.
  for (std::size_t i = 0; i < arPages.size(); ++i) {
    m_arViews.push_back(AddView(static_cast<int>(i), arPages[i]));
    m_arCaptions.push_back(QString::fromStdString(arPages[i].pAlgorithm->sCaption));
  }
}

TRunOverlays::~TRunOverlays() {
  // The overlays belong to this object and the grid only points to one, so it must let go before
  // the members are destroyed.
  m_rGrid.SetOverlay(nullptr);
}

TRunView* TRunOverlays::AddView(int iPage, const TPageViews& oPage) {
  const TAlgorithmInfo& rAlgorithm = *oPage.pAlgorithm;
  auto* pView = new TRunView(rAlgorithm.enProduct, rAlgorithm.lDrawsPreview, oPage.sSuffix);
  // count() - 1 is the place before the closing stretch, so views stack from the top. The layout
  // gives the view its parent widget, which then owns it.
  oPage.pColumn->insertWidget(oPage.pColumn->count() - 1, pView);
  if (oPage.pCommands != nullptr) {
    oPage.pCommands->insertWidget(oPage.pCommands->count() - 1, pView->GetCommands());
    // With its commands moved to the other layout the view may have nothing left to show; it then
    // takes no room in the column.
    pView->setVisible(pView->HasContents());
  }
  // UpdateGridOverlay only chooses the drawing, so the switch has to ask for the repaint itself.
  connect(pView, &TRunView::OverlayToggled, this, [this] {
    UpdateGridOverlay();
    m_rGrid.RequestRepaint();
  });
  connect(pView, &TRunView::PolylineChosen, this,
          [this, iPage](int iIndex) { ChoosePolyline(iPage, iIndex); });
  connect(pView, &TRunView::SaveSvgClicked, this, [this, iPage] { SaveSvg(iPage); });
  return pView;
}

// Call Reset between two runs: neither branch drops the other kind of overlay, and GetPageOverlay
// prefers a robot's path when both exist.
void TRunOverlays::ShowRun(int iPage, const TRunOutput& oOutput, const IAlgorithmRun* pRun) {
  m_iShownPage = iPage;
  TRunView* pView = GetView(iPage);
  if (oOutput.oRobot) {
    ArrayOfGridPos arPath;
    arPath.reserve(oOutput.oRobot->arPath.size());
    for (const auto& [x, y] : oOutput.oRobot->arPath) {
      arPath.push_back(TGridPos{x, y});
    }
    m_oRobotOverlay = std::make_unique<TRobotPathOverlay>(arPath);
  } else {
    m_oTraceOverlay = std::make_unique<TTraceOverlay>(oOutput, !oOutput.arDirs90.empty());
    std::vector<TPolylineRow> arRows = PolylineRows(oOutput);
    // The list is looked up by iIndex, not by row, so it grows to the largest index met. Rows with
    // indexes 2 and 0 first give three places of (-1, -1), then fill the first; a place that stays
    // (-1, -1) has no cell to select.
    m_arFirstCells.clear();
    for (const TPolylineRow& rRow : arRows) {
      const auto iIndex = static_cast<std::size_t>(rRow.iIndex);
      if (m_arFirstCells.size() <= iIndex) {
        m_arFirstCells.resize(iIndex + 1, QPointF(-1, -1));
      }
      if (rRow.iPoints > 0) {
        m_arFirstCells[iIndex] = QPointF(rRow.oStart.x, rRow.oStart.y);
      }
    }
    // The rows are moved away here, so the first cells must be collected before.
    pView->ShowPolylines(std::move(arRows));
    // NewPaintBox runs even when pRun is null. The preview is fitted only after the run has drawn
    // into the box.
    if (TPaintBox2D* pBox = pView->NewPaintBox(); pBox != nullptr && pRun != nullptr) {
      pRun->DrawPreview(*pBox);
      pView->FitPreview();
    }
  }
  pView->SetSaveEnabled(true);
  // Comes last, as it reads the page number and the overlay set above; until then the grid may
  // still point to a replaced one.
  UpdateGridOverlay();
}

void TRunOverlays::ShowSelection(int iIndex) {
  // Without a trace overlay there is no polyline to mark: after a robot's run or a Reset. When
  // there is one, ShowRun has set m_iShownPage, so GetView below finds its page.
  if (m_oTraceOverlay == nullptr || iIndex < 0) {
    return;
  }
  m_oTraceOverlay->SetSelected(iIndex);
  GetView(m_iShownPage)->MarkPolyline(iIndex);
}

void TRunOverlays::Reset(bool lBlankPreviews) {
  // The grid lets go of the drawing before the overlays are freed.
  m_rGrid.SetOverlay(nullptr);
  m_oTraceOverlay.reset();
  m_oRobotOverlay.reset();
  m_arFirstCells.clear();
  m_iShownPage = -1;
  for (TRunView* pView : m_arViews) {
    pView->ShowPolylines({});
    pView->SetSaveEnabled(false);
    // Each view's paint box is renewed in any case; lBlankPreviews decides only whether it is then
    // blanked.
    TPaintBox2D* pBox = pView->NewPaintBox();
    if (pBox != nullptr && lBlankPreviews) {
      BlankPaintBox(*pBox);
    }
  }
}

const IGridOverlay* TRunOverlays::GetPageOverlay(int iPage) const {
  if (iPage != m_iShownPage) {
    return nullptr;
  }
  // The cast gives both branches one type, as the two overlay classes are unrelated pointers to
  // the compiler. With neither overlay the result is null.
  return m_oRobotOverlay ? static_cast<const IGridOverlay*>(m_oRobotOverlay.get())
                         : m_oTraceOverlay.get();
}

const IGridOverlay* TRunOverlays::GetShownOverlay() const {
  return m_rGrid.GetOverlay();
}

std::unique_ptr<IStepOverlay> TRunOverlays::NewAnimationOverlay(const TStepRecord& oRecord) const {
  // Follows the grid, not the page: with the switch off there is no drawing, and the animation
  // gets none, unlike the SVG, which takes it from GetPageOverlay.
  const IGridOverlay* pShown = GetShownOverlay();
  if (pShown == nullptr) {
    return nullptr;
  }
  // Only polylines can be shown as they grew, as their points are matched with the recorded
  // changes; another drawing is the same in every frame.
  if (pShown == m_oTraceOverlay.get()) {
    return std::make_unique<TGrowingPolylines>(*m_oTraceOverlay, oRecord);
  }
  return std::make_unique<TSteadyOverlay>(*pShown);
}

// Only one run's drawing exists at a time; it is over the grid while its page's switch is on.
void TRunOverlays::UpdateGridOverlay() {
  // Starting from null takes the drawing away when its switch is off. GetPageOverlay gives a
  // drawing for one page at most, so the order of the loop does not matter.
  const IGridOverlay* pShown = nullptr;
  for (int iPage = 0; iPage < static_cast<int>(m_arViews.size()); ++iPage) {
    const IGridOverlay* pOverlay = GetPageOverlay(iPage);
    if (pOverlay != nullptr && GetView(iPage)->IsOverlayChecked()) {
      pShown = pOverlay;
    }
  }
  m_rGrid.SetOverlay(pShown);
}

// A row choice goes the way of a click on the polyline's first cell, so both select alike.
void TRunOverlays::ChoosePolyline(int iPage, int iIndex) {
  // A choice in the table of a page whose run is not shown does nothing; after Reset the list is
  // empty and every index fails.
  if (iPage != m_iShownPage || iIndex < 0 || iIndex >= static_cast<int>(m_arFirstCells.size()) ||
      !m_oHooks.fnSelectAt) {
    return;
  }
  const QPointF oCell = m_arFirstCells[static_cast<std::size_t>(iIndex)];
  if (oCell.x() < 0) {
    return;
  }
  // Uses the grid's present size, so the point lies in the cell after the window was resized too.
  const QPointF oAt = OverlayCellCentre(QSizeF(m_rGrid.GetWidth(), m_rGrid.GetHeight()), oCell);
  m_oHooks.fnSelectAt(static_cast<float>(oAt.x()), static_cast<float>(oAt.y()));
}

// The picture holds the drawing whether or not it is shown over the grid.
void TRunOverlays::SaveSvg(int iPage) {
  const IGridOverlay* pOverlay = GetPageOverlay(iPage);
  if (pOverlay == nullptr) {
    return;
  }
  // Each hook may be unset, and calling an empty std::function throws, hence the tests here and
  // below.
  const QString sFolder = m_oHooks.fnSaveFolder ? m_oHooks.fnSaveFolder() : QString();
  TFileDialogRequest oRequest{sFolder, SvgFilter, SvgSuffix};
  oRequest.sCaption = QStringLiteral("Als SVG speichern");
  const QString sChosen = m_rDialogs.GetSaveFileName(m_oHooks.pDialogParent, oRequest);
  if (sChosen.isEmpty()) {
    return;
  }
  if (m_oHooks.fnFileChosen) {
    m_oHooks.fnFileChosen(sChosen);
  }
  // The grid's size is rounded to whole units, so 808.6 gives a picture 809 wide.
  const QSize oSize(qRound(m_rGrid.GetWidth()), qRound(m_rGrid.GetHeight()));
  const QString sPattern = m_oHooks.fnPatternName ? m_oHooks.fnPatternName() : QString();
  const QString& sAlgorithm = m_arCaptions.at(static_cast<std::size_t>(iPage));
  // arg with several texts replaces all places in one pass, so a pattern named "a%2" keeps its
  // "%2"; chained calls would put the algorithm's caption there.
  const QString sError = SaveGridSvg(
      WithSvgSuffix(sChosen), m_rGrid.GetCells(), oSize, pOverlay,
      QStringLiteral("%1 – %2").arg(sPattern, sAlgorithm),
      QStringLiteral("Pixelmuster %1 nach dem Lauf von %2, mit seiner Zeichnung; gespeichert von "
                     "Pixel Trace Algorithmen Test %3")
          .arg(sPattern, sAlgorithm, QLatin1String(AppVersion)));
  if (!sError.isEmpty()) {
    m_rDialogs.ShowError(m_oHooks.pDialogParent, sError, QMessageBox::Ok);
  }
}
