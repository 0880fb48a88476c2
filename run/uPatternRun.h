// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uPixelCellStore.h"
#include "uStepRecord.h"
#include "uTraceDataModel.h"

// One run of an algorithm on a pattern, without a window, with the outcome the window would
// report for the same pattern.

enum class TAlgorithm { LineTrace1, LineTrace2, RobotDFS };

// The three orders in which the depth-first robot tries its moves.
enum class TRobotOrder { LeftHand, WestBeforeSouth, SouthBeforeEast };

// What to run.
struct TRunSetup {
  TAlgorithm enAlgorithm = TAlgorithm::LineTrace1;
  int iMaxLineWidth = 10;  // line trace 2 only
  int iStartX = 1;         // robot only: a visible cell
  int iStartY = 1;
  TRobotOrder enOrder = TRobotOrder::LeftHand;  // robot only
};

// The command-line names: "line1", "line2", "dfs"; "left-hand", "west-before-south",
// "south-before-east".
const char* AlgorithmName(TAlgorithm enAlgorithm);
const char* RobotOrderName(TRobotOrder enOrder);

// One polyline of a line trace: its list index, line width and where its points lie in the
// result's point arrays.
struct TRunPolyline {
  int iIndex = 0;
  int iLineWidth = 1;
  TAlphaColor oStrokeColor = TAlphaColors::Black;  // the tracer's own stroke colour
  std::size_t iFirstPoint = 0;  // index of its first point in TRunResult::arPoints
  std::size_t iPointCount = 0;
};

// The robot's walk: every cell it stood on, start first.
struct TRunRobot {
  std::vector<std::pair<int, int>> arPath;
  int iMoves = 0;  // moves made: one less than the path's length
  int iEndX = 0;
  int iEndY = 0;
  int iMaxStackDepth = 0;  // the most cells its return stack held at once
};

struct TRunResult {
  int iPixelCount = 0;  // line traces: trace pixels; robot: pattern cells
  bool lOk = false;
  std::string sMessage;  // what the window shows in its error box; empty when none
  // The polylines in list order. Their points follow one another in one array each, so a run of
  // hundreds of short polylines costs a few allocations, not three per polyline.
  std::vector<TRunPolyline> arPolylines;
  std::vector<Point> arPoints;
  std::vector<Direction> arDirs;    // each point's direction, as arPoints
  std::vector<Direction> arDirs90;  // line trace 2 only, as arPoints; empty otherwise
  std::optional<TRunRobot> oRobot;
  TPixelCellStore oCells;  // the cells after the run
  std::size_t iSteps = 0;  // the colour changes the run made
  TStepRecord oRecord;     // those changes, when asked for
};

// Runs oSetup on the pattern oStart as the window does after "Trace Start": the marks of earlier
// runs become pattern cells, then the algorithm runs on the cells (the robot from its start
// cell, which is painted RobotStartColor). A line trace with at most MinTracePixels trace pixels
// is not started. An error the algorithm raises ends the run with its text as the message. With
// lRecordSteps every colour change is kept in the result's record.
TRunResult RunPattern(const TPixelCellStore& oStart, const TRunSetup& oSetup, bool lRecordSteps);

// The cells a run starts from: oLoaded with the marks of earlier runs turned into pattern cells.
TPixelCellStore RunStartCells(const TPixelCellStore& oLoaded);

// The visible cells that are not empty, row by row, left to right: the robot starts of
// "--start all".
std::vector<std::pair<int, int>> PatternCellsOf(const TPixelCellStore& oCells);
