// SPDX-License-Identifier: MIT
// Plug-ins that would take the window down with them run in a worker process: a crash, an exit,
// an escaped exception or a huge allocation ends only the run, with its cause in the error box;
// "Stopp" ends a run that loops or sleeps within a second; the step limit ends one that colours
// cells for ever. Each time the drawing survives: Reset gives the pattern back. Files that crash
// or hang while they load are named in one box, and the others load.
#include <QElapsedTimer>
#include <QSpinBox>
#include <filesystem>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPluginLoader.h"
#include "uRunStop.h"
#include "uScriptLoader.h"
#include "uWorkerRun.h"

namespace {

constexpr TAlphaColor Mark = 0xFF00FF00;  // what the faulty plug-ins paint (2, 2) first

}  // namespace

class PluginFaultsWindow : public MainFormFixture {
 protected:
  // The faulty plug-ins join the program's list before the first window is made, as at start-up.
  void SetUp() override {
    static const bool lLoaded = [] {
      const std::string sPlugins = PT_TEST_PLUGIN_DIR;
      const bool lBroken = Algorithms().FindByKey("loops-writing") != nullptr ||
                           LoadPlugin(sPlugins + "/bad-runs.so", AlgorithmRegistry()).empty();
      return lBroken && LoadPlugin(sPlugins + "/crashing.so", AlgorithmRegistry()).empty() &&
             LoadScript(PT_TEST_SCRIPT_DIR "/crashes.py", AlgorithmRegistry()).empty();
    }();
    ASSERT_TRUE(lLoaded);
    MainFormFixture::SetUp();
  }

  static TPixelCellStore Pattern() { return PatternFromAscii({"###", "#.#", "###"}, 2, 2); }

  void StartFault(const char* sCaption, int iFault) {
    const QString sItem = QString::fromUtf8(sCaption);
    SetPattern(Pattern());
    SetDelay(0);
    ChooseItem(sItem);
    if (iFault > 0) {
      // Other plug-ins of this program have an option of that name too: the page's is shown.
      for (TRealSlider* pSlider : m_oForm->findChildren<TRealSlider*>(QStringLiteral("optfault"))) {
        if (pSlider->isVisible()) {
          pSlider->SetValue(iFault);
        }
      }
    }
    Click("btnTraceStart");
  }

  void ExpectResetGivesThePatternBack() {
    Click("btnReset");
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(Pattern()));
  }
};

TEST_F(PluginFaultsWindow, ACrashExitOrHugeAllocationEndsOnlyTheRunWithItsCause) {
  const struct {
    const char* sCaption;
    int iFault;
    const char* sMessage;
  } arCases[] = {
    {"Abstürzender Algorithmus", 1,
     "Das Plug-in „crashing.so“ ist abgestürzt: Speicherzugriffsfehler (Signal 11)."},
    {"Abstürzender Algorithmus", 2, "Das Plug-in „crashing.so“ ist abgestürzt: abgebrochen"},
    {"Abstürzender Algorithmus", 3, "Das Plug-in „crashing.so“ hat sich beendet (Exit-Status 3)."},
    {"Abstürzender Algorithmus", 4, "Das Plug-in „crashing.so“ ist abgestürzt: abgebrochen"},
    {"Abstürzendes Skript", 1, "Das Plug-in „crashes.py“ hat sich beendet (Exit-Status 7)."},
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's build sets no limit
    {"Abstürzender Algorithmus", 7,
     "Das Plug-in „crashing.so“ hat die Speichergrenze von 2048 MB je Lauf erreicht."},
    {"Abstürzendes Skript", 3, "Python-Fehler in Zeile 21: MemoryError"},
#endif
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(std::string(rCase.sCaption) + " " + std::to_string(rCase.iFault));
    m_oDialogs->arErrors.clear();
    StartFault(rCase.sCaption, rCase.iFault);
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
    EXPECT_TRUE(m_oDialogs->LastError().contains(QString::fromUtf8(rCase.sMessage)))
        << m_oDialogs->LastError().toStdString();
    EXPECT_EQ(Cells().GetPixelColor(2, 2), Mark);  // the change made before the fault
    ExpectResetGivesThePatternBack();
    ClickBack();
  }
}

// "Stopp" from within the run's own event handling ends a run that never touches a cell again,
// within a second of the click.
TEST_F(PluginFaultsWindow, StoppEndsALoopOrSleepWithinASecond) {
  const struct {
    const char* sCaption;
    int iFault;
  } arCases[] = {
      {"Abstürzender Algorithmus", 5},
      {"Abstürzender Algorithmus", 6},
      {"Abstürzendes Skript", 2},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(std::string(rCase.sCaption) + " " + std::to_string(rCase.iFault));
    m_oDialogs->arErrors.clear();
    QElapsedTimer oSinceClick;
    DuringTheRun([this, &oSinceClick] {
      QTimer::singleShot(100, m_oForm.get(), [this, &oSinceClick] {
        oSinceClick.start();
        Click("btnStop");
      });
    });
    StartFault(rCase.sCaption, rCase.iFault);
    EXPECT_LT(oSinceClick.elapsed(), 1000);
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    EXPECT_EQ(Status(), QString::fromUtf8(RunStoppedText));
    EXPECT_TRUE(m_oDialogs->arErrors.empty());
    EXPECT_EQ(Cells().GetPixelColor(2, 2), Mark);
    ExpectResetGivesThePatternBack();
    ClickBack();
  }
}

// The step limit in the grid's menu ends a run that colours cells for ever.
TEST_F(PluginFaultsWindow, TheStepLimitEndsARunThatNeverStopsColouring) {
  Find<QSpinBox>("spnPluginSteps")->setValue(1000);
  StartFault("loops-writing", 0);
  EXPECT_FALSE(m_oForm->IsRunInProgress());
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  EXPECT_EQ(m_oDialogs->LastError(),
            QString::fromUtf8("Der Lauf wurde nach 1000 Farbänderungen abgebrochen "
                              "(Schrittgrenze im Menü ☰)."));
  ExpectResetGivesThePatternBack();
}

// As at start-up: the plug-in folder's files load, those that crash, end the process or hang
// are named in one error box, and the window works with the others.
TEST_F(PluginFaultsWindow, FilesThatCrashOrHangWhileLoadingAreNamedInOneBox) {
  namespace fs = std::filesystem;
  const fs::path oFolder = fs::path(StartDir().toStdString()) / "plugins";
  fs::create_directories(oFolder);
  const std::string sPlugins = PT_TEST_PLUGIN_DIR;
  fs::copy_file(sPlugins + "/crashes-on-load.so", oFolder / "a.so");
  fs::copy_file(sPlugins + "/hangs-on-load.so", oFolder / "b.so");
  fs::copy_file(PT_TEST_SCRIPT_DIR "/exits_on_load.py", oFolder / "c.py");
  fs::copy_file(sPlugins + "/snake-robot.so", oFolder / "d.so");
  TPluginRunSettings oShort = PluginRunSettings();
  oShort.oDescribeTimeout = std::chrono::milliseconds(300);
  SetPluginRunSettings(oShort);
  TAlgorithmRegistry oList({});
  const std::vector<std::string> arProblems = LoadPluginFolders({oFolder.string()}, oList);
  SetPluginRunSettings(TPluginRunSettings());
  EXPECT_NE(oList.FindByKey("snake-robot"), nullptr);
  m_oForm->ReportProblems(arProblems);
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  for (const char* sFile : {"a.so", "b.so", "c.py"}) {
    EXPECT_TRUE(
        m_oDialogs->LastError().contains(QString::fromStdString((oFolder / sFile).string())))
        << sFile;
  }
  EXPECT_FALSE(m_oDialogs->LastError().contains(QStringLiteral("d.so")));
}
