// SPDX-License-Identifier: MIT
// Plug-ins in the window: their algorithms are listed under "Eigene Algorithmen" and run like the
// built-in ones; a run that cannot be made or throws ends in the error box, and Reset works.
#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPluginLoader.h"
#include "uRunReading.h"

class PluginWindow : public MainFormFixture {
 protected:
  // The plug-ins join the program's list before the first window is made, as at start-up.
  void SetUp() override {
    static const bool lLoaded = [] {
      const std::string sDir = PT_TEST_PLUGIN_DIR;
      // The broken plug-in may be there already, for the other tests of this program.
      return LoadPlugin(sDir + "/row-scanner.so", AlgorithmRegistry()).empty() &&
             (Algorithms().FindByKey("loops-writing") != nullptr ||
              LoadPlugin(sDir + "/bad-runs.so", AlgorithmRegistry()).empty());
    }();
    ASSERT_TRUE(lLoaded);
    MainFormFixture::SetUp();
  }

  void Start(const QString& sCaption, const TPixelCellStore& oPattern) {
    SetPattern(oPattern);
    SetDelay(0);
    ChooseItem(sCaption);
    Click("btnTraceStart");
  }
};

TEST_F(PluginWindow, ThePluginsAlgorithmIsListedAndRunsLikeABuiltInOne) {
  QListWidget* pList = Find<TCategoryListView>("TableViewMain")->GetList();
  const auto arHeaders = pList->findItems(QStringLiteral("Eigene Algorithmen"), Qt::MatchExactly);
  ASSERT_EQ(arHeaders.size(), 1);
  EXPECT_GT(ItemIndex(QStringLiteral("Zeilenscanner")), ItemIndex(QStringLiteral("Wandfolger")));

  const TPixelCellStore oPattern = PatternFromAscii({"##.###", "#....."}, 4, 4);
  Start(QStringLiteral("Zeilenscanner"), oPattern);
  EXPECT_EQ(Status(), QStringLiteral("Der Zeilenscanner ist fertig!"));
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(RunAlgorithm("row-scanner", oPattern).oCells));
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
}

TEST_F(PluginWindow, BrokenRunsShowTheirErrorAndResetGivesThePatternBack) {
  // The broken runs colour (2, 2) first: a pattern cell, which the reset gives back.
  const TPixelCellStore oPattern = PatternFromAscii({"###"}, 2, 2);
  for (const char* sCaption : {"factory-throws", "run-throws-int"}) {
    SCOPED_TRACE(sCaption);
    m_oDialogs->arErrors.clear();
    Start(QString::fromLatin1(sCaption), oPattern);
    ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
    EXPECT_FALSE(m_oForm->IsRunInProgress());
    Click("btnReset");
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oPattern));
    ClickBack();
  }
}

// A plug-in paints what it likes, pattern colours too: the reset gives back the pattern the run
// started from, so the run never changes the user's pattern.
TEST_F(PluginWindow, ResetAfterAPluginsRunGivesBackThePatternItStartedFrom) {
  const TPixelCellStore oPattern = PatternFromAscii({"###"}, 4, 4);  // (2, 2) stays empty
  m_oDialogs->arErrors.clear();
  Start(QStringLiteral("run-throws-int"), oPattern);
  ASSERT_EQ(Cells().GetPixelColor(2, 2), 0xFF00FF00u);
  Click("btnReset");
  EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oPattern));
  ClickBack();
}
