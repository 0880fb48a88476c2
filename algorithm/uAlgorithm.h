// SPDX-License-Identifier: MIT
#pragma once

#include <cctype>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "uCellGeometry.h"
#include "uPaintBox2DIntf.h"
#include "uPixelCells.h"

// What the rest of the program knows of an algorithm: one description per algorithm, and the run
// it makes over the cell operations. The window, the runner and their views read nothing else;
// an algorithm is added by writing its description and registering it (uAlgorithmList.cpp).
//
// Texts are UTF-8 and German where the user sees them.

// A visible cell: column 1..40, row 1..30.
struct TCell {
  int ix = 0;
  int iy = 0;
  friend bool operator==(const TCell& a, const TCell& b) { return a.ix == b.ix && a.iy == b.iy; }
};

// ---------------------------------------------------------------------------------------------
// Options

// One value to choose from in a choice option.
struct TOptionChoice {
  std::string sKey;      // its command-line value, e.g. "left-hand"
  std::string sLabel;    // its radio button's text, e.g. "Links herum"
  std::string sToolTip;  // what it does, one sentence
};

// One setting the user makes before a run. Its value is an int: the number of an integer option,
// the index into arChoices of a choice option.
struct TOptionSpec {
  enum class TKind { Integer, Choice };

  TKind enKind = TKind::Integer;
  // The command-line name without dashes ("max-line-width"); the JSON name is its camel case
  // ("maxLineWidth").
  std::string sKey;
  std::string sLabel;    // the control's label, e.g. "Max. Liniendicke"
  std::string sToolTip;  // what it does, one sentence
  int iMin = 0;          // Integer: the range iMin..iMax; Choice: 0..count-1
  int iMax = 0;
  int iDefault = 0;
  std::vector<TOptionChoice> arChoices;  // Choice only, at least one
  // Integer only: what stands before the value in the names of a run's files ("w" gives
  // "w10"); a choice puts its key there.
  std::string sFileTag;

  static TOptionSpec Integer(std::string sKey, std::string sLabel, std::string sToolTip, int iMin,
                             int iMax, int iDefault, std::string sFileTag);
  static TOptionSpec Choice(std::string sKey, std::string sLabel, std::string sToolTip,
                            std::vector<TOptionChoice> arChoices, int iDefault = 0);

  // True when iValue is allowed.
  bool Accepts(int iValue) const { return iValue >= iMin && iValue <= iMax; }
  // The JSON name: the key in camel case.
  std::string JsonKey() const;
  // What the value stands for in the runner's output: the number, or the choice's key.
  std::string ValueText(int iValue) const;
};

// The values of an algorithm's options, one per option in the order of its description.
using TOptionValues = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// Colours and figures

// One entry of the colour legend: the colours (one swatch each) and their name. An algorithm's
// legend names exactly the colours its runs paint, selections included. The one exception is an
// entry for the pattern's own cells that a run leaves as they are (a skeleton): it shows the
// colour a drawn cell has, which the run does not paint.
struct TLegendEntry {
  std::vector<TAlphaColor> arColors;
  std::string sLabel;
  bool lPatternCells = false;
};

// One figure an algorithm reports of its run, live at each colour change and at its end.
struct TFigureSpec {
  enum class TKind {
    Count,  // a whole number
    Cell,   // a cell, packed by PackCell; (0, 0) means none yet and is not shown
  };

  TKind enKind = TKind::Count;
  std::string sKey;  // the JSON name, e.g. "moves"
  // How the timeline shows it: "%1" stands for the value (a cell: "%1" its column, "%2" its row),
  // e.g. "Züge: %1".
  std::string sText;
  // Shown on the line of the figure before it, after a comma, instead of on a line of its own.
  bool lSameLine = false;
};

// A cell as one int: column and row below 16384 each, room for the largest pattern (8192 x 8192).
constexpr int PackCell(int ix, int iy) {
  return ix * 16384 + iy;
}
constexpr TCell UnpackCell(int iPacked) {
  return {iPacked / 16384, iPacked % 16384};
}

// What a run was doing at one colour change, for the step detail the window shows beside its
// timeline. iFirst and iSecond mean what the algorithm's description puts into words
// (TAlgorithmInfo::fnActivityText); iCell is the cell the algorithm stands on (a robot's), packed
// by PackCell, 0 for none: the window marks it with a ring over the cells.
struct TStepActivity {
  int iFirst = 0;
  int iSecond = 0;
  int iCell = 0;
};

// ---------------------------------------------------------------------------------------------
// What a run hands back

// One polyline: its list index, line width, stroke colour and where its points lie in the
// output's point arrays.
struct TRunPolyline {
  int iIndex = 0;
  int iLineWidth = 1;
  TAlphaColor oStrokeColor = TAlphaColors::Black;
  std::size_t iFirstPoint = 0;  // index of its first point in TRunOutput::arPoints
  std::size_t iPointCount = 0;
};

// A robot's walk: every cell it stood on, start first.
struct TRunRobot {
  std::vector<std::pair<int, int>> arPath;
  int iMoves = 0;  // moves made: one less than the path's length
  int iEndX = 0;
  int iEndY = 0;
  int iMaxStackDepth = 0;  // the most cells its return stack held at once
};

// What an algorithm produced: polylines, or a robot's walk.
struct TRunOutput {
  // The polylines in list order. Their points follow one another in one array each, so a run of
  // hundreds of short polylines costs a few allocations, not three per polyline.
  std::vector<TRunPolyline> arPolylines;
  std::vector<Point> arPoints;
  std::vector<Direction> arDirs;    // each point's direction, as arPoints
  std::vector<Direction> arDirs90;  // with side directions only, as arPoints; empty otherwise
  std::optional<TRunRobot> oRobot;
  // The figures at the run's end, one per TFigureSpec of the algorithm.
  std::vector<int> arFigures;
};

// What a click after the run did, for an algorithm whose clicks ask about cells.
struct TClickAnswer {
  std::string sStatus;          // the status line's text
  bool lOutputChanged = false;  // the host collects the output again and shows it anew
};

// Appends a polyline through the centres of arCells (neighbours on the grid, in walking order) to
// rOutput, with list index iIndex, width 1 and oStroke. Each point's direction is that of the
// step to the next point; the last point takes the step before it, a lone point DIR000.
void AppendCellPolyline(TRunOutput& rOutput, int iIndex, TAlphaColor oStroke,
                        const std::vector<TCell>& arCells);
// The same for the iCount cells from pCells on.
void AppendCellPolyline(TRunOutput& rOutput, int iIndex, TAlphaColor oStroke, const TCell* pCells,
                        std::size_t iCount);

// Appends oFrom's polylines (their points after rOutput's) and robot to rOutput, figures apart:
// the output of a run that was collected elsewhere, handed on.
void AppendRunOutput(TRunOutput& rOutput, const TRunOutput& oFrom);

// ---------------------------------------------------------------------------------------------
// One run

// One run of an algorithm, made by its description's factory over the cells it works on, with
// the options it was given. It reads and writes the cells only through IPixelCells, from Run on.
// Every method may throw std::exception; the host then ends the run and shows the text.
//
// As a step listener it is told of each colour change the run makes, before the cells show it,
// where the host keeps figures (the window at every change, the runner for the end).
class IAlgorithmRun : public IStepListener {
 public:
  virtual ~IAlgorithmRun() = default;

  // The number of cells the algorithm works on, counted when the run was made: a run that needs
  // more than TAlgorithmInfo::iMinPixels of them is not started with fewer.
  virtual int GetPixelCount() const = 0;

  // Runs to the end. pStart: the cell the user chose, for an algorithm that waits for one (else
  // null). False when the algorithm reports that it failed; the host then shows the failure text.
  virtual bool Run(const TCell* pStart) = 0;

  // The figures now, one value per TFigureSpec into arValues: after each change, and at the end.
  virtual void ReadFigures(int* arValues) const = 0;

  // What the run is doing now, read with the figures. An algorithm without a word on it keeps
  // the default, and its step detail shows the cell and its colours only.
  virtual TStepActivity ReadActivity() const { return {}; }

  // Puts what the run produced into rOutput (figures apart), after Run, however it ended.
  virtual void CollectOutput(TRunOutput& rOutput) const = 0;

  // After the run, for an algorithm whose clicks select polylines: selects the polyline that took
  // the cell (which may recolour cells) and returns its list index, or -1 when none was selected.
  virtual int SelectAt(const TCell& oCell) {
    (void)oCell;
    return -1;
  }

  // After the run, for an algorithm whose clicks ask about cells (lAnswersClicks): what the click
  // on oCell shows. The output may change (a path to the clicked cell, say); the cells may not.
  virtual TClickAnswer AnswerClick(const TCell& oCell) {
    (void)oCell;
    return {};
  }

  // After a successful run, for an algorithm that draws a preview: its vector drawing.
  virtual void DrawPreview(IPaintBox2D& oBox) const { (void)oBox; }
};

// ---------------------------------------------------------------------------------------------
// The description

// Makes one run over the cells, with the option values.
using TRunFactory = std::function<std::unique_ptr<IAlgorithmRun>(IPixelCells& oCells,
                                                                 const TOptionValues& arValues)>;

enum class TRunProduct {
  Polylines,           // polylines
  PolylinesWithSides,  // polylines whose points carry a side direction too
  RobotPath,           // a robot's walk over the cells
};

struct TAlgorithmInfo {
  // The list item's data value; unique, and kept once given, as saved settings may name it.
  int iId = 0;
  std::string sKey;          // the runner's --algorithm value, e.g. "line1"
  std::string sCaption;      // the list's caption, e.g. "Linientrace 1"
  std::string sDescription;  // the list's line under the caption
  std::string sCategory;     // the list's group, e.g. "Linien Trace"
  // A page made from the description (an algorithm without a page of its own) shows this
  // title in bold and the text under it, its entries joined and wrapped to the page's width.
  std::string sPageTitle;
  std::vector<std::string> arPageText;

  std::vector<TOptionSpec> arOptions;
  bool lNeedsStartCell = false;  // waits for a click on its start cell after "Trace Start"
  TRunProduct enProduct = TRunProduct::Polylines;
  bool lSelectsPolylines = false;  // after the run a click on a cell selects a polyline
  bool lAnswersClicks = false;     // after the run a click on a cell goes to AnswerClick
  bool lDrawsPreview = false;      // a successful run draws a vector preview
  // A run is refused with fewer than iMinPixels + 1 pixels (GetPixelCount); -1: never refused.
  int iMinPixels = -1;

  std::vector<TLegendEntry> arLegend;
  std::vector<TFigureSpec> arFigures;

  // The status line's texts: at "Trace Start" (with a start cell: the request to click one), at
  // a successful end; the error box's text for a run that reports failure.
  std::string sStartText;
  std::string sDoneText;
  std::string sFailedText;

  // Makes one run over oCells, which it must not outlive, with option values that Accepts.
  TRunFactory fnMakeRun;

  // What a run was doing, as its ReadActivity told it, in words for the step detail, e.g.
  // "Polylinie 2, Punkt 5"; empty for an algorithm without a word on it.
  std::function<std::string(const TStepActivity&)> fnActivityText;

  bool MakesPolylines() const { return enProduct != TRunProduct::RobotPath; }
  bool HasSideDirections() const { return enProduct == TRunProduct::PolylinesWithSides; }
  // Every option at its default.
  TOptionValues DefaultValues() const;
  // The index of the option whose key is sKey, or -1.
  int FindOption(const std::string& sKey) const;
};

// ---------------------------------------------------------------------------------------------
// Definitions, inline so that a plug-in needs nothing but these headers

inline TOptionSpec TOptionSpec::Integer(std::string sKey, std::string sLabel, std::string sToolTip,
                                        int iMin, int iMax, int iDefault, std::string sFileTag) {
  TOptionSpec oSpec;
  oSpec.enKind = TKind::Integer;
  oSpec.sKey = std::move(sKey);
  oSpec.sLabel = std::move(sLabel);
  oSpec.sToolTip = std::move(sToolTip);
  oSpec.iMin = iMin;
  oSpec.iMax = iMax;
  oSpec.iDefault = iDefault;
  oSpec.sFileTag = std::move(sFileTag);
  return oSpec;
}

inline TOptionSpec TOptionSpec::Choice(std::string sKey, std::string sLabel, std::string sToolTip,
                                       std::vector<TOptionChoice> arChoices, int iDefault) {
  TOptionSpec oSpec;
  oSpec.enKind = TKind::Choice;
  oSpec.sKey = std::move(sKey);
  oSpec.sLabel = std::move(sLabel);
  oSpec.sToolTip = std::move(sToolTip);
  oSpec.iMin = 0;
  oSpec.iMax = static_cast<int>(arChoices.size()) - 1;
  oSpec.iDefault = iDefault;
  oSpec.arChoices = std::move(arChoices);
  return oSpec;
}

inline std::string TOptionSpec::JsonKey() const {
  std::string sJson;
  bool lUpper = false;
  for (const char c : sKey) {
    if (c == '-') {
      lUpper = true;
    } else {
      sJson += lUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      lUpper = false;
    }
  }
  return sJson;
}

inline std::string TOptionSpec::ValueText(int iValue) const {
  if (enKind == TKind::Choice && iValue >= 0 && iValue < static_cast<int>(arChoices.size())) {
    return arChoices[static_cast<std::size_t>(iValue)].sKey;
  }
  return std::to_string(iValue);
}

inline TOptionValues TAlgorithmInfo::DefaultValues() const {
  TOptionValues arValues;
  arValues.reserve(arOptions.size());
  for (const TOptionSpec& rOption : arOptions) {
    arValues.push_back(rOption.iDefault);
  }
  return arValues;
}

inline int TAlgorithmInfo::FindOption(const std::string& sOptionKey) const {
  for (std::size_t i = 0; i < arOptions.size(); ++i) {
    if (arOptions[i].sKey == sOptionKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

namespace algorithm_detail {

// The direction of the step from a to b, neighbours on the grid; DIR000 for any other pair.
inline Direction StepDirection(const TCell& a, const TCell& b) {
  for (int i = 0; i < cDirectionCount; ++i) {
    if (cDirSteps[i].x == b.ix - a.ix && cDirSteps[i].y == b.iy - a.iy) {
      return ToDirection(i);
    }
  }
  return Direction::DIR000;
}

}  // namespace algorithm_detail

inline void AppendCellPolyline(TRunOutput& rOutput, int iIndex, TAlphaColor oStroke,
                               const TCell* pCells, std::size_t iCount) {
  rOutput.arPolylines.push_back({iIndex, 1, oStroke, rOutput.arPoints.size(), iCount});
  for (std::size_t i = 0; i < iCount; ++i) {
    rOutput.arPoints.push_back(
        {static_cast<float>(pCells[i].ix), static_cast<float>(pCells[i].iy)});
    const std::size_t iTo = i + 1 < iCount ? i + 1 : i;
    const std::size_t iFrom = iTo > 0 ? iTo - 1 : 0;
    rOutput.arDirs.push_back(algorithm_detail::StepDirection(pCells[iFrom], pCells[iTo]));
  }
}

inline void AppendCellPolyline(TRunOutput& rOutput, int iIndex, TAlphaColor oStroke,
                               const std::vector<TCell>& arCells) {
  AppendCellPolyline(rOutput, iIndex, oStroke, arCells.data(), arCells.size());
}

inline void AppendRunOutput(TRunOutput& rOutput, const TRunOutput& oFrom) {
  const std::size_t iBase = rOutput.arPoints.size();
  rOutput.arPoints.insert(rOutput.arPoints.end(), oFrom.arPoints.begin(), oFrom.arPoints.end());
  rOutput.arDirs.insert(rOutput.arDirs.end(), oFrom.arDirs.begin(), oFrom.arDirs.end());
  rOutput.arDirs90.insert(rOutput.arDirs90.end(), oFrom.arDirs90.begin(), oFrom.arDirs90.end());
  for (TRunPolyline oLine : oFrom.arPolylines) {
    oLine.iFirstPoint += iBase;
    rOutput.arPolylines.push_back(oLine);
  }
  if (oFrom.oRobot) {
    rOutput.oRobot = oFrom.oRobot;
  }
}
