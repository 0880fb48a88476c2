// SPDX-License-Identifier: MIT
// The four example plug-ins as a user installs them, run in the window: scripts/check-install.sh
// builds the C++ ones against the installed SDK, puts them with the installed Python ones into a
// folder and names it in PT_INSTALLED_PLUGINS. Without it the test is skipped.
#include <cstdlib>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPluginLoader.h"

class InstalledExamples : public MainFormFixture {
 protected:
  // The plug-ins join the program's list before the window is made, as at start-up.
  void SetUp() override {
    const char* sFolder = std::getenv("PT_INSTALLED_PLUGINS");
    if (sFolder == nullptr) {
      GTEST_SKIP() << "PT_INSTALLED_PLUGINS names no folder";
    }
    const std::vector<std::string> arErrors = LoadPluginFolders({sFolder}, AlgorithmRegistry());
    ASSERT_TRUE(arErrors.empty()) << arErrors.front();
    MainFormFixture::SetUp();
  }
};

TEST_F(InstalledExamples, EachRunsInTheWindowToItsEnd) {
  const struct {
    const char* sCaption;
    const char* sDone;
  } arExamples[] = {
      {"Zeilenscanner", "Der Zeilenscanner ist fertig!"},
      {"Schlangenroboter", "Der Schlangenroboter ist fertig!"},
      {"Zeilenscanner (Python)", "Der Zeilenscanner (Python) ist fertig!"},
      {"Schlangenroboter (Python)", "Der Schlangenroboter (Python) ist fertig!"},
  };
  const TPixelCellStore oPattern = PatternFromAscii({"####", "#..#", "####", "", "##.#"}, 5, 5);
  for (const auto& rExample : arExamples) {
    SCOPED_TRACE(rExample.sCaption);
    SetPattern(oPattern);
    SetDelay(2);  // watched: every step shown
    ChooseItem(QString::fromUtf8(rExample.sCaption));
    Click("btnTraceStart");
    if (Status().contains(QStringLiteral("Startpunkt"))) {
      ClickCell(5, 5);
    }
    EXPECT_EQ(Status(), QString::fromUtf8(rExample.sDone));
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
    // The bar below the ring is read by the scanners, and no part of the robots' region.
    EXPECT_EQ(Cells().GetPixelColor(5, 9) == TAlphaColors::Black,
              std::string(rExample.sCaption).find("roboter") != std::string::npos);
    Click("btnReset");
    EXPECT_EQ(AsciiFromCells(Cells()), AsciiFromCells(oPattern));
    ClickBack();
  }
}
