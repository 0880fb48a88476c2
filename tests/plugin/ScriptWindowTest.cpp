// SPDX-License-Identifier: MIT
// Python plug-ins and "Stopp" in the window: a script's algorithm is listed and runs like the
// runner's, each set a watched step; a script's error shows in the error box with its line, the
// cells stay and Reset works; "Stopp" (the button, Esc twice) ends a run that would never end,
// watched or not, and whether it writes, reads or only computes.
#include <QSpinBox>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPluginLoader.h"
#include "uRunReading.h"
#include "uRunStop.h"
#include "uRunWatch.h"
#include "uScriptLoader.h"

namespace {

constexpr TAlphaColor Mark = 0xFFFF0000;  // what the faulty script paints (2, 2) first

}  // namespace

class ScriptWindow : public MainFormFixture {
 protected:
  // The scripts join the program's list before the first window is made, as at start-up.
  void SetUp() override {
    static const bool lLoaded = [] {
      const std::string sPlugins = PT_TEST_PLUGIN_DIR;
      // The broken C++ plug-in may be there already, for the other tests of this program.
      const bool lBroken = Algorithms().FindByKey("loops-writing") != nullptr ||
                           LoadPlugin(sPlugins + "/bad-runs.so", AlgorithmRegistry()).empty();
      return lBroken &&
             LoadScript(PT_EXAMPLE_SCRIPT_DIR "/row_scanner.py", AlgorithmRegistry()).empty() &&
             LoadScript(PT_TEST_SCRIPT_DIR "/faults.py", AlgorithmRegistry()).empty();
    }();
    ASSERT_TRUE(lLoaded);
    MainFormFixture::SetUp();
  }

  void Start(const QString& sCaption, const TPixelCellStore& oPattern, double dDelay = 0) {
    SetPattern(oPattern);
    SetDelay(dDelay);
    ChooseItem(sCaption);
    Click("btnTraceStart");
  }

  void StartFault(int iFault, double dDelay = 0) {
    ChooseItem(QStringLiteral("Fehlerhaftes Skript"));
    Find<TRealSlider>("optfault")->SetValue(iFault);
    Start(QStringLiteral("Fehlerhaftes Skript"), Pattern(), dDelay);
  }

  static TPixelCellStore Pattern() { return PatternFromAscii({"###", "#.#", "###"}, 2, 2); }

  void ExpectResetGivesThePatternBack() {
    Click("btnReset");
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(Pattern()));
  }

  TRunWatch& Watch() const { return *m_oForm->findChild<TRunWatch*>(); }
};

TEST_F(ScriptWindow, AScriptRunsLikeInTheRunnerEachSetAWatchedStep) {
  const TPixelCellStore oPattern = PatternFromAscii({"##.###", "#.....", "", "####"}, 4, 4);
  Start(QStringLiteral("Zeilenscanner (Python)"), oPattern, 2);
  EXPECT_EQ(Status(), QStringLiteral("Der Zeilenscanner (Python) ist fertig!"));
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
  const TRunResult oRunner = RunAlgorithm("row-scanner-py", oPattern);
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oRunner.oCells));
  ASSERT_NE(Watch().GetTimeline(), nullptr);
  EXPECT_EQ(Watch().GetTimeline()->GetStepCount(), 10u);  // one per dark cell
  EXPECT_EQ(Watch().GetTimeline()->GetStepCount(), oRunner.iSteps);
}

TEST_F(ScriptWindow, AScriptsErrorShowsItsLineAndResetGivesThePatternBack) {
  const struct {
    int iFault;
    const char* sPart;
  } arCases[] = {
      {1, "faults.py: Python-Fehler in Zeile 16: ZeroDivisionError: division by zero"},
      {2, "Python-Fehler in Zeile 27: IndexError: set: die Zelle (41, 3) liegt außerhalb"},
      {3, "Python-Fehler in Zeile 29: ValueError: set: 0x80FF0000 ist keine deckende Farbe"},
      {4, "Das Plug-in gibt einen Polylinienpunkt außerhalb des Gitters an (50.000000, 3.000000)."},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.iFault);
    m_oDialogs->arErrors.clear();
    StartFault(rCase.iFault);
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
    EXPECT_TRUE(m_oDialogs->LastError().contains(QString::fromUtf8(rCase.sPart)))
        << m_oDialogs->LastError().toStdString();
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_EQ(Cells().GetPixelColor(2, 2), Mark);  // as the run left it
    ExpectResetGivesThePatternBack();
    ClickBack();
  }
}

// Runs that never end, stopped by the button or by Esc pressed twice from within the run's own
// event handling: watched (the grid's waits) and unwatched (the stop's own pumping), a C++
// plug-in writing and reading, a script writing, computing without the cells and swallowing
// every exception.
TEST_F(ScriptWindow, StoppEndsARunThatWouldNeverEnd) {
  const struct {
    const char* sCaption;
    int iFault;  // the faulty script's; -1 for a C++ plug-in
    double dDelay;
    bool lByEscape;
  } arCases[] = {
      {"loops-writing", -1, 0, false},     {"loops-reading", -1, 0, true},
      {"loops-writing", -1, 5, true},      {"Fehlerhaftes Skript", 5, 0, false},
      {"Fehlerhaftes Skript", 5, 5, true}, {"Fehlerhaftes Skript", 6, 0, false},
      {"Fehlerhaftes Skript", 6, 5, true}, {"Fehlerhaftes Skript", 7, 0, true},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(std::string(rCase.sCaption) + " " + std::to_string(rCase.iFault) + " " +
                 std::to_string(rCase.dDelay) + (rCase.lByEscape ? " Esc" : " Stopp"));
    m_oDialogs->arErrors.clear();
    // Far beyond what the runs make before the stop: the step limit must not end them first.
    Find<QSpinBox>("spnPluginSteps")->setValue(1000000000);
    DuringTheRun([this, &rCase] {
      EXPECT_TRUE(Find<QWidget>("btnStop")->isVisible());
      EXPECT_FALSE(Find<QWidget>("btnTraceStart")->isVisible());
      QTimer::singleShot(100, m_oForm.get(), [this, &rCase] {
        if (rCase.lByEscape) {
          QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
          QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
        } else {
          Click("btnStop");
        }
      });
    });
    if (rCase.iFault >= 0) {
      StartFault(rCase.iFault, rCase.dDelay);
    } else {
      Start(QString::fromLatin1(rCase.sCaption), Pattern(), rCase.dDelay);
    }
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_EQ(Status(), QString::fromUtf8(RunStoppedText));
    EXPECT_TRUE(m_oDialogs->arErrors.empty());
    EXPECT_TRUE(Find<QWidget>("btnTraceStart")->isVisible());
    EXPECT_FALSE(Find<QWidget>("btnStop")->isVisible());
    ExpectResetGivesThePatternBack();
    ClickBack();
  }
}

// Esc pressed once during a watched run ends only the watching, as before: the run completes.
TEST_F(ScriptWindow, OneEscEndsOnlyTheWatching) {
  DuringTheRun([this] { QTest::keyClick(m_oForm.get(), Qt::Key_Escape); });
  const TPixelCellStore oPattern = PatternFromAscii({"##.###", "#....."}, 4, 4);
  Start(QStringLiteral("Zeilenscanner (Python)"), oPattern, 200);
  EXPECT_EQ(Status(), QStringLiteral("Der Zeilenscanner (Python) ist fertig!"));
  EXPECT_EQ(AsciiFromCells(Cells()),
            AsciiFromCells(RunAlgorithm("row-scanner-py", oPattern).oCells));
}
