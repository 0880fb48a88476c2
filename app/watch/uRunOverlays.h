// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "uAlgorithm.h"

class IAlgorithmRun;
class IGridOverlay;
class IStepOverlay;
class IUserDialogs;
class QBoxLayout;
class QVBoxLayout;
class QWidget;
class TPixelGrid;
class TRobotPathOverlay;
class TRunView;
class TStepRecord;
class TTraceOverlay;

// What the window shows of a finished run beside the cells: the drawing over the grid (while
// its page's switch is on), for polylines the table and the tracer's preview, and the SVG export
// of either. One run's results at a time, as the window keeps one algorithm.
class TRunOverlays : public QObject {
  Q_OBJECT

 public:
  struct THooks {
    QWidget* pDialogParent = nullptr;
    // The folder the SVG save dialog starts in.
    std::function<QString()> fnSaveFolder;
    // Selects the polyline through the grid position (X, Y) as a click there does.
    std::function<void(float X, float Y)> fnSelectAt;
    // The pattern's name for the SVG's title: the file it came from, or a name for a new one.
    std::function<QString()> fnPatternName;
    // Told of the file the SVG was saved to.
    std::function<void(const QString&)> fnFileChosen;
  };

  // A page's column for the views of its runs (its last item a stretch) with its algorithm, and
  // where the commands on its run go (before that layout's last item, a stretch; null: in the
  // column).
  struct TPageViews {
    const TAlgorithmInfo* pAlgorithm = nullptr;
    QVBoxLayout* pColumn = nullptr;
    QString sSuffix;  // ends the object names of the view's controls
    QBoxLayout* pCommands = nullptr;
  };

  // Puts a view into each page's column. oGrid and oDialogs must outlive this object.
  TRunOverlays(TPixelGrid& oGrid, IUserDialogs& oDialogs, THooks oHooks,
               const std::vector<TPageViews>& arPages);
  ~TRunOverlays() override;

  // After the run of page iPage's algorithm: the overlay of its polylines or path, the table,
  // and the preview that pRun draws when the algorithm draws one (pRun null: none).
  void ShowRun(int iPage, const TRunOutput& oOutput, const IAlgorithmRun* pRun);
  // After a selection of the current run's polyline iIndex (a list index): drawn thicker, its
  // row marked. -1 changes nothing, as the cells then keep the last selection.
  void ShowSelection(int iIndex);
  // Forgets the shown run: no overlay, empty tables, fresh previews, blank ones (a white page)
  // with lBlankPreviews, for the end of a run that drew one. Requests no repaint.
  void Reset(bool lBlankPreviews);

  // The drawing now over the grid, or null.
  const IGridOverlay* GetShownOverlay() const;
  // The drawing now over the grid as it grew in the run oRecord holds, for the run's animation:
  // the polylines as far as built at each step, a robot's path whole; null without a drawing.
  std::unique_ptr<IStepOverlay> NewAnimationOverlay(const TStepRecord& oRecord) const;
  TRunView* GetView(int iPage) const { return m_arViews.at(static_cast<std::size_t>(iPage)); }

 private:
  TRunView* AddView(int iPage, const TPageViews& oPage);
  void UpdateGridOverlay();
  void ChoosePolyline(int iPage, int iIndex);
  void SaveSvg(int iPage);
  const IGridOverlay* GetPageOverlay(int iPage) const;

  TPixelGrid& m_rGrid;
  IUserDialogs& m_rDialogs;
  THooks m_oHooks;
  std::vector<TRunView*> m_arViews;   // by page
  std::vector<QString> m_arCaptions;  // by page, its algorithm's caption
  int m_iShownPage = -1;              // the page of the run shown, -1 for none
  std::unique_ptr<TTraceOverlay> m_oTraceOverlay;
  std::unique_ptr<TRobotPathOverlay> m_oRobotOverlay;
  std::vector<QPointF> m_arFirstCells;  // per polyline of the shown run, its first cell
};
