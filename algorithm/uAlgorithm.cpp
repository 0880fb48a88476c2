// SPDX-License-Identifier: MIT
#include "uAlgorithm.h"

#include <cctype>

// Builds option descriptions, derives names and value texts from them, and appends walks over
// cells to a run's output. Both makers fill a spec whose iMin..iMax is what Accepts tests; neither
// checks iDefault against that range. DefaultValues and FindOption both go by the order of
// arOptions, so an index from FindOption also addresses the matching entry of a TOptionValues.
TOptionSpec TOptionSpec::Integer(std::string sKey, std::string sLabel, std::string sToolTip,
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

TOptionSpec TOptionSpec::Choice(std::string sKey, std::string sLabel, std::string sToolTip,
                                std::vector<TOptionChoice> arChoices, int iDefault) {
  TOptionSpec oSpec;
  oSpec.enKind = TKind::Choice;
  oSpec.sKey = std::move(sKey);
  oSpec.sLabel = std::move(sLabel);
  oSpec.sToolTip = std::move(sToolTip);
  oSpec.iMin = 0;
  // Three choices give the range 0..2; an empty list gives iMax -1, and Accepts then refuses every
  // value. The size has to be read before arChoices is moved from below.
  oSpec.iMax = static_cast<int>(arChoices.size()) - 1;
  oSpec.iDefault = iDefault;
  oSpec.arChoices = std::move(arChoices);
  return oSpec;
}

std::string TOptionSpec::JsonKey() const {
  std::string sJson;
  bool lUpper = false;
  for (const char c : sKey) {
    if (c == '-') {
      lUpper = true;
    } else {
      // The cast to unsigned char is needed because toupper is undefined for negative char values
      // other than EOF.
      sJson += lUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      lUpper = false;
    }
  }
  return sJson;
}

std::string TOptionSpec::ValueText(int iValue) const {
  // An index outside the list falls through to the plain number: 5 with three choices gives "5"
  // instead of a read past the end.
  if (enKind == TKind::Choice && iValue >= 0 && iValue < static_cast<int>(arChoices.size())) {
    return arChoices[static_cast<std::size_t>(iValue)].sKey;
  }
  return std::to_string(iValue);
}

TOptionValues TAlgorithmInfo::DefaultValues() const {
  TOptionValues arValues;
  arValues.reserve(arOptions.size());
  for (const TOptionSpec& rOption : arOptions) {
    arValues.push_back(rOption.iDefault);
  }
  return arValues;
}

int TAlgorithmInfo::FindOption(const std::string& sOptionKey) const {
  for (std::size_t i = 0; i < arOptions.size(); ++i) {
    if (arOptions[i].sKey == sOptionKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

namespace {

// The direction of the step from a to b, neighbours on the grid; DIR000 for any other pair.
Direction StepDirection(const TCell& a, const TCell& b) {
  for (int i = 0; i < cDirectionCount; ++i) {
    if (cDirSteps[i].x == b.ix - a.ix && cDirSteps[i].y == b.iy - a.iy) {
      return ToDirection(i);
    }
  }
  return Direction::DIR000;
}

}  // namespace

void AppendCellPolyline(TRunOutput& rOutput, int iIndex, TAlphaColor oStroke,
                        const std::vector<TCell>& arCells) {
  // Must come before the points are appended, as arPoints.size() is the index of the first new one
  // only now: with 7 points stored and 3 cells, the polyline covers 7..9.
  rOutput.arPolylines.push_back({iIndex, 1, oStroke, rOutput.arPoints.size(), arCells.size()});
  for (std::size_t i = 0; i < arCells.size(); ++i) {
    rOutput.arPoints.push_back(
        {static_cast<float>(arCells[i].ix), static_cast<float>(arCells[i].iy)});
    // With three cells the points take the steps 0-1, 1-2 and again 1-2; a single cell is compared
    // with itself.
    const std::size_t iTo = i + 1 < arCells.size() ? i + 1 : i;
    const std::size_t iFrom = iTo > 0 ? iTo - 1 : 0;
    rOutput.arDirs.push_back(StepDirection(arCells[iFrom], arCells[iTo]));
  }
}
