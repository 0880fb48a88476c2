// SPDX-License-Identifier: MIT
#include "uGridMap.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// The lines of sText one after another, without their "\n" or "\r\n".
class TLines {
 public:
  // Only a reference is kept, so the text must outlive this object.
  explicit TLines(const std::string& sText) : m_rText(sText) {}

  // The next line into sLine; false at the end of the text.
  bool Next(std::string& sLine) {
    // m_iAt stands one past the last line break, so a text ending in a break yields no extra empty
    // line. The failed call does not count a line.
    if (m_iAt >= m_rText.size()) {
      return false;
    }
    std::size_t iEnd = m_rText.find('\n', m_iAt);
    if (iEnd == std::string::npos) {
      iEnd = m_rText.size();
    }
    sLine.assign(m_rText, m_iAt, iEnd - m_iAt);
    if (!sLine.empty() && sLine.back() == '\r') {
      sLine.pop_back();
    }
    m_iAt = iEnd + 1;
    ++m_iNumber;
    return true;
  }
  // The 1-based number of the line last read, 0 before the first.
  int Number() const { return m_iNumber; }

 private:
  const std::string& m_rText;
  std::size_t m_iAt = 0;
  int m_iNumber = 0;
};

std::string LineText(int iLine) {
  return "Zeile " + std::to_string(iLine) + ": ";
}

// A whole number of 1..MaxSide from "NAME N"; false with a reason.
bool ReadSide(TLines& rLines, const char* sName, int& rSide, std::string& sReason) {
  std::string sLine;
  const bool lRead = rLines.Next(sLine);
  std::istringstream oIn(sLine);
  std::string sWord;
  long long iValue = 0;
  std::string sRest;
  // Reading sRest must fail: "height 5 x" and "height 5.5" both leave something after the 5 and
  // are refused. A number too large for long long fails the extraction itself.
  if (!lRead || !(oIn >> sWord >> iValue) || sWord != sName || (oIn >> sRest)) {
    sReason = LineText(rLines.Number()) + "'" + sName + " N' erwartet";
    return false;
  }
  // The range is tested on the long long, before the cast to int could change the value.
  if (iValue < 1 || iValue > TPixelCellStore::MaxSide) {
    sReason = LineText(rLines.Number()) + sName + " " + std::to_string(iValue) +
              " liegt nicht in 1.." + std::to_string(TPixelCellStore::MaxSide);
    return false;
  }
  rSide = static_cast<int>(iValue);
  return true;
}

// The line sExpected, allowing white space around it; false with a reason.
bool ReadKeyword(TLines& rLines, const std::string& sExpected, std::string& sReason) {
  std::string sLine;
  const bool lRead = rLines.Next(sLine);
  std::istringstream oIn(sLine);
  std::string sWord;
  std::string sSecond;
  std::string sRest;
  // sExpected has one or two words. "type octile" splits into "type" and "octile"; for "map" there
  // is no space, so sFirst takes it whole and sWanted stays empty.
  const std::size_t iSpace = sExpected.find(' ');
  const std::string sFirst = sExpected.substr(0, iSpace);
  const std::string sWanted = iSpace == std::string::npos ? "" : sExpected.substr(iSpace + 1);
  const bool lOk = lRead && (oIn >> sWord) && sWord == sFirst &&
                   (sWanted.empty() || ((oIn >> sSecond) && sSecond == sWanted)) && !(oIn >> sRest);
  if (!lOk) {
    sReason = LineText(rLines.Number()) + "'" + sExpected + "' erwartet";
  }
  return lOk;
}

bool IsPassable(char c) {
  return c == '.' || c == 'G' || c == 'S';
}

bool IsBlank(const std::string& sLine) {
  return sLine.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

bool ReadGridMap(const std::string& sText, TPixelCellStore& oCells, std::string& sReason) {
  TLines oLines(sText);
  int iHeight = 0;
  int iWidth = 0;
  if (!ReadKeyword(oLines, "type octile", sReason) ||
      !ReadSide(oLines, "height", iHeight, sReason) ||
      !ReadSide(oLines, "width", iWidth, sReason) || !ReadKeyword(oLines, "map", sReason)) {
    return false;
  }
  // The map is built apart and moved into oCells only after the last check, which is what leaves
  // oCells untouched on failure. Both sides have passed ReadSide's limit by now.
  TPixelCellStore oMap(iWidth, iHeight);
  std::string sLine;
  for (int iy = 1; iy <= iHeight; ++iy) {
    if (!oLines.Next(sLine)) {
      sReason = LineText(oLines.Number() + 1) + "die Karte endet nach " + std::to_string(iy - 1) +
                " von " + std::to_string(iHeight) + " Zeilen";
      return false;
    }
    // The exact length keeps the index ix - 1 below inside the line. A trailing blank counts as a
    // character and makes the row too long.
    if (sLine.size() != static_cast<std::size_t>(iWidth)) {
      sReason = LineText(oLines.Number()) + std::to_string(sLine.size()) + " statt " +
                std::to_string(iWidth) + " Zeichen";
      return false;
    }
    TAlphaColor* pRow = oMap.Row(iy);
    for (int ix = 1; ix <= iWidth; ++ix) {
      pRow[ix] = IsPassable(sLine[static_cast<std::size_t>(ix - 1)]) ? TAlphaColors::Black
                                                                     : TAlphaColors::White;
    }
  }
  // Blank lines after the last row are accepted; anything else means the height does not match the
  // map.
  while (oLines.Next(sLine)) {
    if (!IsBlank(sLine)) {
      sReason = LineText(oLines.Number()) + "mehr Zeilen als die Höhe " + std::to_string(iHeight);
      return false;
    }
  }
  oCells = std::move(oMap);
  return true;
}

bool ReadScenarios(const std::string& sText, std::vector<TScenario>& arScenarios,
                   std::string& sReason) {
  TLines oLines(sText);
  std::string sLine;
  if (!ReadKeyword(oLines, "version 1", sReason)) {
    return false;
  }
  // Gathered apart, so a bad line leaves arScenarios as it was. A list with no scenarios succeeds
  // and empties it.
  std::vector<TScenario> arRead;
  while (oLines.Next(sLine)) {
    if (IsBlank(sLine)) {
      continue;
    }
    std::istringstream oIn(sLine);
    TScenario o;
    std::string sRest;
    // The chain stops at the first field that is missing or not a number, and sRest catches a
    // tenth one. Since white space ends a field, a map name cannot contain any.
    if (!(oIn >> o.iBucket >> o.sMap >> o.iMapWidth >> o.iMapHeight >> o.iStartX >> o.iStartY >>
          o.iGoalX >> o.iGoalY >> o.dOptimal) ||
        (oIn >> sRest)) {
      sReason = LineText(oLines.Number()) +
                "9 Felder erwartet: Gruppe, Karte, Breite, Höhe, Start x, Start y, Ziel x, Ziel y, "
                "Länge";
      return false;
    }
    // A width or height of 0 or less has no cell inside, so such a map size is refused here
    // without a check of its own.
    const auto Inside = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < o.iMapWidth && y < o.iMapHeight;
    };
    if (!Inside(o.iStartX, o.iStartY) || !Inside(o.iGoalX, o.iGoalY) || o.dOptimal < 0.0) {
      sReason = LineText(oLines.Number()) + "Start oder Ziel liegt nicht auf der Karte";
      return false;
    }
    arRead.push_back(std::move(o));
  }
  arScenarios = std::move(arRead);
  return true;
}

double OctileLength(int iStraight, int iDiagonal) {
  return iStraight + std::sqrt(2.0) * iDiagonal;
}

TScenarioScore ScoreScenario(const TScenario& oScenario,
                             const std::vector<std::pair<int, int>>& arPath) {
  TScenarioScore oScore;
  // The empty test must come first, as front() and back() need an element. The + 1 turns 0-based
  // map positions into the path's 1-based cells.
  if (arPath.empty() ||
      arPath.front() != std::make_pair(oScenario.iStartX + 1, oScenario.iStartY + 1) ||
      arPath.back() != std::make_pair(oScenario.iGoalX + 1, oScenario.iGoalY + 1)) {
    return oScore;
  }
  int iStraight = 0;
  int iDiagonal = 0;
  for (std::size_t i = 1; i < arPath.size(); ++i) {
    const int dx = std::abs(arPath[i].first - arPath[i - 1].first);
    const int dy = std::abs(arPath[i].second - arPath[i - 1].second);
    if (dx > 1 || dy > 1) {
      return oScore;  // no walk over neighbours
    }
    // Each comparison adds 0 or 1. A step that stays on its cell has dx and dy of 0 and counts as
    // neither, so it is allowed and adds no length.
    iDiagonal += dx == 1 && dy == 1;
    iStraight += dx + dy == 1;
  }
  oScore.lSuccess = true;
  oScore.dLength = OctileLength(iStraight, iDiagonal);
  // Three straight and two diagonal moves are about 5.83 long; against an optimal length of 5 that
  // gives about 0.17. An optimal length of 0 gives 0 instead of a division by zero.
  oScore.dSuboptimality =
      oScenario.dOptimal > 0.0 ? oScore.dLength / oScenario.dOptimal - 1.0 : 0.0;
  return oScore;
}
