// SPDX-License-Identifier: MIT
#include "uRunJson.h"

#include "uCellRuns.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uCellRuns.h"

namespace {

// Writing a run's line goes through a pointer into storage sized for the worst case and trimmed
// afterwards: a line of a busy pattern holds thousands of small items, and growing the string
// item by item would cost more than formatting them.

// The most characters one number takes: a float in shortest form, or a 64-bit integer.
constexpr std::size_t MaxNumberChars = 24;

char* Put(char* p, const char* sText) {
  while (*sText != '\0') {
    *p++ = *sText++;
  }
  return p;
}

// The numbers 0..99 as two characters each; a number below 10 takes the second only.
struct TSmallNumbers {
  char arDigits[100][2];
  constexpr TSmallNumbers() : arDigits() {
    for (int i = 0; i < 100; ++i) {
      arDigits[i][0] = static_cast<char>('0' + i / 10);
      arDigits[i][1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr TSmallNumbers SmallNumbers;

// Cell coordinates, counts and widths are mostly below 100: those take a look-up.
char* PutInt(char* p, long long iValue) {
  if (iValue >= 0 && iValue < 100) {
    const char* pDigits = SmallNumbers.arDigits[iValue];
    if (iValue >= 10) {
      *p++ = pDigits[0];
    }
    *p++ = pDigits[1];
    return p;
  }
  return std::to_chars(p, p + MaxNumberChars, iValue).ptr;
}

// Cell coordinates are whole numbers in practice; any other value is written in its shortest
// exact form.
char* PutNumber(char* p, float fValue) {
  if (!std::isfinite(fValue)) {
    return Put(p, "null");
  }
  if (fValue >= 0.0f && fValue < 100.0f && fValue == static_cast<float>(static_cast<int>(fValue))) {
    return PutInt(p, static_cast<int>(fValue));
  }
  if (fValue == std::trunc(fValue) && std::fabs(fValue) < 1e15f) {
    return PutInt(p, static_cast<long long>(fValue));
  }
  return std::to_chars(p, p + MaxNumberChars, fValue).ptr;
}

// Makes room for iMost more characters and returns where they go; Trim gives back what was not
// written.
char* Reserve(std::string& rOut, std::size_t iMost) {
  const std::size_t iSize = rOut.size();
  rOut.resize(iSize + iMost);
  return rOut.data() + iSize;
}
void Trim(std::string& rOut, const char* pEnd) {
  rOut.resize(static_cast<std::size_t>(pEnd - rOut.data()));
}

void AppendInt(std::string& rOut, long long iValue) {
  Trim(rOut, PutInt(Reserve(rOut, MaxNumberChars), iValue));
}

void AppendPair(std::string& rOut, int x, int y) {
  char* p = Reserve(rOut, 2 * MaxNumberChars + 4);
  *p++ = '[';
  p = PutInt(p, x);
  p = Put(p, ", ");
  p = PutInt(p, y);
  *p++ = ']';
  Trim(rOut, p);
}

// Each direction's name in quotes, 8 characters.
constexpr char DirNames[cDirectionCount][9] = {"\"DIR000\"", "\"DIR045\"", "\"DIR090\"",
                                               "\"DIR135\"", "\"DIR180\"", "\"DIR225\"",
                                               "\"DIR270\"", "\"DIR315\""};
constexpr std::size_t DirChars = 10;  // a quoted name and its separator

char* PutDirs(char* p, const Direction* pDirs, std::size_t iCount) {
  *p++ = '[';
  for (std::size_t i = 0; i < iCount; ++i) {
    if (i > 0) {
      *p++ = ',';
      *p++ = ' ';
    }
    std::memcpy(p, DirNames[Ord(pDirs[i])], 8);
    p += 8;
  }
  *p++ = ']';
  return p;
}

constexpr std::size_t PolylineChars = 128;  // a polyline's text without its points
constexpr std::size_t PointChars = 2 * MaxNumberChars + 6 + 2 * DirChars;

char* PutPolyline(char* p, const TRunResult& oResult, const TRunPolyline& oLine, bool lWithDir90) {
  const std::size_t iFirst = oLine.iFirstPoint;
  const std::size_t n = oLine.iPointCount;
  p = Put(p, "{\"index\": ");
  p = PutInt(p, oLine.iIndex);
  p = Put(p, ", \"lineWidth\": ");
  p = PutInt(p, oLine.iLineWidth);
  p = Put(p, ", \"points\": [");
  for (std::size_t i = iFirst; i < iFirst + n; ++i) {
    p = Put(p, i > iFirst ? ", [" : "[");
    p = PutNumber(p, oResult.arPoints[i].x);
    p = Put(p, ", ");
    p = PutNumber(p, oResult.arPoints[i].y);
    *p++ = ']';
  }
  p = Put(p, "], \"dirs\": ");
  p = PutDirs(p, oResult.arDirs.data() + iFirst, n);
  if (lWithDir90) {
    p = Put(p, ", \"dirs90\": ");
    p = PutDirs(p, oResult.arDirs90.data() + iFirst, n);
  }
  *p++ = '}';
  return p;
}

// The most characters a polyline takes.
std::size_t PolylineBound(const TRunPolyline& oLine) {
  return PolylineChars + 2 + oLine.iPointCount * PointChars;
}

// The polylines a few kilobytes at a time: a busy pattern has hundreds of them with a few points
// each, too many to make room for one by one, and room for all at their worst case would be
// twice the line, all of it touched.
void AppendPolylines(std::string& rOut, const TRunResult& oResult, bool lWithDir90) {
  constexpr std::size_t ChunkChars = 4096;
  const std::vector<TRunPolyline>& arLines = oResult.arPolylines;
  rOut += '[';
  for (std::size_t i = 0; i < arLines.size();) {
    std::size_t iEnd = i + 1;
    std::size_t iChars = PolylineBound(arLines[i]);
    while (iEnd < arLines.size() && iChars + PolylineBound(arLines[iEnd]) <= ChunkChars) {
      iChars += PolylineBound(arLines[iEnd++]);
    }
    char* p = Reserve(rOut, iChars);
    for (; i < iEnd; ++i) {
      if (i > 0) {
        *p++ = ',';
        *p++ = ' ';
      }
      p = PutPolyline(p, oResult, arLines[i], lWithDir90);
    }
    Trim(rOut, p);
  }
  rOut += ']';
}

void AppendRobot(std::string& rOut, const TRunRobot& oRobot) {
  rOut += "{\"path\": [";
  for (std::size_t i = 0; i < oRobot.arPath.size(); ++i) {
    if (i > 0) {
      rOut += ", ";
    }
    AppendPair(rOut, oRobot.arPath[i].first, oRobot.arPath[i].second);
  }
  rOut += "], \"moves\": ";
  AppendInt(rOut, oRobot.iMoves);
  rOut += ", \"end\": ";
  AppendPair(rOut, oRobot.iEndX, oRobot.iEndY);
  rOut += ", \"maxStackDepth\": ";
  AppendInt(rOut, oRobot.iMaxStackDepth);
  rOut += '}';
}

// Two upper-case hex digits for each byte value.
struct THexTable {
  char arDigits[256][2];
  constexpr THexTable() : arDigits() {
    constexpr char arHex[] = "0123456789ABCDEF";
    for (int i = 0; i < 256; ++i) {
      arDigits[i][0] = arHex[i >> 4];
      arDigits[i][1] = arHex[i & 0xF];
    }
  }
};
constexpr THexTable HexTable;

char* WriteHexColor(char* p, TAlphaColor oColor) {
  std::memcpy(p, HexTable.arDigits[oColor >> 24], 2);
  std::memcpy(p + 2, HexTable.arDigits[(oColor >> 16) & 0xFFu], 2);
  std::memcpy(p + 4, HexTable.arDigits[(oColor >> 8) & 0xFFu], 2);
  std::memcpy(p + 6, HexTable.arDigits[oColor & 0xFFu], 2);
  return p + 8;
}

// The cells of rows iFirst..H, each row one string of the colours of columns iFirst..W without
// separators. The cells are most of a run's line, so they are written straight into the string's
// storage.
void AppendCells(std::string& rOut, const TPixelCellStore& oCells, int iFirst) {
  const int iColumns = oCells.GetGridWidth() + 1 - iFirst;
  const int iRows = oCells.GetGridHeight() + 1 - iFirst;
  const std::size_t iRowChars = 2 + static_cast<std::size_t>(iColumns) * 8;  // quotes, colours
  const std::size_t iChars = 2 + static_cast<std::size_t>(iRows) * (iRowChars + 2);
  char* p = Reserve(rOut, iChars);
  *p++ = '[';
  for (int iy = iFirst; iy <= oCells.GetGridHeight(); ++iy) {
    if (iy > iFirst) {
      *p++ = ',';
      *p++ = ' ';
    }
    *p++ = '"';
    const TAlphaColor* pRow = oCells.Row(iy);
    for (int ix = iFirst; ix <= oCells.GetGridWidth(); ++ix) {
      p = WriteHexColor(p, pRow[ix]);
    }
    *p++ = '"';
  }
  *p++ = ']';
  Trim(rOut, p);
}

}  // namespace

void AppendHexColor(std::string& rOut, TAlphaColor oColor) {
  char arHex[8];
  WriteHexColor(arHex, oColor);
  rOut.append(arHex, sizeof arHex);
}

namespace {

// The length of the valid UTF-8 sequence at p (1 to 4 bytes, shortest form, no surrogates, at
// most U+10FFFF), 0 when none starts there; pEnd ends the text.
std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* pEnd) {
  const std::size_t iLeft = static_cast<std::size_t>(pEnd - p);
  const auto Continues = [&](std::size_t i) { return i < iLeft && (p[i] & 0xC0u) == 0x80u; };
  if (p[0] < 0x80u) {
    return 1;
  }
  if (p[0] >= 0xC2u && p[0] <= 0xDFu) {
    return Continues(1) ? 2 : 0;
  }
  if (p[0] >= 0xE0u && p[0] <= 0xEFu) {
    // E0 needs A0..BF next (no overlong form), ED 80..9F (no surrogates).
    const bool lSecond =
        iLeft > 1 && (p[0] != 0xE0u || p[1] >= 0xA0u) && (p[0] != 0xEDu || p[1] <= 0x9Fu);
    return lSecond && Continues(1) && Continues(2) ? 3 : 0;
  }
  if (p[0] >= 0xF0u && p[0] <= 0xF4u) {
    // F0 needs 90..BF next (no overlong form), F4 80..8F (at most U+10FFFF).
    const bool lSecond =
        iLeft > 1 && (p[0] != 0xF0u || p[1] >= 0x90u) && (p[0] != 0xF4u || p[1] <= 0x8Fu);
    return lSecond && Continues(1) && Continues(2) && Continues(3) ? 4 : 0;
  }
  return 0;
}

void AppendUnicodeEscape(std::string& rOut, unsigned char u) {
  static constexpr char arDigits[] = "0123456789abcdef";
  rOut += "\\u00";
  rOut += arDigits[u >> 4];
  rOut += arDigits[u & 0xFu];
}

}  // namespace

void AppendJsonString(std::string& rOut, const std::string& sText) {
  rOut += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(sText.data());
  const auto* pEnd = p + sText.size();
  while (p < pEnd) {
    const unsigned char u = *p;
    if (u == '"' || u == '\\') {
      rOut += '\\';
      rOut += static_cast<char>(u);
    } else if (u == '\n') {
      rOut += "\\n";
    } else if (u == '\t') {
      rOut += "\\t";
    } else if (u == '\r') {
      rOut += "\\r";
    } else if (u < 0x20u) {
      AppendUnicodeEscape(rOut, u);
    } else if (const std::size_t n = Utf8SequenceLength(p, pEnd); n > 0) {
      rOut.append(reinterpret_cast<const char*>(p), n);
      p += n;
      continue;
    } else {
      AppendUnicodeEscape(rOut, u);  // not UTF-8: the byte as a Latin-1 character
    }
    ++p;
  }
  rOut += '"';
}

namespace {

// The start cell of an algorithm that waits for one, else null: every line has the key, whatever
// the other algorithms need.
void AppendStart(std::string& rOut, const TRunSetup& oSetup) {
  if (oSetup.pAlgorithm->lNeedsStartCell) {
    AppendPair(rOut, oSetup.oStart.ix, oSetup.oStart.iy);
  } else {
    rOut += "null";
  }
}

// The run's own options as one object in the order its algorithm declares them, each by its JSON
// name with its number or its choice's key; {} without options. Other algorithms' options have
// no place here, so adding an algorithm or loading a plug-in leaves every other line as it was.
void AppendOptions(std::string& rOut, const TRunSetup& oSetup) {
  const std::vector<TOptionSpec>& arOptions = oSetup.pAlgorithm->arOptions;
  rOut += '{';
  for (std::size_t i = 0; i < arOptions.size() && i < oSetup.arOptions.size(); ++i) {
    const TOptionSpec& rOption = arOptions[i];
    if (i > 0) {
      rOut += ", ";
    }
    AppendJsonString(rOut, rOption.JsonKey());  // a plug-in's key may hold any character
    rOut += ": ";
    if (rOption.enKind == TOptionSpec::TKind::Choice) {
      AppendJsonString(rOut, rOption.ValueText(oSetup.arOptions[i]));
    } else {
      AppendInt(rOut, oSetup.arOptions[i]);
    }
  }
  rOut += '}';
}

void AppendFigures(std::string& rOut, const TAlgorithmInfo& oAlgorithm,
                   const std::vector<int>& arValues) {
  rOut += '{';
  for (std::size_t i = 0; i < oAlgorithm.arFigures.size() && i < arValues.size(); ++i) {
    const TFigureSpec& rFigure = oAlgorithm.arFigures[i];
    if (i > 0) {
      rOut += ", ";
    }
    AppendJsonString(rOut, rFigure.sKey);
    rOut += ": ";
    if (rFigure.enKind == TFigureSpec::TKind::Cell) {
      const TCell oCell = UnpackCell(arValues[i]);
      AppendPair(rOut, oCell.ix, oCell.iy);
    } else {
      AppendInt(rOut, arValues[i]);
    }
  }
  rOut += '}';
}

void AppendOutputErrors(std::string& rOut, const std::vector<TOutputError>& arErrors) {
  rOut += '[';
  for (std::size_t i = 0; i < arErrors.size(); ++i) {
    rOut += i > 0 ? ", {\"output\": " : "{\"output\": ";
    AppendJsonString(rOut, arErrors[i].sOutput);
    rOut += ", \"file\": ";
    AppendJsonString(rOut, arErrors[i].sFile);
    rOut += ", \"message\": ";
    AppendJsonString(rOut, arErrors[i].sMessage);
    rOut += '}';
  }
  rOut += ']';
}

// A number with the digits a double needs to be read back closely.
void AppendReal(std::string& rOut, double dValue) {
  char sNumber[32];
  std::snprintf(sNumber, sizeof sNumber, "%.10g", dValue);
  rOut += sNumber;
}

// The scenario a run played and its score.
void AppendScenario(std::string& rOut, const TRunSetup& oSetup, const TRunResult& oResult) {
  const TScenario& rScenario = *oSetup.oScenario;
  const TScenarioScore oScore = ScoreScenario(
      rScenario, oResult.oRobot ? oResult.oRobot->arPath : std::vector<std::pair<int, int>>());
  rOut += "{\"bucket\": ";
  AppendInt(rOut, rScenario.iBucket);
  rOut += ", \"map\": ";
  AppendJsonString(rOut, rScenario.sMap);
  rOut += ", \"goal\": ";
  AppendPair(rOut, rScenario.iGoalX + 1, rScenario.iGoalY + 1);
  rOut += ", \"optimal\": ";
  AppendReal(rOut, rScenario.dOptimal);
  rOut += oScore.lSuccess ? ", \"success\": true, \"length\": "
                          : ", \"success\": false, \"length\": null";
  if (oScore.lSuccess) {
    AppendReal(rOut, oScore.dLength);
  }
  rOut += ", \"suboptimality\": ";
  if (oScore.lSuccess) {
    AppendReal(rOut, oScore.dSuboptimality);
  } else {
    rOut += "null";
  }
  rOut += '}';
}

}  // namespace

void AppendOptionsJson(std::string& rOut, const TRunSetup& oSetup) {
  AppendOptions(rOut, oSetup);
}

void AppendFailedInputJson(std::string& rOut, const std::string& sPattern,
                           const std::string& sError) {
  rOut += "{\"pattern\": ";
  AppendJsonString(rOut, sPattern);
  rOut += ", \"ok\": false, \"error\": ";
  AppendJsonString(rOut, sError);
  rOut += "}\n";
}

void AppendRunJson(std::string& rOut, const std::string& sPattern, const TRunSetup& oSetup,
                   const TRunResult& oResult, TRunCells enCells,
                   const std::vector<TOutputError>& arOutputErrors) {
  rOut += "{\"pattern\": ";
  AppendJsonString(rOut, sPattern);
  rOut += ", \"algorithm\": \"";
  rOut += oSetup.pAlgorithm->sKey;
  rOut += "\", \"start\": ";
  AppendStart(rOut, oSetup);
  rOut += ", \"options\": ";
  AppendOptions(rOut, oSetup);
  rOut += ", \"pixelCount\": ";
  AppendInt(rOut, oResult.iPixelCount);
  rOut += oResult.lOk ? ", \"ok\": true" : ", \"ok\": false";
  rOut += ", \"message\": ";
  if (oResult.sMessage.empty()) {
    rOut += "null";
  } else {
    AppendJsonString(rOut, oResult.sMessage);
  }
  rOut += ", \"polylines\": ";
  AppendPolylines(rOut, oResult, oSetup.pAlgorithm->HasSideDirections());
  rOut += ", \"robot\": ";
  if (oResult.oRobot) {
    AppendRobot(rOut, *oResult.oRobot);
  } else {
    rOut += "null";
  }
  rOut += ", \"cells\": ";
  if (enCells == TRunCells::Auto) {
    const bool lSmall = oResult.oCells.GetGridWidth() <= TPixelCellStore::DefaultWidth &&
                        oResult.oCells.GetGridHeight() <= TPixelCellStore::DefaultHeight;
    enCells = lSmall ? TRunCells::Visible : TRunCells::Runs;
  }
  if (enCells == TRunCells::None) {
    rOut += "null";
  } else if (enCells == TRunCells::Runs) {
    AppendCellRuns(rOut, oResult.oCells);
  } else {
    AppendCells(rOut, oResult.oCells, enCells == TRunCells::All ? 0 : 1);
  }
  rOut += ", \"steps\": ";
  AppendInt(rOut, static_cast<long long>(oResult.iSteps));
  rOut += ", \"figures\": ";
  AppendFigures(rOut, *oSetup.pAlgorithm, oResult.arFigures);
  if (oSetup.oScenario) {
    rOut += ", \"scenario\": ";
    AppendScenario(rOut, oSetup, oResult);
  }
  if (!arOutputErrors.empty()) {
    rOut += ", \"outputErrors\": ";
    AppendOutputErrors(rOut, arOutputErrors);
  }
  rOut += "}\n";
}

void AppendStepsJson(std::string& rOut, const TStepRecord& oRecord) {
  for (std::size_t k = 0; k < oRecord.Size(); ++k) {
    const TCellChange oChange = oRecord.At(k);
    rOut += "{\"i\": ";
    AppendInt(rOut, static_cast<long long>(k));
    rOut += ", \"x\": ";
    AppendInt(rOut, oChange.ix);
    rOut += ", \"y\": ";
    AppendInt(rOut, oChange.iy);
    rOut += ", \"from\": \"";
    AppendHexColor(rOut, oChange.oFrom);
    rOut += "\", \"to\": \"";
    AppendHexColor(rOut, oChange.oTo);
    rOut += "\"}\n";
  }
}
