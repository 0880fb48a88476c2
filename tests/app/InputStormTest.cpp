// SPDX-License-Identifier: MIT
// The window driven by thousands of random but reproducible events while runs of all three
// algorithms are in progress in slow-step mode: after every event its invariants must hold.
// PT_STORM_EVENTS sets the number of events for a long run by hand (CI keeps the default).
#include <QBuffer>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <map>
#include <random>
#include <set>

#include "uAsciiPattern.h"
#include "uExpectedColors.h"
#include "uMainFormFixture.h"
#include "uPatternBytes.h"
#include "uPixelPattern.h"

namespace {

const std::set<TAlphaColor> ProgramColours = {
    cWhite,      cBlack,
    cDarkRed,                             // robot start, selection of unused states
    cLightGreen, cGreen,     cDarkGreen,  // robot visits
    cLightBlue,  cYellow,                 // traced, beside a polyline
    cLightPink,  cLightCyan,              // the same, selected
};

bool IsProgramStatus(const QString& sText) {
  static const QStringList arFixed = {
      "-",
      "Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First Search) - Bitte Startpunkt "
      "selektieren!",
      "Roboterbewegungsplanung wurde beendet!",
      "Pixel Trace nach Linien; Algoritmus 1",
      "Pixel Trace nach Linien; Algoritmus 2",
      "LineTrace 1 war erfolgreich - Selection einer Polyline möglich!",
      "LineTrace 2 war erfolgreich - Selection einer Polyline möglich!",
      "Es wurde keine Polyline selektiert!",
      "Der Lauf wurde mit „Stopp“ beendet."};  // Esc pressed twice during a watched run
  static const QRegularExpression oSelection("^x=\\d+, y=\\d+ - Polyline \\d+: Liniendicke=\\d+$");
  return arFixed.contains(sText) || oSelection.match(sText).hasMatch();
}

bool IsProgramError(const QString& sText) {
  static const QStringList arFixed = {"Es wurde kein Algoritmus ausgewählt!",
                                      "Programm befindet sich im Modus zur Pixelerfassung!",
                                      "PixelGridist leer oder besitzt zu wenig Pixel's!",
                                      "LineTrace 1 war fehlerhaft!", "LineTrace 2 war fehlerhaft!"};
  static const QRegularExpression oFile(
      "^Die Datei \".*\" (konnte nicht geöffnet werden: .*|ist beschädigt oder keine "
      "Pixelmuster-Datei\\.|konnte nicht gespeichert werden: .*)$");
  return arFixed.contains(sText) || oFile.match(sText).hasMatch();
}

// The algorithms the storm runs: their list captions and ids (the items' data values).
const struct {
  const char* sCaption;
  int iId;
} StormAlgorithms[] = {{"Linientrace 1", 1}, {"Linientrace 2", 2}, {"DFS", 10}};

// The storm's total number of events: PT_STORM_EVENTS when set to a positive number, else 4,500.
int StormEvents() {
  bool lNumber = false;
  const int iEvents = qEnvironmentVariableIntValue("PT_STORM_EVENTS", &lNumber);
  return lNumber && iEvents > 0 ? iEvents : 4500;
}

}  // namespace

class InputStorm : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    QDir(StartDir()).mkdir("Files");
    const TPixelCellStore oPattern = RandomPattern(7, 45);
    QFile oGood(StartDir() + "/Files/good.bin");
    ASSERT_TRUE(oGood.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WritePixelPattern(oPattern.GetCells(), oGood));
    QFile oDamaged(StartDir() + "/Files/damaged.bin");
    ASSERT_TRUE(oDamaged.open(QIODevice::WriteOnly));
    oDamaged.write(PatternBytes(40, 30, {cBlack}));
  }

  int Random(int iBelow) { return static_cast<int>(m_oRandom() % iBelow); }

  QPoint RandomPoint() {
    return QPoint(Random(Grid().width() + 20) - 10, Random(Grid().height() + 20) - 10);
  }

  void FireRandomEvent() {
    if (!m_oForm->isVisible()) {
      m_oForm->show();  // closed by the last event: the user starts the program again
    }
    const QString arFiles[] = {"", "good.bin", "damaged.bin", "missing.bin", "saved.bin"};
    m_oDialogs->arFileAnswers = {StartDir() + "/Files/" + arFiles[Random(5)]};
    if (m_oDialogs->arFileAnswers.front().endsWith("/")) {
      m_oDialogs->arFileAnswers.front().clear();  // cancelled
    }

    static const char* const arButtons[] = {"btnReset",
                                            "btnAlgoritmenRunMode",
                                            "btnPixelpatternDefMode",
                                            "btnPixelPatternClear",
                                            "btnSavePixelPattern",
                                            "btnLoadPixelPattern",
                                            "btnTraceStart"};
    static const char* const arOrders[] = {"rbxLeftHand", "rbxWestBeforeSouth",
                                           "rbxSouthBeforeEast"};
    switch (Random(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
        QTest::mouseClick(&Grid(), Random(4) == 0 ? Qt::RightButton : Qt::LeftButton, {},
                          RandomPoint());
        break;
      case 4: {
        QPoint oAt = RandomPoint();
        QTest::mousePress(&Grid(), Qt::LeftButton, {}, oAt);
        for (int i = Random(6); i >= 0; --i) {
          oAt += QPoint(Random(41) - 20, Random(41) - 20);
          QMouseEvent oMove(QEvent::MouseMove, oAt, Grid().mapToGlobal(oAt), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
          QApplication::sendEvent(&Grid(), &oMove);
        }
        QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, oAt);
        break;
      }
      case 5:
      case 6:
      case 7:
      case 8:
        Click(arButtons[Random(7)]);
        break;
      case 9:
        Click("btnTraceStart");
        break;
      case 10: {
        const double arDelays[] = {0, 1, 1.4, 2, 2, 3, 3, 3};  // mostly watched runs
        SetDelay(arDelays[Random(8)]);
        break;
      }
      case 11:
        Find<TRealSlider>("TrackBarMaxLiniendicke2")->SetValue(1 + Random(1900) / 100.0);
        break;
      case 12:
      case 13:
        if (!Find<TCategoryListView>("TableViewMain")->IsDetailShown()) {
          ChooseItem(StormAlgorithms[Random(3)].sCaption);
        }
        break;
      case 14:
        ClickBack();
        break;
      case 15: {
        auto* pOrder = Find<QRadioButton>(arOrders[Random(3)]);
        if (pOrder->isVisible()) {
          QTest::mouseClick(pOrder, Qt::LeftButton);
        }
        break;
      }
      case 16:
        if (Random(4) == 0) {
          QTest::keyClick(m_oForm.get(), Qt::Key_Escape);
        }
        break;
      case 17:
        ClickCell(1 + Random(40), 1 + Random(30));  // a robot waiting for its start begins
        break;
      case 18:
        if (Random(10) == 0) {
          m_oForm->close();
        }
        break;
      default:
        Click("btnPixelpatternDefMode");  // enter and leave pattern mode, with its reset
        break;
    }
  }

  void CheckInvariants() {
    const auto* pAlgo = Find<TStickyButton>("btnAlgoritmenRunMode");
    const auto* pDefine = Find<TStickyButton>("btnPixelpatternDefMode");
    ASSERT_NE(pAlgo->IsPressed(), pDefine->IsPressed()) << "event " << m_iFired;
    ASSERT_LE(m_oForm->GetAlgorithmObjectCount(), 1) << "event " << m_iFired;
    ASSERT_LE(m_oForm->GetRunDepth(), 1) << "event " << m_iFired;
    for (int ix = 1; ix <= 40; ++ix) {
      for (int iy = 1; iy <= 30; ++iy) {
        ASSERT_TRUE(ProgramColours.count(Cells().GetPixelColor(ix, iy)))
            << "cell " << ix << "," << iy << " after event " << m_iFired;
      }
    }
    ASSERT_TRUE(IsProgramStatus(Status())) << Status().toStdString();
    for (const auto& oError : m_oDialogs->arErrors) {
      ASSERT_TRUE(IsProgramError(oError.sText)) << oError.sText.toStdString();
    }
    m_oDialogs->arErrors.clear();
  }

  // Fires iEvents events from two timers. Qt never fires a timer inside its own handler, so
  // while a run started by one timer is in progress, the other one keeps firing into it.
  void RunStorm(unsigned iSeed, int iEvents) {
    m_oRandom.seed(iSeed);
    m_iFired = 0;
    QEventLoop oLoop;
    QTimer arTimers[2];
    const auto Fire = [&] {
      if (m_iFired >= iEvents || HasFatalFailure()) {
        for (QTimer& oTimer : arTimers) {
          oTimer.stop();
        }
        Grid().SetSlowStepMode(false, 0);  // a run still going ends at once
        oLoop.quit();
        return;
      }
      ++m_iFired;
      CountRun();
      FireRandomEvent();
      CheckInvariants();
    };
    for (QTimer& oTimer : arTimers) {
      QObject::connect(&oTimer, &QTimer::timeout, Fire);
      oTimer.start(0);
    }
    oLoop.exec();
  }

  // Counts the events that reach into a run, and each run they reach into, per algorithm. Runs
  // never nest, so a run seen after an event outside any run is a new one.
  void CountRun() {
    const bool lRunning = m_oForm->IsRunInProgress();
    if (lRunning) {
      ++m_iFiredDuringRuns;
      if (!m_lInRun) {
        ++m_arWatchedRuns[m_oForm->GetAlgorithmId()];
      }
    }
    m_lInRun = lRunning;
  }

  std::mt19937 m_oRandom;
  int m_iFired = 0;
  int m_iFiredDuringRuns = 0;
  bool m_lInRun = false;
  std::map<int, int> m_arWatchedRuns;  // algorithm id -> runs reached by the storm
};

TEST_F(InputStorm, RandomEventsDuringRunsOfAllAlgorithmsKeepTheWindowSound) {
  Click("btnPixelpatternDefMode");
  m_oDialogs->arFileAnswers = {StartDir() + "/Files/good.bin"};
  Click("btnLoadPixelPattern");
  Click("btnAlgoritmenRunMode");
  ASSERT_FALSE(m_oForm->IsPatternDefinitionMode());

  const int iEvents = StormEvents();
  const unsigned arSeeds[] = {11u, 12u, 13u};
  int iTotal = 0;
  for (int i = 0; i < 3; ++i) {
    RunStorm(arSeeds[i], (iEvents + i) / 3);  // the three shares add up to iEvents
    ASSERT_FALSE(HasFatalFailure()) << "seed " << arSeeds[i];
    iTotal += m_iFired;
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(iTotal, iEvents);
  EXPECT_GT(m_iFiredDuringRuns, 100) << "the storm reached into running algorithms";
  std::cout << "[ storm    ] " << iTotal << " events, " << m_iFiredDuringRuns
            << " of them during runs; runs reached:";
  for (const auto& rAlgorithm : StormAlgorithms) {
    EXPECT_GT(m_arWatchedRuns[rAlgorithm.iId], 0)
        << "no storm event reached a run of " << rAlgorithm.sCaption;
    std::cout << " " << rAlgorithm.sCaption << " " << m_arWatchedRuns[rAlgorithm.iId];
  }
  std::cout << "\n";
}
