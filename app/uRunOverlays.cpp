// SPDX-License-Identifier: MIT
#include "uRunOverlays.h"

#include <QPointF>
#include <QVBoxLayout>
#include <utility>

#include "uGridSvg.h"
#include "uImageLineTraceBase.h"
#include "uOverlayLines.h"
#include "uPaintBox2D.h"
#include "uPixelGrid.h"
#include "uPolylineRows.h"
#include "uRobotPathOverlay.h"
#include "uRunView.h"
#include "uTraceOverlay.h"
#include "uUserDialogs.h"

namespace {

// Gives each run page a TRunView and decides which drawing the grid shows. ShowTrace and
// ShowRobotPath create the overlays owned here, and UpdateGridOverlay hands the grid a plain
// pointer to the one whose page switch is on. Because the grid does not own it, that pointer has
// to be withdrawn before the overlay is freed. Choosing a table row ends in the fnSelectAt hook,
// while ShowSelection marks a polyline in both drawing and table.
const QString SvgFilter = QStringLiteral("SVG-Grafik (*.svg)");
const QString SvgSuffix = QStringLiteral("svg");

// Looks for a dot only after the last slash, so dots in folder names do not count: "/a.b/bild"
// becomes "/a.b/bild.svg", while "bild.png" stays as it is. Without a slash lastIndexOf gives -1
// and the search starts at 0.
QString WithSvgSuffix(const QString& sFileName) {
  const int iSlash = sFileName.lastIndexOf(QLatin1Char('/'));
  return sFileName.indexOf(QLatin1Char('.'), iSlash + 1) >= 0 ? sFileName
                                                              : sFileName + QStringLiteral(".svg");
}

}  // namespace

TRunOverlays::TRunOverlays(TPixelGrid& oGrid, IUserDialogs& oDialogs, THooks oHooks,
                           QVBoxLayout* pLineTrace1, QVBoxLayout* pLineTrace2, QVBoxLayout* pRobot)
    : m_rGrid(oGrid), m_rDialogs(oDialogs), m_oHooks(std::move(oHooks)) {
  AddView(PageTrace1, pLineTrace1);
  AddView(PageTrace2, pLineTrace2);
  AddView(PageRobot, pRobot);
}

TRunOverlays::~TRunOverlays() {
  // The overlays are members and are freed after this body, so the grid must let go of them first.
  m_rGrid.SetOverlay(nullptr);
}

TRunView* TRunOverlays::AddView(int iPage, QVBoxLayout* pColumn) {
  static const char* const arSuffix[PageCount] = {"1", "2", "Robot"};
  auto* pView =
      new TRunView(iPage == PageRobot ? TRunView::TKind::Robot : TRunView::TKind::LineTrace,
                   QLatin1String(arSuffix[iPage]));
  // Index count() - 1 places the view before the column's closing stretch, which keeps it at the
  // top.
  pColumn->insertWidget(pColumn->count() - 1, pView);
  m_arViews[iPage] = pView;
  connect(pView, &TRunView::OverlayToggled, this, [this] {
    UpdateGridOverlay();
    m_rGrid.RequestRepaint();
  });
  connect(pView, &TRunView::PolylineChosen, this,
          [this, iPage](int iIndex) { ChoosePolyline(iPage, iIndex); });
  connect(pView, &TRunView::SaveSvgClicked, this, [this, iPage] { SaveSvg(iPage); });
  return pView;
}

void TRunOverlays::ShowTrace(int iNumber, const TImageLineTraceBase& oTracer) {
  const TListOfTraceObjects* pList = oTracer.GetListOfTraceObjects();
  if (pList == nullptr || (iNumber != 1 && iNumber != 2)) {
    return;
  }
  m_iTracePage = iNumber == 1 ? PageTrace1 : PageTrace2;
  m_oTraceOverlay = std::make_unique<TTraceOverlay>(*pList, iNumber == 2);
  // (-1, -1) marks a polyline without points; ChoosePolyline recognises it by the negative x.
  m_arFirstCells.assign(pList->size(), QPointF(-1, -1));
  std::vector<TPolylineRow> arRows = PolylineRows(*pList);
  for (const TPolylineRow& rRow : arRows) {
    if (rRow.iPoints == 0) {
      continue;
    }
    // Stored under the polyline's list index, not the row's position, because ChoosePolyline looks
    // it up by that index.
    m_arFirstCells[static_cast<std::size_t>(rRow.iIndex)] = QPointF(rRow.oStart.x, rRow.oStart.y);
  }

  TRunView* pView = m_arViews[m_iTracePage];
  // Moves the rows away, so the loop that reads them has to come first.
  pView->ShowPolylines(std::move(arRows));
  TPaintBox2D* pBox = pView->NewPaintBox();
  oTracer.ClearPanel(pBox);
  oTracer.Draw2DObjects(pBox);
  pView->FitPreview();
  pView->SetSaveEnabled(true);
  // The grid may still hold the address of the overlay replaced above, so this must happen before
  // it paints again.
  UpdateGridOverlay();
}

void TRunOverlays::ShowSelection(int iIndex) {
  // An existing trace overlay also means m_iTracePage is a valid index, as ShowTrace sets both and
  // Reset clears both.
  if (m_oTraceOverlay == nullptr || iIndex < 0) {
    return;
  }
  m_oTraceOverlay->SetSelected(iIndex);
  m_arViews[m_iTracePage]->MarkPolyline(iIndex);
}

void TRunOverlays::ShowRobotPath(const ArrayOfGridPos& arPath) {
  m_oRobotOverlay = std::make_unique<TRobotPathOverlay>(arPath);
  m_arViews[PageRobot]->SetSaveEnabled(true);
  UpdateGridOverlay();
}

void TRunOverlays::Reset(const TImageLineTraceBase* pTracer) {
  // Detached before the overlays are freed, so the grid is not left with a pointer to a deleted
  // one.
  m_rGrid.SetOverlay(nullptr);
  m_oTraceOverlay.reset();
  m_oRobotOverlay.reset();
  m_arFirstCells.clear();
  m_iTracePage = -1;
  for (TRunView* pView : m_arViews) {
    pView->ShowPolylines({});
    pView->SetSaveEnabled(false);
    // Each view gets a new paint box even without a tracer; only the clearing depends on pTracer.
    if (TPaintBox2D* pBox = pView->NewPaintBox()) {
      if (pTracer != nullptr) {
        pTracer->ClearPanel(pBox);
      }
    }
  }
}

const IGridOverlay* TRunOverlays::GetPageOverlay(int iPage) const {
  if (iPage == PageRobot) {
    return m_oRobotOverlay.get();
  }
  // With no trace shown m_iTracePage is -1, which matches no page, so the result is null.
  return iPage == m_iTracePage ? m_oTraceOverlay.get() : nullptr;
}

const IGridOverlay* TRunOverlays::GetShownOverlay() const {
  return m_rGrid.GetOverlay();
}

// Only one run's drawing exists at a time; it is over the grid while its page's switch is on.
void TRunOverlays::UpdateGridOverlay() {
  const IGridOverlay* pShown = nullptr;
  for (int iPage = 0; iPage < PageCount; ++iPage) {
    const IGridOverlay* pOverlay = GetPageOverlay(iPage);
    if (pOverlay != nullptr && m_arViews[iPage]->IsOverlayChecked()) {
      // No break here: if two pages qualified, the later one would win.
      pShown = pOverlay;
    }
  }
  m_rGrid.SetOverlay(pShown);
}

// A row choice goes the way of a click on the polyline's first cell, so both select alike.
void TRunOverlays::ChoosePolyline(int iPage, int iIndex) {
  // Ignores rows of a page whose trace is not the one shown, as their indices would not fit
  // m_arFirstCells.
  if (iPage != m_iTracePage || iIndex < 0 || iIndex >= static_cast<int>(m_arFirstCells.size()) ||
      !m_oHooks.fnSelectAt) {
    return;
  }
  const QPointF oCell = m_arFirstCells[static_cast<std::size_t>(iIndex)];
  if (oCell.x() < 0) {
    return;
  }
  // Turns the cell into the position of its centre at the grid's current size, since the hook
  // expects a position and not a cell index.
  const QPointF oAt = OverlayCellCentre(QSizeF(m_rGrid.GetWidth(), m_rGrid.GetHeight()), oCell);
  m_oHooks.fnSelectAt(static_cast<float>(oAt.x()), static_cast<float>(oAt.y()));
}

// The picture holds the drawing whether or not it is shown over the grid.
void TRunOverlays::SaveSvg(int iPage) {
  const IGridOverlay* pOverlay = GetPageOverlay(iPage);
  if (pOverlay == nullptr) {
    return;
  }
  const QString sFolder = m_oHooks.fnSaveFolder ? m_oHooks.fnSaveFolder() : QString();
  const QString sChosen =
      m_rDialogs.GetSaveFileName(m_oHooks.pDialogParent, {sFolder, SvgFilter, SvgSuffix});
  if (sChosen.isEmpty()) {
    return;
  }
  const QSize oSize(qRound(m_rGrid.GetWidth()), qRound(m_rGrid.GetHeight()));
  // An empty result means the picture was written; otherwise it is the text to show.
  const QString sError = SaveGridSvg(WithSvgSuffix(sChosen), m_rGrid.GetCells(), oSize, pOverlay,
                                     QStringLiteral("Pixel Trace"));
  if (!sError.isEmpty()) {
    m_rDialogs.ShowError(m_oHooks.pDialogParent, sError, QMessageBox::Ok);
  }
}
