// SPDX-License-Identifier: MIT
// The depth-first robot as the program lists and runs it.
#include "uAlgorithm.h"
#include "uRobotMoveTraceDFS.h"
#include "uRobotRun.h"
#include "uRobotRules.h"

// Fills in the record through which the program lists, describes and starts the depth-first robot.
// Texts and the choice of direction order are set here, while legend, activity text and figures
// come from TRobotRun. No planner exists until fnMakeRun is called with a grid and the chosen
// options: it creates the planner, sets the order and wraps it in a TRobotRun.
TAlgorithmInfo RobotDfsAlgorithm() {
  TAlgorithmInfo oInfo;
  oInfo.iId = 10;
  oInfo.sKey = "dfs";
  oInfo.sCaption = "DFS";
  oInfo.sDescription = "Roboter-Bewegungsplanung nach DFS";
  oInfo.sCategory = "Roboter Trace";
  oInfo.sPageTitle = "Roboterbewegungsplanung nach DFS";
  oInfo.arPageText = {
      "DFS: Depth First Search", "Die Tiefensuche ist eine uninformierte Suche, welche",
      "durch Expansion des jeweils ersten auftretenden",
      "Nachfolgeknotens im Graph nach und nach vom", "Startknoten aus weiter in die Tiefe sucht. "};
  oInfo.arOptions = {TOptionSpec::Choice(
      "order", "Reihenfolge", "In welcher Reihenfolge der Roboter die Richtungen versucht",
      {{"left-hand", "Links herum",
        "Der Roboter versucht, von seiner Richtung aus gesehen: links, geradeaus, rechts, "
        "zurück"},
       {"west-before-south", "West vor Süd",
        "Der Roboter versucht in fester Reihenfolge: Nord, Ost, West, Süd"},
       {"south-before-east", "Süd vor Ost",
        "Der Roboter versucht in fester Reihenfolge: Nord, Süd, West, Ost"}})};
  oInfo.lNeedsStartCell = true;
  oInfo.enProduct = TRunProduct::RobotPath;
  oInfo.arLegend = TRobotRun::Legend();
  oInfo.fnActivityText = &TRobotRun::ActivityText;
  oInfo.arFigures = TRobotRun::Figures();
  oInfo.sStartText =
      "Roboterbewegungsplanung nach dem DFS-Algoritmus (Depth First Search) - Bitte Startpunkt "
      "selektieren!";
  oInfo.sDoneText = RobotDoneText();
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues& arValues) {
    auto oRobot = std::make_unique<TRobotMoveTraceDFS>(oCells);
    // at() throws when the option list is empty instead of reading past it.
    const int iOrder = arValues.at(0);
    // At most one flag is true: 1 gives false, true, false. The numbers have to keep matching the
    // order of the choices listed above.
    oRobot->SetOptions(iOrder == 0, iOrder == 1, iOrder == 2);
    // The planner's ownership moves into the run; oRobot is empty afterwards, so its options must
    // be set before.
    return std::make_unique<TRobotRun>(std::move(oRobot), oCells);
  };
  return oInfo;
}
