// SPDX-License-Identifier: MIT
#include "uTruth.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "uFileErrorText.h"
#include "uTruthJson.h"
#include "uTruthSvg.h"

namespace {

// The cell array with its border, as cell coordinates reach: -0.5 to W + 0.5 and H + 0.5.
constexpr double MinCoord = -0.5;
// A truth is a few dozen polylines; anything far larger is no truth file.
constexpr std::uintmax_t MaxFileSize = 16u << 20;

// "40,5": a bound as the German text writes it.
std::string HalfText(int iValue) {
  return std::to_string(iValue) + ",5";
}

// A coordinate with at most three decimals, without trailing zeros.
std::string Number(double d) {
  // The shortest text that reads back as the same double takes at most 24 characters, so 32 are
  // enough. to_chars writes a '.' whatever the locale, as JSON needs, and no terminating zero, so
  // the string ends at oResult.ptr. 12.34567 is rounded to 12346 / 1000 and gives "12.346".
  char arText[32];
  const auto oResult =
      std::to_chars(arText, arText + sizeof arText, std::round(d * 1000.0) / 1000.0);
  return std::string(arText, oResult.ptr);
}

}  // namespace

bool OnCellArray(TPointD p, int iWidth, int iHeight) {
  // Both bounds belong to the array: at width 40, x = 40.5 passes and 40.501 does not.
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= MinCoord && p.x <= iWidth + 0.5 &&
         p.y >= MinCoord && p.y <= iHeight + 0.5;
}

std::string CellArrayText(int iWidth, int iHeight) {
  return "x -0,5 bis " + HalfText(iWidth) + ", y -0,5 bis " + HalfText(iHeight);
}

std::string TruthJsonPathOf(const std::string& sPatternPath) {
  return std::filesystem::path(sPatternPath).replace_extension(".truth.json").string();
}

std::string TruthPathOf(const std::string& sPatternPath) {
  const std::string sJson = TruthJsonPathOf(sPatternPath);
  const std::string sSvg = std::filesystem::path(sPatternPath).replace_extension(".truth.svg");
  std::error_code oError;
  // With neither file there the JSON name comes back, so a caller still has to check that the file
  // exists. The error_code overloads keep a failed lookup from throwing; it counts as absent.
  return !std::filesystem::exists(sJson, oError) && std::filesystem::exists(sSvg, oError) ? sSvg
                                                                                          : sJson;
}

bool ParseTruth(const std::string& sJson, TTruth& rTruth, std::string& sError, int iWidth,
                int iHeight) {
  return ParseTruthJson(sJson, rTruth, sError, iWidth, iHeight);
}

bool ReadTruthFile(const std::string& sPath, TTruth& rTruth, std::string& sError, int iWidth,
                   int iHeight) {
  std::error_code oError;
  const std::uintmax_t iSize = std::filesystem::file_size(sPath, oError);
  // A failed file_size returns the largest uintmax_t, so iSize counts only without oError;
  // otherwise opening the file decides.
  if (!oError && iSize > MaxFileSize) {
    sError = "zu groß für eine Lösungsdatei";
    return false;
  }
  std::ifstream oFile(sPath, std::ios::binary);
  if (!oFile) {
    sError = "Datei kann nicht geöffnet werden: " + FileErrorText(errno);
    return false;
  }
  std::string sText;
  if (!oError) {
    // Only saves reallocations; the text's length comes from what is read.
    sText.reserve(static_cast<std::size_t>(iSize));
  }
  sText.assign(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
  // Only the last suffix counts, and its case matters: "a.truth.svg" is SVG, "a.truth.SVG" is read
  // as JSON.
  const bool lSvg = std::filesystem::path(sPath).extension() == ".svg";
  return lSvg ? ParseTruthSvg(sText, rTruth, sError, iWidth, iHeight)
              : ParseTruth(sText, rTruth, sError, iWidth, iHeight);
}

std::string TruthJson(const TTruth& oTruth) {
  std::string sJson = "{\"polylines\": [";
  for (std::size_t i = 0; i < oTruth.arPolylines.size(); ++i) {
    // Separators go before each element but the first, so no trailing comma arises, which strict
    // JSON would reject.
    sJson += i == 0 ? "\n  [" : ",\n  [";
    const TPolylineD& rLine = oTruth.arPolylines[i];
    for (std::size_t j = 0; j < rLine.size(); ++j) {
      sJson += (j == 0 ? "[" : ", [") + Number(rLine[j].x) + ", " + Number(rLine[j].y) + "]";
    }
    sJson += "]";
  }
  return sJson + "\n]}\n";
}

bool FindTruth(const std::string& sPatternPath, TTruth& rTruth, std::string& sError, int iWidth,
               int iHeight) {
  // Cleared first, so that false with an empty sError means no sidecar, and true with a text means
  // an unreadable one.
  sError.clear();
  if (sPatternPath.empty() || sPatternPath == "-") {
    return false;
  }
  const std::string sTruth = TruthPathOf(sPatternPath);
  std::error_code oError;
  if (!std::filesystem::exists(sTruth, oError)) {
    return false;
  }
  if (!ReadTruthFile(sTruth, rTruth, sError, iWidth, iHeight)) {
    // ReadTruthFile leaves the file's name out of its reason, so it is added here.
    sError = sTruth + ": " + sError;
  }
  return true;
}
