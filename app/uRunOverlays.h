// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "uRobotMoveTraceBase.h"

class IGridOverlay;
class IUserDialogs;
class QVBoxLayout;
class QWidget;
class TImageLineTraceBase;
class TPixelGrid;
class TRobotPathOverlay;
class TRunView;
class TTraceOverlay;

// What the window shows of a finished run beside the cells: the drawing over the grid (while
// its page's switch is on), for a line trace the polyline table and the paint box's preview, and
// the SVG export of either. One run's results at a time, as the window keeps one algorithm.
class TRunOverlays : public QObject {
  Q_OBJECT

 public:
  struct THooks {
    QWidget* pDialogParent = nullptr;
    // The folder the SVG save dialog starts in.
    std::function<QString()> fnSaveFolder;
    // Selects the polyline through the grid position (X, Y) as a click there does.
    std::function<void(float X, float Y)> fnSelectAt;
  };

  // Puts a view into each run-view column (pLineTrace1, pLineTrace2, pRobot: columns whose last
  // item is a stretch). oGrid and oDialogs must outlive this object.
  TRunOverlays(TPixelGrid& oGrid, IUserDialogs& oDialogs, THooks oHooks, QVBoxLayout* pLineTrace1,
               QVBoxLayout* pLineTrace2, QVBoxLayout* pRobot);
  ~TRunOverlays() override;

  // After line trace iNumber (1 or 2) built its polylines: the overlay, the table and the preview.
  void ShowTrace(int iNumber, const TImageLineTraceBase& oTracer);
  // After a selection of the current trace's polyline iIndex (a list index): drawn thicker, its
  // row marked. -1 changes nothing, as the cells then keep the last selection.
  void ShowSelection(int iIndex);
  // After a robot run: its path over the grid.
  void ShowRobotPath(const ArrayOfGridPos& arPath);
  // Forgets the shown run: no overlay, empty tables, previews cleared with the tracer's
  // ClearPanel when pTracer (the tracer about to be freed) is given. Requests no repaint.
  void Reset(const TImageLineTraceBase* pTracer);

  // The drawing now over the grid, or null.
  const IGridOverlay* GetShownOverlay() const;
  TRunView* GetView(int iPage) const { return m_arViews[iPage]; }

 private:
  enum TPage { PageTrace1, PageTrace2, PageRobot, PageCount };

  TRunView* AddView(int iPage, QVBoxLayout* pColumn);
  void UpdateGridOverlay();
  void ChoosePolyline(int iPage, int iIndex);
  void SaveSvg(int iPage);
  const IGridOverlay* GetPageOverlay(int iPage) const;

  TPixelGrid& m_rGrid;
  IUserDialogs& m_rDialogs;
  THooks m_oHooks;
  TRunView* m_arViews[PageCount] = {};
  int m_iTracePage = -1;  // the page of the trace shown, -1 for none
  std::unique_ptr<TTraceOverlay> m_oTraceOverlay;
  std::unique_ptr<TRobotPathOverlay> m_oRobotOverlay;
  std::vector<QPointF> m_arFirstCells;  // per polyline of the shown trace, its first cell
};
