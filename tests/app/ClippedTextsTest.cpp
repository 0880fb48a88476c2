// SPDX-License-Identifier: MIT
// Every text of the window shows whole where it is, measured against its room (ClippedTexts) in
// the states a user meets: each algorithm's page before and after its run, the comparison window
// with its table and chart, the small dialogs and their titles, the file dialog's side bar.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "uAlgorithmRegistry.h"
#include "uAnimationPaceDialog.h"
#include "uClippedTexts.h"
#include "uComparisonSetupPanel.h"
#include "uComparisonView.h"
#include "uMainFormFixture.h"
#include "uUserDialogs.h"

namespace {

QString Example(const char* sName) {
  return QStringLiteral(PT_EXAMPLES_BUILD_DIR "/%1").arg(QLatin1String(sName));
}

// The lines of arFound, one per line, for a failure message.
std::string Lines(const QStringList& arFound) {
  return arFound.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

class ClippedTexts : public MainFormFixture {
 protected:
  void ExpectWhole(const QWidget& oRoot, const std::string& sWhen) {
    QCoreApplication::processEvents();
    const QStringList arFound = ::ClippedTexts(oRoot);
    EXPECT_TRUE(arFound.isEmpty()) << sWhen << ":\n" << Lines(arFound);
  }
};

// The tool bar, the list, each page with its panel, table and preview, the strip of the run's
// course with its step detail and figures, and the status line with the colour legend, on one
// line beside the longest status texts. A polyline table shows every column without scrolling.
TEST_F(ClippedTexts, EachPageShowsItsTextsWholeBeforeAndAfterItsRun) {
  ExpectWhole(*m_oForm, "at the start");
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    const std::string sAlgorithm = rAlgorithm.sKey;
    RestartForm();
    m_oForm->OpenPatternFile(Example(rAlgorithm.lNeedsStartCell ? "spirale.bin" : "kreuz.bin"));
    SetDelay(0);
    ChooseItem(QString::fromStdString(rAlgorithm.sCaption));
    ExpectWhole(*m_oForm, sAlgorithm + "'s page");
    Click("btnTraceStart");
    if (rAlgorithm.lNeedsStartCell) {
      ClickCell(4, 3);
    }
    ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
    ExpectWhole(*m_oForm, sAlgorithm + " after its run");
    for (const QTableView* pTable : m_oForm->findChildren<QTableView*>()) {
      if (pTable->isVisible()) {
        EXPECT_EQ(pTable->horizontalScrollBar()->maximum(), 0)
            << sAlgorithm << ": " << pTable->objectName().toStdString();
      }
    }
  }
}

// The comparison window before and after a sweep of line trace 2's width, on either tab; the
// chart's choice of the swept option is filled after the chart was first shown empty.
TEST_F(ClippedTexts, TheComparisonWindowShowsItsTextsWhole) {
  m_oForm->OpenPatternFile(Example("synthetisch/kreuz.bin"));
  QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier);
  auto* pView = m_oForm->findChild<TComparisonView*>();
  ASSERT_NE(pView, nullptr);
  auto* pTabs = pView->findChild<QTabWidget*>();
  ASSERT_NE(pTabs, nullptr);
  for (int i = pTabs->count() - 1; i >= 0; --i) {
    pTabs->setCurrentIndex(i);
    ExpectWhole(*pView, "before a comparison, tab " + pTabs->tabText(i).toStdString());
  }
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    pView->Setup()->TickAlgorithm(rAlgorithm.sKey, rAlgorithm.sKey == "line2");
  }
  pView->Setup()->SetOptionValues("line2", "max-line-width", QStringLiteral("1, 5, 10, 20"));
  QTest::mouseClick(pView->findChild<QPushButton*>(QStringLiteral("btnCompare")), Qt::LeftButton);
  for (int i = 0; i < pTabs->count(); ++i) {
    pTabs->setCurrentIndex(i);
    ExpectWhole(*pView, "after a comparison, tab " + pTabs->tabText(i).toStdString());
  }
}

// A window system writes a dialog's title in its title bar, which is as wide as the dialog: the
// animation's pace and the busy box of a picture's import are wide enough for theirs.
TEST_F(ClippedTexts, SmallDialogsAreWideEnoughForTheirTitles) {
  TAnimationPaceDialog oPace(TGifPace{40, 10}, m_oForm.get());
  oPace.show();
  ExpectWhole(oPace, "the animation's pace");

  Click("btnPixelpatternDefMode");
  QImage oPicture(40, 30, QImage::Format_RGB32);
  oPicture.fill(Qt::white);
  const QString sPicture = StartDir() + "/bild.png";
  ASSERT_TRUE(oPicture.save(sPicture));
  m_oForm->ImportImageFile(sPicture);
  auto* pBusy = m_oForm->findChild<QProgressDialog*>(QStringLiteral("ImportBusy"));
  ASSERT_NE(pBusy, nullptr);
  EXPECT_TRUE(::ClippedTexts(*pBusy).isEmpty()) << Lines(::ClippedTexts(*pBusy));
  QTest::qWait(100);  // the import ends
}

// The pattern dialog's side bar shows the names of its places whole, "Beispiele" among them.
TEST_F(ClippedTexts, TheFileDialogsSideBarShowsItsPlacesWhole) {
  TQtUserDialogs oDialogs;
  TFileDialogRequest oRequest{StartDir(), "Pixelmuster (*.bin)", QString()};
  oRequest.arSidebarPlaces.push_back({"Beispiele", QStringLiteral(PT_EXAMPLES_BUILD_DIR)});
  QStringList arFound{"the dialog was not shown"};
  auto* pPoll = new QTimer;
  QObject::connect(pPoll, &QTimer::timeout, [pPoll, &arFound] {
    auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (pDialog == nullptr) {
      return;
    }
    pPoll->stop();
    pPoll->deleteLater();
    QTest::qWait(300);  // Qt names the places anew once it has read the folders
    const auto* pSidebar = pDialog->findChild<QListView*>(QStringLiteral("sidebar"));
    arFound = pSidebar != nullptr ? ::ClippedTexts(*pSidebar) : QStringList{"no side bar"};
    pDialog->reject();
  });
  pPoll->start(10);
  oDialogs.GetOpenFileName(m_oForm.get(), oRequest);
  EXPECT_TRUE(arFound.isEmpty()) << Lines(arFound);
}
