// SPDX-License-Identifier: MIT
#include <QImage>
#include <QJsonArray>
#include <QRadioButton>
#include <QRegularExpression>

#include "uAsciiPattern.h"
#include "uCliProcess.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"
#include "uRobotRules.h"
#include "uRunSvg.h"
#include "uVersion.h"
#include "uWindowGeometry.h"

namespace {

// Lines, a thick bar, a diagonal and a few loose cells, with an old light-blue mark and a light
// grey cell that a run first turns into pattern cells.
TPixelCellStore WindowPattern() {
  TPixelCellStore oCells = PatternFromAscii(
      {
          "....#..............#",
          "....#.............#.",
          "#########........#..",
          "....#...........#...",
          "....#.....#.........",
          "...........#........",
          "............#...#.#.",
          "##########..........",
          "##########....###...",
      },
      4, 6);
  oCells.SetPixelColor(30, 25, cLightBlue);
  oCells.SetPixelColor(31, 25, GreyOf(200));
  return oCells;
}

}  // namespace

class CliMatchesWindow : public MainFormFixture {
 protected:
  // The pattern file both get, and the runner's single run of it.
  QString SavePattern(const TPixelCellStore& oCells) {
    const QString sFile = StartDir() + "/pattern.bin";
    EXPECT_TRUE(SavePatternFile(sFile, oCells).IsOk());
    return sFile;
  }

  QJsonObject RunnerRun(const QStringList& arArgs, const QString& sFile) {
    const TCliOutcome oOutcome =
        RunCli(arArgs + QStringList{"--cells", "all", "--png", StartDir() + "/run.png", sFile});
    EXPECT_TRUE(oOutcome.arErr.isEmpty()) << oOutcome.arErr.toStdString();
    const auto arRuns = JsonLines(oOutcome.arOut);
    EXPECT_EQ(arRuns.size(), 1u);
    return arRuns.empty() ? QJsonObject() : arRuns[0];
  }

  void LoadInWindow(const QString& sFile) {
    m_oDialogs->arFileAnswers.push_back(sFile);
    Click("btnLoadPixelPattern");
    ASSERT_TRUE(m_oDialogs->arErrors.empty());
  }

  // The window's grid as it shows, against the runner's PNG: every coloured cell's centre and an
  // emphasised grid line.
  void ExpectPngAsTheWindowShowsIt() {
    // The runner pictures the cells alone: the window's drawing of the run over them goes off.
    for (auto* pShow : m_oForm->findChildren<QAbstractButton*>(
             QRegularExpression(QStringLiteral("^cbxShowOverlay")))) {
      pShow->setChecked(false);
    }
    const QImage oShown = Grid().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage oPng(StartDir() + "/run.png");
    ASSERT_EQ(oPng.size(), oShown.size());
    for (int iy = 1; iy <= 30; ++iy) {
      for (int ix = 1; ix <= 40; ++ix) {
        if (!Cells().IsEmptyPixelColor(ix, iy)) {
          const QPoint oCentre = CellCentre(ix, iy);
          ASSERT_EQ(oPng.pixel(oCentre), oShown.pixel(oCentre)) << ix << "," << iy;
        }
      }
    }
    EXPECT_EQ(oPng.pixel(5, 200), oShown.pixel(5, 200));
  }
};

TEST_F(CliMatchesWindow, WindowOpensWithTheCaptionAndGridSizeTheRunnerUses) {
  EXPECT_TRUE(m_oForm->windowTitle().startsWith(
      QStringLiteral("Pixel Trace Algorithmen Test - Version 0.1")));
  EXPECT_TRUE(m_oForm->windowTitle().startsWith(
      QStringLiteral("Pixel Trace Algorithmen Test - Version ") + QLatin1String(AppVersion)));
  EXPECT_EQ(Grid().size(), QSize(WindowGridWidth, WindowGridHeight));
}

// Both line tracers on one file: the same outcome, the same cells, the same picture, and each
// polyline the runner reports is the one the window selects at each of its points.
TEST_F(CliMatchesWindow, LineTracesBuildTheSamePolylinesAndCells) {
  const QString sFile = SavePattern(WindowPattern());
  const struct {
    const char* sItem;
    QStringList arArgs;
    int iWidth;
    int iMinPolylines;  // line trace 2 stops after its first polyline
  } arCases[] = {{"Linientrace 1", {"--algorithm", "line1"}, 10, 4},
                 {"Linientrace 2", {"--algorithm", "line2", "--max-line-width", "3"}, 3, 1}};
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sItem);
    RestartForm();
    m_oDialogs->arErrors.clear();
    const QJsonObject oRun = RunnerRun(rCase.arArgs, sFile);
    LoadInWindow(sFile);
    Find<TRealSlider>("TrackBarMaxLiniendicke2")->SetValue(rCase.iWidth);
    ChooseItem(QString::fromUtf8(rCase.sItem));
    Click("btnTraceStart");

    EXPECT_TRUE(m_oDialogs->arErrors.empty());
    EXPECT_TRUE(oRun["ok"].toBool());
    ASSERT_EQ(Cells(), CellsOfRun(oRun)) << AsciiFromCells(Cells()) << "\n"
                                         << AsciiFromCells(CellsOfRun(oRun));
    ExpectPngAsTheWindowShowsIt();

    const QJsonArray arPolylines = oRun["polylines"].toArray();
    ASSERT_GE(arPolylines.size(), rCase.iMinPolylines);
    int iClicked = 0;
    for (const QJsonValue& oValue : arPolylines) {
      const QJsonObject oLine = oValue.toObject();
      const QString sExpected = QStringLiteral(" - Polyline %1: Liniendicke=%2")
                                    .arg(oLine["index"].toInt())
                                    .arg(oLine["lineWidth"].toInt());
      for (const QJsonValue& oPoint : oLine["points"].toArray()) {
        const int ix = oPoint.toArray()[0].toInt();
        const int iy = oPoint.toArray()[1].toInt();
        ClickCell(ix, iy);
        ASSERT_EQ(Status(), QStringLiteral("x=%1, y=%2").arg(ix).arg(iy) + sExpected);
        ++iClicked;
      }
    }
    EXPECT_GE(iClicked, 5);
  }
}

// Too few pixels: the window's error box text is the runner's message.
TEST_F(CliMatchesWindow, TooFewPixelsIsReportedAlike) {
  const QString sFile = SavePattern(PatternFromAscii({"#####", "#####"}));
  const QJsonObject oRun = RunnerRun({"--algorithm", "line1"}, sFile);
  LoadInWindow(sFile);
  ChooseItem(QStringLiteral("Linientrace 1"));
  Click("btnTraceStart");
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  EXPECT_FALSE(oRun["ok"].toBool());
  EXPECT_EQ(oRun["message"].toString(), m_oDialogs->LastError());
  EXPECT_EQ(Cells(), CellsOfRun(oRun));
}

// The robot in each order from a start cell the user clicks: the same cells.
TEST_F(CliMatchesWindow, RobotRunsLeaveTheSameCells) {
  const QString sFile = SavePattern(WindowPattern());
  const struct {
    const char* sRadio;
    const char* sOrder;
  } arOrders[] = {{"rbxLeftHand", "left-hand"},
                  {"rbxWestBeforeSouth", "west-before-south"},
                  {"rbxSouthBeforeEast", "south-before-east"}};
  for (const auto& rOrder : arOrders) {
    SCOPED_TRACE(rOrder.sOrder);
    RestartForm();
    const QJsonObject oRun =
        RunnerRun({"--algorithm", "dfs", "--start", "8,8", "--order", rOrder.sOrder}, sFile);
    LoadInWindow(sFile);
    ChooseItem(QStringLiteral("DFS"));
    QTest::mouseClick(Find<QRadioButton>(rOrder.sRadio), Qt::LeftButton);
    Click("btnTraceStart");
    ClickCell(8, 8);
    EXPECT_EQ(Status(), QString::fromStdString(RobotDoneText()));
    EXPECT_TRUE(oRun["ok"].toBool());
    EXPECT_GT(oRun["robot"].toObject()["moves"].toInt(), 20);
    ASSERT_EQ(Cells(), CellsOfRun(oRun));
    ExpectPngAsTheWindowShowsIt();
  }
}
