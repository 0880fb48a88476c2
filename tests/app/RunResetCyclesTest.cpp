// SPDX-License-Identifier: MIT
// Runs, scrubbed timelines, SVG exports and resets, a thousand times over, leave the heap where
// it started: whatever a run holds goes with the next reset or the next run.
#include <QPushButton>
#include <cstddef>
#include <iostream>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uHeapInUse.h"
#include "uMainFormFixture.h"

namespace {

// What one cycle may add on average: 1 MB in a thousand cycles. A leaked run or a timeline
// button's new icon cached at each step costs ten times that.
constexpr std::size_t iAllowedGrowthPerCycle = 1024;

// Cycles per check: PT_RUN_CYCLES where set (the long check by hand runs 1000), else 200, which
// shows a leak of that size just as well.
int CyclesPerCheck() {
  bool lNumber = false;
  const int iCycles = qEnvironmentVariableIntValue("PT_RUN_CYCLES", &lNumber);
  return lNumber && iCycles > 0 ? iCycles : 200;
}

}  // namespace

class RunResetCycles : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const TPixelCellStore oPattern = RandomPattern(3, 40);
    ASSERT_FALSE(oPattern.IsEmptyPixelColor(20, 15)) << "the robots' start must be a pattern cell";
    SetPattern(oPattern);
    SetDelay(0);
  }

  void Key(Qt::Key enKey) { QTest::keyClick(m_oForm.get(), enKey); }

  // One run of the chosen algorithm, as the user starts it.
  void Run(const TAlgorithmInfo& rAlgorithm) {
    Click("btnTraceStart");
    if (rAlgorithm.lNeedsStartCell) {
      ClickCell(20, 15);
    }
    ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  }

  // Back and forth along the finished run's timeline with the window's keys, each step painted
  // as on a screen: what painting caches is part of what a cycle may leave behind.
  void Scrub() {
    for (const Qt::Key enKey : {Qt::Key_Home, Qt::Key_Period, Qt::Key_Period, Qt::Key_End,
                                Qt::Key_Comma, Qt::Key_Comma, Qt::Key_Period}) {
      Key(enKey);
      QCoreApplication::processEvents();
    }
  }

  // The enabled "Als SVG speichern ..." of the chosen algorithm's page.
  QPushButton* SaveSvgButton() const {
    for (QPushButton* pButton : m_oForm->findChildren<QPushButton*>()) {
      if (pButton->objectName().startsWith("btnSaveSvg") && pButton->isEnabled()) {
        return pButton;
      }
    }
    return nullptr;
  }

  // Runs fnCycle iCycles times after twenty that let Qt fill its caches; the heap may grow by
  // iAllowedGrowthPerCycle a cycle on average.
  void ExpectSteadyHeap(const std::string& sWhat, int iCycles,
                        const std::function<void()>& fnCycle) {
    for (int i = 0; i < 20; ++i) {
      fnCycle();
    }
    const std::size_t iBefore = HeapInUse();
    for (int i = 0; i < iCycles && !HasFatalFailure(); ++i) {
      fnCycle();
    }
    const std::size_t iAfter = HeapInUse();
    // The figures go into the notes of a long run by hand, whether the check passes or not.
    const long long iGrowth = static_cast<long long>(iAfter) - static_cast<long long>(iBefore);
    std::cout << "[ heap     ] " << sWhat << ", " << iCycles << " cycles: " << iBefore << " -> "
              << iAfter << " bytes (" << iGrowth << ", " << iGrowth / iCycles << " a cycle)\n";
    EXPECT_LT(iAfter, iBefore + iCycles * iAllowedGrowthPerCycle)
        << sWhat << ", " << iCycles << " cycles: " << iBefore << " -> " << iAfter << " bytes";
  }
};

TEST_F(RunResetCycles, RunScrubResetCyclesOfEveryAlgorithmLeaveTheHeapWhereItStarted) {
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    SCOPED_TRACE(rAlgorithm.sCaption);
    ChooseItem(QString::fromStdString(rAlgorithm.sCaption));
    ExpectSteadyHeap(rAlgorithm.sKey, CyclesPerCheck(), [&] {
      Run(rAlgorithm);
      Scrub();
      Click("btnReset");
      ASSERT_EQ(m_oForm->GetAlgorithmObjectCount(), 0);
    });
    ClickBack();
  }
}

TEST_F(RunResetCycles, RepeatedSvgExportsLeaveTheHeapWhereItStarted) {
  for (const char* sKey : {"line1", "dfs"}) {
    const TAlgorithmInfo& rAlgorithm = *Algorithms().FindByKey(sKey);
    ChooseItem(QString::fromStdString(rAlgorithm.sCaption));
    Run(rAlgorithm);
    QPushButton* pSave = SaveSvgButton();
    ASSERT_NE(pSave, nullptr) << sKey;
    const QString sFile = QDir::current().filePath("lauf.svg");
    ExpectSteadyHeap(sKey, 200, [&] {
      m_oDialogs->arFileAnswers.push_back(sFile);
      QTest::mouseClick(pSave, Qt::LeftButton);
      ASSERT_TRUE(QFile::exists(sFile)) << m_oDialogs->LastError().toStdString();
    });
    Click("btnReset");
    ClickBack();
  }
}
