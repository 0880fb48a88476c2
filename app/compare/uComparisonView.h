// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "uComparison.h"

class IUserDialogs;
class QGridLayout;
class QLabel;
class QTableView;
class TComparisonSetupPanel;
class TComparisonTableModel;
class TRunThumbnail;
class TSweepChart;

// What the comparison view needs of the window.
struct TComparisonHooks {
  // The pattern now, as a reset would leave it.
  std::function<TPixelCellStore()> fnPattern;
  // The file the pattern was last loaded from or saved to, empty for none: its truth counts
  // while the file still holds the pattern.
  std::function<QString()> fnPatternFile;
  // The folder the save dialogs start in.
  std::function<QString()> fnSaveFolder;
  // Opens a run in the window, with its timeline.
  std::function<void(const TRunSetup&)> fnOpenRun;
};

// The comparison of algorithms on the window's pattern, in a window of its own: the runs to make
// (TComparisonSetupPanel), and after "Vergleichen" the runs side by side as thumbnails, their
// metrics table (sortable, copied as text, saved as CSV) and a chart of a metric against a swept
// integer option. The runs are made at once, unwatched, on a copy of the pattern; the window's
// own run is not touched until a thumbnail is clicked.
class TComparisonView final : public QWidget {
  Q_OBJECT

 public:
  // oDialogs must outlive the view.
  TComparisonView(IUserDialogs& oDialogs, TComparisonHooks oHooks, QWidget* pParent = nullptr);
  ~TComparisonView() override;

  TComparisonSetupPanel* Setup() const { return m_pSetup; }
  const std::vector<TComparedRun>& Runs() const { return m_arRuns; }
  const std::vector<TRunThumbnail*>& Thumbnails() const { return m_arThumbnails; }
  QTableView* Table() const { return m_pTable; }
  TComparisonTableModel* Model() const { return m_pModel; }
  TSweepChart* Chart() const { return m_pChart; }
  // Whether the last comparison was scored against a truth.
  bool IsScored() const { return m_lScored; }

  // Runs what the setup asks for on the pattern now, as "Vergleichen" does; a setup that does
  // not read is reported in the error box and changes nothing.
  void Compare();
  // The table as text to the clipboard; as "Kopieren" and Ctrl+C in the table do.
  void CopyTable();
  // Asks for a file and writes the table as CSV there.
  void SaveCsv();

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  QWidget* CreateResults();
  const TTruth* FindPatternTruth(const TPixelCellStore& oPattern, TTruth& rTruth, QString& sInfo);
  void ShowRuns(const QString& sInfo);
  void LayOutThumbnails();
  void OpenRun(int iRun);

  IUserDialogs& m_rDialogs;
  TComparisonHooks m_oHooks;
  std::vector<TComparedRun> m_arRuns;
  bool m_lScored = false;
  std::vector<TRunThumbnail*> m_arThumbnails;
  int m_iThumbnailColumns = 0;

  TComparisonSetupPanel* m_pSetup;
  QLabel* m_pInfo = nullptr;
  QWidget* m_pThumbnailPane = nullptr;
  QGridLayout* m_pThumbnailGrid = nullptr;
  QWidget* m_pThumbnailViewport = nullptr;
  QTableView* m_pTable = nullptr;
  TComparisonTableModel* m_pModel = nullptr;
  TSweepChart* m_pChart = nullptr;
};
