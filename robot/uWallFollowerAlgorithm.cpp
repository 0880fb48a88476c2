// SPDX-License-Identifier: MIT
// The right-hand wall follower as the program lists and runs it.
#include "uAlgorithm.h"
#include "uRobotMoveTraceWall.h"
#include "uRobotRules.h"
#include "uRobotRun.h"

namespace {

// Describes the right-hand wall follower and supplies the factory for its runs.
// WallFollowerAlgorithm only fills in the description; a planner comes into being when fnMakeRun
// is called. This list of figures serves both the descriptions and the run, which pairs them by
// position, and it leaves out the stack figures.
std::vector<TRobotFigure> WallFigures() {
  return {TRobotFigure::Moves, TRobotFigure::CellsEntered, TRobotFigure::MostVisits,
          TRobotFigure::RobotCell};
}

// The wall follower keeps no stack and never goes back along its way: each step follows the wall.
std::string WallActivityText(const TStepActivity&) {
  return "folgt der Wand mit der rechten Hand";
}

}  // namespace

TAlgorithmInfo WallFollowerAlgorithm() {
  TAlgorithmInfo oInfo;
  oInfo.iId = 12;
  oInfo.sKey = "wall-follower";
  oInfo.sCaption = "Wandfolger";
  oInfo.sDescription = "Roboter mit der rechten Hand an der Wand";
  oInfo.sCategory = "Roboter Trace";
  oInfo.sPageTitle = "Wandfolger (rechte Hand)";
  oInfo.arPageText = {
      "Der Roboter wendet sich zuerst der ersten dunklen Nachbarzelle zu (Nord, Ost, Süd, West)",
      "und behält dann die rechte Hand am Rand seines Gebiets: rechts, wenn dort eine dunkle",
      "Zelle ist, sonst geradeaus, sonst links, sonst zurück. Er hält, sobald er wieder auf",
      "der Startzelle steht und sie so verlassen würde wie beim ersten Zug."};
  oInfo.lNeedsStartCell = true;
  oInfo.enProduct = TRunProduct::RobotPath;
  oInfo.arLegend = TRobotRun::Legend();
  oInfo.fnActivityText = &WallActivityText;
  oInfo.arFigures = TRobotRun::Figures(WallFigures());
  oInfo.sStartText = "Wandfolger mit der rechten Hand - Bitte Startpunkt selektieren!";
  oInfo.sDoneText = RobotDoneText();
  // The options are ignored, as the right-hand rule has none. The planner and the run share the
  // same grid by reference, so oCells must outlive the returned run, which owns the planner.
  oInfo.fnMakeRun = [](IPixelCells& oCells, const TOptionValues&) {
    return std::make_unique<TRobotRun>(std::make_unique<TRobotMoveTraceWall>(oCells), oCells,
                                       WallFigures());
  };
  return oInfo;
}
