// SPDX-License-Identifier: MIT
// The bench's session without a window: a grid widget that is never shown, its undo history and a
// recorder that only tells the run of its changes, driven with the real algorithms on small
// patterns.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "uAlgorithmRegistry.h"
#include "uAsciiPattern.h"
#include "uBenchGrid.h"
#include "uBenchSession.h"
#include "uExpectedColors.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"
#include "uPixelGrid.h"
#include "uRunRecorder.h"
#include "uStepRecord.h"

namespace {

using TMode = TBenchSession::TMode;
using TRoute = TBenchSession::TMouseRoute;
using TPhase = TBenchSession::TRunPhase;

// Records as the window's watch does for the figures, with no timeline and no views.
class TPassOnRecorder final : public IRunRecorder {
 public:
  explicit TPassOnRecorder(TPixelGrid& oGrid) : m_oCells(oGrid, nullptr, &oGrid.GetCells()) {}
  IPixelCells& Cells() override { return m_oCells; }
  void BeginRun(int, IAlgorithmRun* pRun) override { m_oCells.SetListener(pRun); }
  void EndRun() override { m_oCells.SetListener(nullptr); }
  void Clear() override {}
  void ShowEnd() override {}
  void RereadEndFigures(const IAlgorithmRun&) override {}

 private:
  TStepRecordingCells m_oCells;
};

const TAlgorithmInfo& Algorithm(const std::string& sKey) {
  const TAlgorithmInfo* pAlgorithm = Algorithms().FindByKey(sKey);
  if (pAlgorithm == nullptr) {
    throw std::runtime_error("no algorithm " + sKey);
  }
  return *pAlgorithm;
}

// Twelve pattern cells in a row from (3, 3): enough for the line tracers.
const TPixelCellStore Line = PatternFromAscii({"############"}, 3, 3);

class BenchSession : public ::testing::Test {
 protected:
  BenchSession()
      : m_oSeam(m_oGrid),
        m_oRecorder(m_oGrid),
        m_oHistory(
            m_oGrid, [this] { return m_oSession->PatternAsReset(); },
            [this] { return m_oSession->CanEditPattern(); }) {
    m_oSession = std::make_unique<TBenchSession>(m_oSeam, m_oRecorder, m_oHistory);
    QObject::connect(m_oSession.get(), &TBenchSession::StatusChanged,
                     [this](const QString& sText) { m_sStatus = sText; });
    QObject::connect(m_oSession.get(), &TBenchSession::ErrorRaised,
                     [this](const QString& sText, bool) { m_arErrors << sText; });
    m_oGrid.SetCells(Line);
  }

  // "Trace Start" of the algorithm, watched with a delay above 1 ms.
  void Start(const std::string& sKey, double dDelay = 0) {
    m_oSession->SetStepDelay(dDelay);
    m_oSession->ChooseAlgorithm(&Algorithm(sKey));
    m_oSession->TraceStart();
  }

  // Calls fnAction once, from the run's own event handling, as soon as the algorithm runs.
  void DuringTheRun(std::function<void()> fnAction) {
    auto* pTimer = new QTimer(m_oSession.get());
    QObject::connect(pTimer, &QTimer::timeout, [this, pTimer, fnAction] {
      if (m_oSession->GetPhase() == TPhase::Running) {
        pTimer->stop();
        fnAction();
      }
    });
    pTimer->start(0);
  }

  TBenchSession& Session() { return *m_oSession; }

  TPixelGrid m_oGrid;
  TPixelGridSeam m_oSeam;
  TPassOnRecorder m_oRecorder;
  TPatternHistory m_oHistory;
  std::unique_ptr<TBenchSession> m_oSession;
  QString m_sStatus;
  QStringList m_arErrors;
};

}  // namespace

// Where the grid's clicks go after a run, and whether the run is kept for them.
TEST_F(BenchSession, RouteAfterARunFollowsWhatItsAlgorithmsClicksDo) {
  const struct {
    const char* sKey;
    TRoute enRoute;
    TPhase enPhase;
  } arCases[] = {
      {"line1", TRoute::PolylineSelection, TPhase::Kept},  // selects polylines
      {"line2", TRoute::PolylineSelection, TPhase::Kept},
      {"wavefront", TRoute::CellQuery, TPhase::Kept},  // answers clicks
      {"dfs", TRoute::PatternEditing, TPhase::Idle},   // neither
      {"moore", TRoute::PatternEditing, TPhase::Idle},
  };
  for (const auto& rCase : arCases) {
    Start(rCase.sKey);
    if (Session().GetPhase() == TPhase::WaitingForStart) {
      Session().ClickCell(TCell{3, 3});
    }
    EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm(rCase.sKey).sDoneText)) << rCase.sKey;
    EXPECT_EQ(Session().GetMouseRoute(), rCase.enRoute) << rCase.sKey;
    EXPECT_EQ(Session().GetPhase(), rCase.enPhase) << rCase.sKey;
    EXPECT_EQ(Session().GetAlgorithmObjectCount(), rCase.enPhase == TPhase::Kept ? 1 : 0)
        << rCase.sKey;
    EXPECT_TRUE(m_arErrors.isEmpty()) << rCase.sKey << ": " << m_arErrors.join('|').toStdString();
  }
}

TEST_F(BenchSession, ARobotWaitsForAClickOnACellThenRunsFromIt) {
  Start("dfs");
  EXPECT_EQ(Session().GetPhase(), TPhase::WaitingForStart);
  EXPECT_EQ(Session().GetMouseRoute(), TRoute::StartCellSelection);
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 1);
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("dfs").sStartText));

  Session().ClickCell(std::nullopt);  // a margin
  EXPECT_EQ(Session().GetPhase(), TPhase::WaitingForStart);
  EXPECT_EQ(m_oGrid.GetCells(), Line);

  Session().ClickCell(TCell{3, 3});
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("dfs").sDoneText));
  EXPECT_NE(m_oGrid.GetPixelColor(4, 3), cBlack) << "the robot walked the row";
  ASSERT_TRUE(Session().GetLastStartCell().has_value());
  EXPECT_EQ(Session().GetLastStartCell()->ix, 3);
  EXPECT_EQ(Session().GetLastStartCell()->iy, 3);
}

// A robot started on an empty cell marks it; the reset makes it empty again with every other
// mark a pattern cell, and the history sees that pattern all along.
TEST_F(BenchSession, ResetGivesBackThePatternAndTheEmptyStartCell) {
  Start("dfs");
  Session().ClickCell(TCell{2, 3});
  ASSERT_NE(m_oGrid.GetPixelColor(2, 3), cWhite);
  ASSERT_NE(m_oGrid.GetCells(), Line);
  EXPECT_EQ(Session().PatternAsReset(), Line);

  Session().Reset();
  EXPECT_EQ(m_oGrid.GetCells(), Line);
  EXPECT_EQ(Session().GetPhase(), TPhase::Idle);
  EXPECT_EQ(Session().GetMouseRoute(), TRoute::PatternEditing);

  Start("line1");  // a kept run goes too
  ASSERT_EQ(Session().GetAlgorithmObjectCount(), 1);
  Session().Reset();
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(m_oGrid.GetCells(), Line);
}

// "Algoritmen" keeps the run, "Musterdef." resets it; the mode decides what Trace Start does.
TEST_F(BenchSession, ModeChangesKeepOrResetTheRunAsTheirButtonsDo) {
  Start("line1");
  Session().SwitchMode(TMode::PatternDefinition);
  EXPECT_TRUE(Session().IsPatternDefinitionMode());
  EXPECT_TRUE(Session().CanEditPattern());
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 1);
  EXPECT_EQ(Session().GetMouseRoute(), TRoute::PolylineSelection);

  Session().TraceStart();
  EXPECT_EQ(m_arErrors, QStringList{"Programm befindet sich im Modus zur Pixelerfassung!"});

  Session().ResetIntoMode(TMode::Algorithms);
  EXPECT_FALSE(Session().IsPatternDefinitionMode());
  EXPECT_FALSE(Session().CanEditPattern());
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 0);
  EXPECT_EQ(m_oGrid.GetCells(), Line);

  Session().ChooseAlgorithm(nullptr);
  Session().TraceStart();
  EXPECT_EQ(m_arErrors.back(), "Es wurde kein Algoritmus ausgewählt!");
}

TEST_F(BenchSession, ARunWithTooFewPixelsIsRefusedWithCancelOffered) {
  m_oGrid.SetCells(PatternFromAscii({"###"}, 3, 3));
  bool lCancel = false;
  QObject::connect(&Session(), &TBenchSession::ErrorRaised,
                   [&](const QString&, bool lOffered) { lCancel = lOffered; });
  Start("line1", 5);
  EXPECT_EQ(m_arErrors, QStringList{QString::fromStdString(TooFewPixelsText())});
  EXPECT_TRUE(lCancel);
  EXPECT_FALSE(m_oGrid.IsSlowStepMode()) << "a refused run is not watched";
  EXPECT_EQ(Session().GetMouseRoute(), TRoute::PolylineSelection);
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 1);
}

// Esc once ends the watching and the run completes; pressed again in the same run it stops it.
// Neither the count nor the stop carries into the next run, nor into the clicks a kept run
// answers.
TEST_F(BenchSession, EscOnceFinishesUnwatchedTwiceStopsAndNeitherCarriesOn) {
  DuringTheRun([this] { Session().Escape(); });
  Start("line1", 2);
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("line1").sDoneText));
  EXPECT_FALSE(m_oGrid.IsSlowStepMode());

  DuringTheRun([this] {
    Session().Escape();
    EXPECT_FALSE(m_oGrid.IsSlowStepMode());
    Session().Escape();
  });
  Start("line1", 2);
  EXPECT_EQ(m_sStatus, QString::fromUtf8(RunStoppedText));
  EXPECT_TRUE(m_arErrors.isEmpty()) << "a stop asked for shows no error box";
  EXPECT_EQ(Session().GetPhase(), TPhase::Kept);

  Session().ClickCell(TCell{5, 3});  // the kept run answers through the stop's cells
  EXPECT_TRUE(m_arErrors.isEmpty()) << m_arErrors.join('|').toStdString();
  EXPECT_TRUE(m_sStatus.startsWith("x=5, y=3") || m_sStatus.contains("keine Polyline"))
      << m_sStatus.toStdString();

  DuringTheRun([this] { Session().Escape(); });
  Start("line1", 2);
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("line1").sDoneText))
      << "one Esc in a new run only ends its watching";
}

TEST_F(BenchSession, StopEndsOnlyTheRunInProgress) {
  Session().Stop();  // no run: nothing to end, and nothing left for the next one
  DuringTheRun([this] { Session().Stop(); });
  Start("dfs", 2);
  Session().ClickCell(TCell{3, 3});
  EXPECT_EQ(m_sStatus, QString::fromUtf8(RunStoppedText));

  Start("dfs", 2);
  Session().ClickCell(TCell{3, 3});
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("dfs").sDoneText));
}

// Commands that come while the algorithm runs do nothing, then or after the run.
TEST_F(BenchSession, CommandsHeldOffDuringARunNeverActAfterIt) {
  QTemporaryDir oDir;
  const QString sFile = oDir.filePath("other.bin");
  ASSERT_TRUE(SavePatternFile(sFile, PatternFromAscii({"#"}, 9, 9)).IsOk());
  int iModesTold = 0;
  QObject::connect(&Session(), &TBenchSession::ModeChanged, [&](TMode enMode) {
    EXPECT_EQ(enMode, TMode::Algorithms);
    ++iModesTold;
  });
  DuringTheRun([&] {
    EXPECT_TRUE(Session().IsRunInProgress());
    Session().Reset();
    Session().ResetIntoMode(TMode::PatternDefinition);
    Session().SwitchMode(TMode::PatternDefinition);
    EXPECT_FALSE(Session().LoadPattern(sFile));
    Session().ClearPattern();
    Session().TraceStart();
    Session().ClickCell(TCell{3, 3});
  });
  Start("line1", 2);
  EXPECT_EQ(iModesTold, 2) << "a switch held off tells the mode in force";
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("line1").sDoneText));
  EXPECT_EQ(Session().GetMode(), TMode::Algorithms);
  EXPECT_EQ(Session().GetPhase(), TPhase::Kept);
  EXPECT_EQ(Session().GetAlgorithmObjectCount(), 1);
  EXPECT_EQ(m_oHistory.GetStepCount(), 0);
  EXPECT_TRUE(Session().GetPatternFile().isEmpty());
  EXPECT_NE(m_oGrid.GetCells(), Line) << "the run's colours stay";
}

TEST_F(BenchSession, ClosingDuringARunWaitsForItToReturn) {
  EXPECT_FALSE(Session().HoldClose()) << "no run: the window may close";
  int iCloses = 0;
  QObject::connect(&Session(), &TBenchSession::CloseDue, [&] {
    EXPECT_FALSE(Session().IsRunInProgress());
    ++iCloses;
  });
  DuringTheRun([&] {
    EXPECT_TRUE(Session().HoldClose());
    EXPECT_FALSE(m_oGrid.IsSlowStepMode()) << "it finishes at once";
    EXPECT_EQ(iCloses, 0);
  });
  Start("line1", 2);
  EXPECT_EQ(iCloses, 1);
  EXPECT_EQ(m_sStatus, QString::fromStdString(Algorithm("line1").sDoneText));
  Start("line1");
  EXPECT_EQ(iCloses, 1) << "the wish went with its run";
}

// One file the pattern came from; its name and the truth's file follow from it.
TEST_F(BenchSession, ThePatternsFileFollowsLoadSaveImportAndClear) {
  QTemporaryDir oDir;
  const QString sLoaded = oDir.filePath("good.bin");
  ASSERT_TRUE(SavePatternFile(sLoaded, Line).IsOk());
  const QString sPicture = oDir.filePath("bild.png");
  QImage oPicture(8, 6, QImage::Format_RGB32);
  oPicture.fill(Qt::black);
  ASSERT_TRUE(oPicture.save(sPicture));
  QStringList arTold;
  QObject::connect(&Session(), &TBenchSession::PatternFileChanged,
                   [&](const QString& sFile) { arTold << sFile; });
  m_oGrid.SetCells(TPixelCellStore());
  EXPECT_TRUE(Session().GetPatternName().isEmpty());

  ASSERT_TRUE(Session().LoadPattern(sLoaded));
  EXPECT_EQ(m_oGrid.GetCells(), Line);
  EXPECT_FALSE(m_oHistory.IsModified());
  EXPECT_EQ(Session().GetPatternName(), "good.bin");
  EXPECT_EQ(Session().GetTruthFile(), sLoaded);

  Session().SwitchMode(TMode::PatternDefinition);
  const TPixelCellStore oDot = PatternFromAscii({"#"}, 7, 7);
  Session().ApplyImport(sPicture, oDot);
  EXPECT_EQ(m_oGrid.GetCells(), oDot);
  EXPECT_EQ(Session().GetPatternName(), "bild.png");
  EXPECT_TRUE(Session().GetTruthFile().isEmpty()) << "a picture has no truth";

  ASSERT_TRUE(Session().SavePattern(oDir.filePath("saved"), false));
  EXPECT_EQ(Session().GetPatternFile(), oDir.filePath("saved.bin"));
  EXPECT_EQ(Session().GetPatternName(), "saved.bin");
  EXPECT_FALSE(m_oHistory.IsModified());

  Session().ClearPattern();
  EXPECT_TRUE(Session().GetPatternFile().isEmpty());
  EXPECT_TRUE(Session().GetPatternName().isEmpty());
  EXPECT_EQ(m_oHistory.GetStepCount(), 3) << "load, import and clear are undo steps";
  EXPECT_EQ(arTold, QStringList({sLoaded, sPicture, oDir.filePath("saved.bin"), QString()}));

  EXPECT_FALSE(Session().LoadPattern(oDir.filePath("missing.bin")));
  EXPECT_EQ(m_arErrors.size(), 1);
  EXPECT_TRUE(Session().GetPatternFile().isEmpty()) << "a failed load keeps the file";
}

// A picture applied after the mode has changed under the import's dialog is dropped.
TEST_F(BenchSession, AnImportAppliesOnlyToAnEditablePattern) {
  Session().ApplyImport("bild.png", PatternFromAscii({"#"}, 7, 7));
  EXPECT_EQ(m_oGrid.GetCells(), Line);
  EXPECT_TRUE(Session().GetPatternFile().isEmpty());
  EXPECT_EQ(m_oHistory.GetStepCount(), 0);
}
