// SPDX-License-Identifier: MIT
#include "uCellRuns.h"

#include <charconv>
#include <unordered_map>
#include <vector>

#include "uRunJson.h"

namespace {

// The colours of the visible cells in the order first met, and each one's number.
class TCellPalette {
 public:
  explicit TCellPalette(const TPixelCellStore& oCells) {
    for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
      const TAlphaColor* pRow = oCells.Row(iy);
      for (int ix = 1; ix <= oCells.GetGridWidth(); ++ix) {
        // Only the first cell of a run is looked up, because the rest of the run has the same
        // colour. The ix == 1 test comes first, so the row's first cell is never compared with
        // pRow[0], which lies outside the visible cells.
        if (ix == 1 || pRow[ix] != pRow[ix - 1]) {
          IndexOf(pRow[ix]);
        }
      }
    }
  }
  std::size_t IndexOf(TAlphaColor oColor) {
    // The size before the push_back is the new colour's number, so m_arColors[number] is that
    // colour. For a known colour emplace changes nothing and the number given earlier is returned.
    const auto [it, lNew] = m_oIndex.emplace(oColor, m_arColors.size());
    if (lNew) {
      m_arColors.push_back(oColor);
    }
    return it->second;
  }
  const std::vector<TAlphaColor>& Colors() const { return m_arColors; }

 private:
  std::vector<TAlphaColor> m_arColors;
  std::unordered_map<TAlphaColor, std::size_t> m_oIndex;
};

void AppendNumber(std::string& rOut, std::size_t iValue) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room and its error code
  // is not looked at.
  char arDigits[24];
  const auto oEnd = std::to_chars(arDigits, arDigits + sizeof arDigits, iValue);
  rOut.append(arDigits, oEnd.ptr);
}

void AppendRow(std::string& rOut, const TAlphaColor* pRow, int iWidth, TCellPalette& rPalette) {
  rOut += '"';
  for (int ix = 1; ix <= iWidth;) {
    // iEnd stops one past the run: for colours A A B and a width of 3 the first run is 1 to 3,
    // written "0*2", the second 3 to 4, written ",1*1".
    int iEnd = ix + 1;
    while (iEnd <= iWidth && pRow[iEnd] == pRow[ix]) {
      ++iEnd;
    }
    if (ix > 1) {
      rOut += ',';
    }
    AppendNumber(rOut, rPalette.IndexOf(pRow[ix]));
    rOut += '*';
    AppendNumber(rOut, static_cast<std::size_t>(iEnd - ix));
    ix = iEnd;
  }
  rOut += '"';
}

}  // namespace

void AppendCellRuns(std::string& rOut, const TPixelCellStore& oCells) {
  // The palette must be complete here, since it is written before the rows. AppendRow then only
  // finds numbers and adds no colour.
  TCellPalette oPalette(oCells);
  rOut += "{\"width\": ";
  AppendNumber(rOut, static_cast<std::size_t>(oCells.GetGridWidth()));
  rOut += ", \"height\": ";
  AppendNumber(rOut, static_cast<std::size_t>(oCells.GetGridHeight()));
  rOut += ", \"palette\": [";
  for (std::size_t i = 0; i < oPalette.Colors().size(); ++i) {
    rOut += i > 0 ? ", \"" : "\"";
    AppendHexColor(rOut, oPalette.Colors()[i]);
    rOut += '"';
  }
  rOut += "], \"rows\": [";
  for (int iy = 1; iy <= oCells.GetGridHeight(); ++iy) {
    if (iy > 1) {
      rOut += ", ";
    }
    AppendRow(rOut, oCells.Row(iy), oCells.GetGridWidth(), oPalette);
  }
  rOut += "]}";
}
