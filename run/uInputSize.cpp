// SPDX-License-Identifier: MIT
#include "uInputSize.h"

#include <cctype>

namespace {

// A side 1..MaxSide written in decimal digits alone; -1 for anything else.
int ParseSide(const std::string& sText) {
  // Five digits at most keep the value at 99999 or below, so iValue cannot overflow; leading zeros
  // count, so "00040" gives 40 but "000040" is refused.
  if (sText.empty() || sText.size() > 5) {
    return -1;
  }
  int iValue = 0;
  for (const char c : sText) {
    // The cast matters: isdigit is undefined for a negative char, such as a byte of an umlaut.
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      return -1;
    }
    iValue = iValue * 10 + (c - '0');
  }
  return iValue >= 1 && iValue <= TPixelCellStore::MaxSide ? iValue : -1;
}

}  // namespace

bool ParseInputSize(const std::string& sText, TInputSize& rSize, std::string& sReason) {
  if (sText == "native") {
    rSize = TInputSize{true};
    return true;
  }
  // Only the first cross splits: "40x30x2" leaves "30x2" as the height, which ParseSide refuses,
  // as it does the empty width of "x30".
  const std::size_t iCross = sText.find_first_of("xX");
  const int iWidth = iCross == std::string::npos ? -1 : ParseSide(sText.substr(0, iCross));
  const int iHeight = iCross == std::string::npos ? -1 : ParseSide(sText.substr(iCross + 1));
  if (iWidth < 0 || iHeight < 0) {
    const std::string sMax = std::to_string(TPixelCellStore::MaxSide);
    sReason = "'" + sText + "' ist weder native noch eine Größe BxH (je 1.." + sMax + ")";
    return false;
  }
  rSize = TInputSize{false, iWidth, iHeight};
  return true;
}
