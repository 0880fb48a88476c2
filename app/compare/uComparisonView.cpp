// SPDX-License-Identifier: MIT
#include "uComparisonView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include "uComparisonSetupPanel.h"
#include "uComparisonTableModel.h"
#include "uFileIO.h"
#include "uPatternFile.h"
#include "uRunThumbnail.h"
#include "uSweepChart.h"
#include "uTruth.h"
#include "uUserDialogs.h"

namespace {

// Runs a comparison and shows its results: the setup panel on the left, and thumbnails, metrics
// table and chart on the right. Compare() reads the panel, fetches the pattern through a hook,
// looks for its known truth, runs the planned setups and passes the results to ShowRuns(), which
// fills the views. The runs live in m_arRuns, and the table model and the chart merely point at
// them, so both must let go before the runs are replaced or destroyed. Opening a run, the pattern
// and the folders for saving go through the hooks given by the owner.
constexpr int ThumbnailSpacing = 6;

// Compares the colours of 41 by 31 cells, index 0 included, and stops at the first difference.
bool SameCells(const TPixelCellStore& oA, const TPixelCellStore& oB) {
  for (int ix = 0; ix <= 40; ++ix) {
    for (int iy = 0; iy <= 30; ++iy) {
      if (oA.GetPixelColor(ix, iy) != oB.GetPixelColor(ix, iy)) {
        return false;
      }
    }
  }
  return true;
}

QPushButton* NewButton(const char* sName, const QString& sText, const QString& sToolTip) {
  auto* pButton = new QPushButton(sText);
  pButton->setObjectName(QLatin1String(sName));
  pButton->setToolTip(sToolTip);
  return pButton;
}

}  // namespace

TComparisonView::TComparisonView(IUserDialogs& oDialogs, TComparisonHooks oHooks, QWidget* pParent)
    : QWidget(pParent, Qt::Window), m_rDialogs(oDialogs), m_oHooks(std::move(oHooks)) {
  setObjectName(QStringLiteral("ComparisonView"));
  // In the form of the main window's caption, which it stands beside.
  setWindowTitle(QStringLiteral("Vergleich - Pixel Trace Algorithmen Test"));
  m_pSetup = new TComparisonSetupPanel;
  m_pSetup->setMinimumWidth(320);
  connect(m_pSetup, &TComparisonSetupPanel::CompareRequested, this, &TComparisonView::Compare);

  auto* pSplitter = new QSplitter(Qt::Horizontal);
  pSplitter->addWidget(m_pSetup);
  pSplitter->addWidget(CreateResults());
  pSplitter->setStretchFactor(1, 1);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pSplitter);
  resize(1280, 860);
  // Has to come after CreateResults(), which makes the label, thumbnail pane, table model and
  // chart that this fills. There are no runs yet, so it shows just the hint.
  ShowRuns(QStringLiteral("Algorithmen und Parameter anhaken, dann \"Vergleichen\"."));
}

TComparisonView::~TComparisonView() {
  // The table and the chart look at the runs: they forget them before the runs go.
  m_pModel->SetRuns(nullptr);
  m_pChart->SetRuns(nullptr);
}

// The right side: the line on what was compared, the thumbnails, and under them the table and
// the chart on tabs.
QWidget* TComparisonView::CreateResults() {
  m_pInfo = new QLabel;
  m_pInfo->setObjectName(QStringLiteral("lbComparisonInfo"));
  m_pInfo->setWordWrap(true);

  auto* pScroll = new QScrollArea;
  pScroll->setObjectName(QStringLiteral("ComparisonThumbnails"));
  pScroll->setWidgetResizable(true);
  // Tab goes to the thumbnails themselves, which it scrolls to, not to the pane around them.
  pScroll->setFocusPolicy(Qt::NoFocus);
  pScroll->setAccessibleName(QStringLiteral("Läufe des Vergleichs"));
  m_pThumbnailPane = new QWidget;
  m_pThumbnailGrid = new QGridLayout(m_pThumbnailPane);
  m_pThumbnailGrid->setSpacing(ThumbnailSpacing);
  m_pThumbnailGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pScroll->setWidget(m_pThumbnailPane);
  m_pThumbnailViewport = pScroll->viewport();
  // Watches the viewport rather than this window, because its width also changes when a splitter
  // is dragged or a scroll bar appears.
  m_pThumbnailViewport->installEventFilter(this);

  m_pModel = new TComparisonTableModel(this);
  m_pTable = new QTableView;
  m_pTable->setObjectName(QStringLiteral("ComparisonTable"));
  m_pTable->setModel(m_pModel);
  m_pTable->setSortingEnabled(true);
  m_pTable->sortByColumn(-1, Qt::AscendingOrder);  // run order until a heading is clicked
  m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pTable->verticalHeader()->hide();
  m_pTable->setAccessibleName(QStringLiteral("Kennzahlen der Läufe"));
  m_pTable->setToolTip(
      QStringLiteral("Ein Klick auf eine Überschrift sortiert; ein Doppelklick "
                     "öffnet den Lauf im Hauptfenster"));
  // Ctrl+C copies the whole table, not only the current cell as a table view would.
  m_pTable->installEventFilter(this);
  connect(m_pTable, &QTableView::activated, this,
          [this](const QModelIndex& oIndex) { OpenRun(m_pModel->RunOfRow(oIndex.row())); });

  QPushButton* pCopy =
      NewButton("btnCopyTable", QStringLiteral("Als Text kopieren"),
                QStringLiteral("Kopiert die Tabelle mit Tabulatoren zwischen den "
                               "Spalten, zum Einfügen in eine Tabellenkalkulation"));
  connect(pCopy, &QPushButton::clicked, this, &TComparisonView::CopyTable);
  QPushButton* pCsv = NewButton("btnSaveCsv", QStringLiteral("Als CSV speichern ..."),
                                QStringLiteral("Speichert die Tabelle als CSV-Datei"));
  connect(pCsv, &QPushButton::clicked, this, &TComparisonView::SaveCsv);
  auto* pTablePage = new QWidget;
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  pButtons->addWidget(pCopy);
  pButtons->addWidget(pCsv);
  auto* pTableLayout = new QVBoxLayout(pTablePage);
  pTableLayout->addWidget(m_pTable, 1);
  pTableLayout->addLayout(pButtons);

  m_pChart = new TSweepChart(m_rDialogs);
  auto* pTabs = new QTabWidget;
  pTabs->setObjectName(QStringLiteral("ComparisonTabs"));
  pTabs->setAccessibleName(QStringLiteral("Ergebnisse des Vergleichs"));
  pTabs->addTab(pTablePage, QStringLiteral("Kennzahlen"));
  pTabs->addTab(m_pChart, QStringLiteral("Diagramm"));

  auto* pResults = new QSplitter(Qt::Vertical);
  pResults->addWidget(pScroll);
  pResults->addWidget(pTabs);
  // Equal factors share extra height evenly between the thumbnails and the tabs.
  pResults->setStretchFactor(0, 1);
  pResults->setStretchFactor(1, 1);
  pResults->setSizes({410, 400});  // two rows of thumbnails in sight
  auto* pRight = new QWidget;
  auto* pRightLayout = new QVBoxLayout(pRight);
  pRightLayout->setContentsMargins(0, 0, 0, 0);
  pRightLayout->addWidget(m_pInfo);
  pRightLayout->addWidget(pResults, 1);
  return pRight;
}

// The truth of the pattern: the sidecar of the file the pattern came from, while that file still
// holds the pattern. sInfo says what was found.
const TTruth* TComparisonView::FindPatternTruth(const TPixelCellStore& oPattern, TTruth& rTruth,
                                                QString& sInfo) {
  // The hook is optional; without it the pattern counts as coming from no file.
  const QString sFile = m_oHooks.fnPatternFile ? m_oHooks.fnPatternFile() : QString();
  if (sFile.isEmpty()) {
    sInfo = QStringLiteral("ohne bekannte Lösung (das Muster kommt aus keiner Datei)");
    return nullptr;
  }
  const QString sName = QFileInfo(sFile).fileName();
  TPixelCellStore oSaved;
  // Both sides pass through RunStartCells(), so what is compared is the cells a run would start
  // from, not the raw stores. A file that does not load takes the same branch as one whose cells
  // differ.
  if (!LoadPatternFile(sFile, oSaved).IsOk() ||
      !SameCells(RunStartCells(oSaved), RunStartCells(oPattern))) {
    sInfo =
        QStringLiteral("ohne bekannte Lösung (das Muster wurde seit \"%1\" geändert)").arg(sName);
    return nullptr;
  }
  std::string sError;
  // Two results have to be told apart: false means there is no truth file, whereas true with a
  // text in sError means that one was found but could not be read.
  const bool lFound = FindTruth(sFile.toStdString(), rTruth, sError);
  const QString sTruth =
      QFileInfo(QString::fromStdString(TruthPathOf(sFile.toStdString()))).fileName();
  if (!lFound) {
    sInfo = QStringLiteral("\"%1\" ohne bekannte Lösung (keine Datei %2)").arg(sName, sTruth);
    return nullptr;
  }
  if (!sError.empty()) {
    sInfo = QStringLiteral("\"%1\": %2 nicht lesbar: %3")
                .arg(sName, sTruth, QString::fromStdString(sError));
    return nullptr;
  }
  sInfo = QStringLiteral("\"%1\", bewertet gegen %2").arg(sName, sTruth);
  // Points into the caller's rTruth, which must therefore live until the runs have been scored.
  return &rTruth;
}

void TComparisonView::Compare() {
  std::vector<TComparisonChoice> arChoices;
  QString sError;
  // Read before anything else is touched, so a faulty setup shows its message and leaves the
  // previous results on screen.
  if (!m_pSetup->Choices(arChoices, sError)) {
    m_rDialogs.ShowError(this, sError, QMessageBox::Ok);
    return;
  }
  // Unlike the hooks for files and opening, this one is called without a test, so it must be set.
  // The copy gives the search for the truth and the runs the same pattern.
  const TPixelCellStore oPattern = m_oHooks.fnPattern();
  TTruth oTruth;
  QString sInfo;
  const TTruth* pTruth = FindPatternTruth(oPattern, oTruth, sInfo);
  // The runs are computed within this call and the window does not respond until they finish,
  // hence the wait cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<TComparedRun> arRuns =
      RunComparison(oPattern, PlanSetups(arChoices, m_pSetup->StartCell()), pTruth);
  QApplication::restoreOverrideCursor();
  // The views let go of the old runs before they go.
  m_pModel->SetRuns(nullptr);
  m_pChart->SetRuns(nullptr);
  // The vector keeps its address but gets new elements. An unchanged pointer thus tells the views
  // nothing, and ShowRuns() has to hand it to them again.
  m_arRuns = std::move(arRuns);
  m_lScored = pTruth != nullptr;
  ShowRuns(QStringLiteral("%1 Läufe auf %2").arg(m_arRuns.size()).arg(sInfo));
}

void TComparisonView::ShowRuns(const QString& sInfo) {
  m_pInfo->setText(sInfo);
  for (TRunThumbnail* pThumbnail : m_arThumbnails) {
    // Deleting a widget also takes it out of its parent and its layout, so the grid is empty
    // before the new thumbnails are added.
    delete pThumbnail;
  }
  m_arThumbnails.clear();
  for (std::size_t i = 0; i < m_arRuns.size(); ++i) {
    auto* pThumbnail = new TRunThumbnail(static_cast<int>(i) + 1, m_arRuns[i], m_pThumbnailPane);
    pThumbnail->setObjectName(QStringLiteral("Thumbnail%1").arg(i + 1));
    // Captures the index, not the run. It stays right because the thumbnails are rebuilt together
    // with the list of runs.
    connect(pThumbnail, &TRunThumbnail::clicked, this, [this, i] { OpenRun(static_cast<int>(i)); });
    m_arThumbnails.push_back(pThumbnail);
  }
  // The column count is at least 1, so 0 never matches it and the layout is forced. Otherwise new
  // thumbnails would not be placed when the width still gives the same number of columns.
  m_iThumbnailColumns = 0;
  LayOutThumbnails();
  m_pModel->SetRuns(&m_arRuns);
  // The model has just gone back to run order, so the arrow left on a heading by an earlier sort
  // must go. The sort by column -1 that this may trigger is ignored by the model.
  m_pTable->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Follows SetRuns() because the widths are taken from the new cell texts.
  m_pTable->resizeColumnsToContents();
  m_pChart->SetRuns(&m_arRuns);
  m_pChart->SetSaveFolder(m_oHooks.fnSaveFolder ? m_oHooks.fnSaveFolder() : QString());
}

// As many thumbnails to a row as the pane's width takes.
void TComparisonView::LayOutThumbnails() {
  const int iWidth = TRunThumbnail::GridSize.width() + 6 + ThumbnailSpacing;
  // If a thumbnail were 200 wide, iWidth would be 212, and a viewport of 900 would give (900 - 12)
  // / 212 = 4 columns. The lower limit of 1 keeps a very narrow pane from yielding 0, by which the
  // loop below would divide.
  const int iColumns = std::max(1, (m_pThumbnailViewport->width() - 12) / iWidth);
  // Most steps of a resize do not change the column count, and then nothing is moved.
  if (iColumns == m_iThumbnailColumns) {
    return;
  }
  m_iThumbnailColumns = iColumns;
  for (std::size_t i = 0; i < m_arThumbnails.size(); ++i) {
    // Taken out of its old cell first, so that the grid does not list the same widget twice. With
    // 4 columns, thumbnail index 5 goes to row 1, column 1.
    m_pThumbnailGrid->removeWidget(m_arThumbnails[i]);
    m_pThumbnailGrid->addWidget(m_arThumbnails[i], static_cast<int>(i) / iColumns,
                                static_cast<int>(i) % iColumns);
    // A child created after its parent is already visible stays hidden until it is shown.
    m_arThumbnails[i]->show();
  }
}

bool TComparisonView::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pThumbnailViewport && pEvent->type() == QEvent::Resize) {
    // Handled in addition to the normal processing: the event is passed on below, so the scroll
    // area still gets its resize.
    LayOutThumbnails();
  }
  if (pWatched == m_pTable && pEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Copy)) {
    CopyTable();
    // Returning true stops the event here, otherwise the table would go on to put its current cell
    // on the clipboard over the whole table.
    return true;
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

void TComparisonView::OpenRun(int iRun) {
  // Does nothing without the hook or with an index outside the runs. What is passed on is the
  // setup of the run, not its result.
  if (m_oHooks.fnOpenRun && iRun >= 0 && iRun < static_cast<int>(m_arRuns.size())) {
    m_oHooks.fnOpenRun(m_arRuns[static_cast<std::size_t>(iRun)].oSetup);
  }
}

void TComparisonView::CopyTable() {
  QApplication::clipboard()->setText(m_pModel->TableText());
}

void TComparisonView::SaveCsv() {
  TFileDialogRequest oRequest{m_oHooks.fnSaveFolder ? m_oHooks.fnSaveFolder() : QString(),
                              QStringLiteral("CSV-Datei (*.csv)"), QStringLiteral("csv")};
  oRequest.sCaption = QStringLiteral("Kennzahlen als CSV speichern");
  const QString sFileName = m_rDialogs.GetSaveFileName(this, oRequest);
  // An empty name means the dialog was cancelled, so nothing is written and no message appears.
  if (sFileName.isEmpty()) {
    return;
  }
  const std::string sCsv = m_pModel->CsvText();
  // The bytes of the CSV go out as they are, with their length given explicitly and no conversion
  // of characters or line ends here.
  const TFileIOResult oWrite =
      WriteFileReplacing(sFileName, QByteArray(sCsv.data(), static_cast<qsizetype>(sCsv.size())));
  if (!oWrite.IsOk()) {
    m_rDialogs.ShowError(this,
                         QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                             .arg(QDir::toNativeSeparators(sFileName), oWrite.sReason),
                         QMessageBox::Ok);
  }
}
