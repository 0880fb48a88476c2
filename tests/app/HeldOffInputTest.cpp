// SPDX-License-Identifier: MIT
// Clicks, keys and drops made while a run is in progress never act, not even once it has ended:
// a run that handles no events leaves them queued until it returns, and they must then find the
// commands still held off.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <functional>

#include "uAsciiPattern.h"
#include "uComparisonView.h"
#include "uMainFormFixture.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uRunWatch.h"

namespace {

const TPixelCellStore Ring = PatternFromAscii({"######", "#....#", "######"}, 2, 2);

}  // namespace

class HeldOffInput : public MainFormFixture {
 protected:
  // What a command that acted would change.
  struct TState {
    TPixelCellStore oCells;
    bool lDefine = false;
    bool lTimeline = false;
    int iSteps = 0;
    int iHistoryIndex = 0;
    std::size_t iDialogs = 0;
    bool lComparison = false;
    QString sTitle;
    bool lImporting = false;
  };
  TState State() const {
    const TRunWatch* pWatch = m_oForm->findChild<TRunWatch*>();
    const QUndoStack& rStack = m_oForm->GetPatternHistory().GetStack();
    const auto* pComparison = m_oForm->findChild<TComparisonView*>();
    return {Cells(),
            m_oForm->IsPatternDefinitionMode(),
            pWatch->GetTimeline() != nullptr,
            rStack.count(),
            rStack.index(),
            m_oDialogs->arOpenRequests.size() + m_oDialogs->arSaveRequests.size() +
                m_oDialogs->arErrors.size(),
            pComparison != nullptr && pComparison->isVisible(),
            m_oForm->windowTitle(),
            m_oForm->IsImportRunning()};
  }
  static void ExpectSame(const TState& oBefore, const TState& oAfter) {
    EXPECT_EQ(AsciiFromCells(oAfter.oCells), AsciiFromCells(oBefore.oCells)) << "the run's cells";
    EXPECT_EQ(oAfter.lDefine, oBefore.lDefine) << "the mode";
    EXPECT_EQ(oAfter.lTimeline, oBefore.lTimeline) << "the run's timeline";
    EXPECT_EQ(oAfter.iSteps, oBefore.iSteps) << "the history's steps";
    EXPECT_EQ(oAfter.iHistoryIndex, oBefore.iHistoryIndex) << "the place in the history";
    EXPECT_EQ(oAfter.iDialogs, oBefore.iDialogs) << "no dialog";
    EXPECT_EQ(oAfter.lComparison, oBefore.lComparison) << "no comparison";
    EXPECT_EQ(oAfter.sTitle, oBefore.sTitle) << "the title";
    EXPECT_EQ(oAfter.lImporting, oBefore.lImporting) << "no import";
  }

  // A picture dropped on the window.
  void DropPicture() {
    QImage oImage(8, 8, QImage::Format_RGB32);
    oImage.fill(Qt::black);
    const QString sPath = StartDir() + "/dropped.png";
    ASSERT_TRUE(oImage.save(sPath));
    QMimeData oData;
    oData.setUrls({QUrl::fromLocalFile(sPath)});
    const QPoint oAt = m_oForm->rect().center();
    QDragEnterEvent oEnter(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oEnter);
    QDropEvent oDrop(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oDrop);
  }
};

// Each command is clicked, keyed or dropped while the robot's unwatched run is in progress, in
// the mode where it would act without the run: algorithm mode, or pattern-definition mode
// reached with "Algoritmen" while the robot waited for its start cell. The input waits in the
// queue, as a window system's does, until the run returns.
TEST_F(HeldOffInput, InputMadeDuringARunDoesNothingWhenTheRunHasEnded) {
  const struct {
    const char* sName;
    bool lDefine;
    std::function<void()> fnInput;
  } arCases[] = {
      {"Reset", false, [this] { Click("btnReset"); }},
      {"Musterdef.", false, [this] { Click("btnPixelpatternDefMode"); }},
      {"Algoritmen", false, [this] { Click("btnAlgoritmenRunMode"); }},
      {"Pixelmuster laden ...", false, [this] { Click("btnLoadPixelPattern"); }},
      {"Zurück", false, [this] { ClickBack(); }},
      {"Trace Start", false, [this] { Click("btnTraceStart"); }},
      {"Strg+K", false, [this] { QTest::keyClick(m_oForm.get(), Qt::Key_K, Qt::ControlModifier); }},
      {"the grid's menu", false, [this] { Click("btnGridMenu"); }},
      {"Pixelmuster löschen", true, [this] { Click("btnPixelPatternClear"); }},
      {"Pixelmuster speichern ...", true, [this] { Click("btnSavePixelPattern"); }},
      {"Strg+Z", true, [this] { QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier); }},
      {"Strg+I", true, [this] { QTest::keyClick(m_oForm.get(), Qt::Key_I, Qt::ControlModifier); }},
      {"a dropped picture", true, [this] { DropPicture(); }},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    RestartForm();
    m_oDialogs->arFileAnswers = {StartDir() + "/saved.bin"};
    Click("btnPixelpatternDefMode");
    QTest::mouseClick(&Grid(), Qt::LeftButton, {}, CellCentre(20, 20));  // a step to undo
    Click("btnAlgoritmenRunMode");
    SetPattern(Ring);
    SetDelay(0);
    ChooseItem("DFS");
    Click("btnTraceStart");
    if (rCase.lDefine) {
      Click("btnAlgoritmenRunMode");  // to pattern-definition mode; the robot still waits
      ASSERT_TRUE(m_oForm->IsPatternDefinitionMode());
    }
    bool lMenuOpened = false;  // a menu would hold the test in its own loop: closed at once
    QTimer oMenuWatch;
    QObject::connect(&oMenuWatch, &QTimer::timeout, [&lMenuOpened] {
      if (QWidget* pMenu = QApplication::activePopupWidget()) {
        lMenuOpened = true;
        pMenu->close();
      }
    });
    oMenuWatch.start(20);
    QMetaObject::invokeMethod(m_oForm.get(), rCase.fnInput, Qt::QueuedConnection);
    ClickCell(2, 2);  // the run, inside the press
    const TState oAtTheEnd = State();
    ASSERT_TRUE(oAtTheEnd.lTimeline);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ExpectSame(oAtTheEnd, State());
    EXPECT_FALSE(lMenuOpened);
  }
}
