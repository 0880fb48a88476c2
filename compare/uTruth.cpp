// SPDX-License-Identifier: MIT
#include "uTruth.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "uFileErrorText.h"
#include "uJsonRead.h"

namespace {

// The cell array with its border, as cell coordinates reach: -0.5 to W + 0.5 and H + 0.5.
constexpr double MinCoord = -0.5;
// A truth is a few dozen polylines; anything far larger is no truth file.
constexpr std::uintmax_t MaxFileSize = 16u << 20;

bool TakePoint(const TJsonValue& oPoint, TPointD& rPoint) {
  if (oPoint.enKind != TJsonValue::TKind::Array || oPoint.arItems.size() != 2 ||
      oPoint.arItems[0].enKind != TJsonValue::TKind::Number ||
      oPoint.arItems[1].enKind != TJsonValue::TKind::Number) {
    return false;
  }
  rPoint = {oPoint.arItems[0].dNumber, oPoint.arItems[1].dNumber};
  return true;
}

bool OnCellArray(TPointD p, int iWidth, int iHeight) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= MinCoord && p.x <= iWidth + 0.5 &&
         p.y >= MinCoord && p.y <= iHeight + 0.5;
}

// "40,5": a bound as the German text writes it.
std::string HalfText(int iValue) {
  return std::to_string(iValue) + ",5";
}

// A coordinate with at most three decimals, without trailing zeros.
std::string Number(double d) {
  char arText[32];
  const auto oResult =
      std::to_chars(arText, arText + sizeof arText, std::round(d * 1000.0) / 1000.0);
  return std::string(arText, oResult.ptr);
}

}  // namespace

std::string TruthPathOf(const std::string& sPatternPath) {
  return std::filesystem::path(sPatternPath).replace_extension(".truth.json").string();
}

bool ParseTruth(const std::string& sJson, TTruth& rTruth, std::string& sError, int iWidth,
                int iHeight) {
  TJsonValue oRoot;
  if (!ParseJson(sJson, oRoot, sError)) {
    return false;
  }
  const TJsonValue* pLines = oRoot.Member("polylines");
  if (pLines == nullptr || pLines->enKind != TJsonValue::TKind::Array) {
    sError = "\"polylines\" fehlt oder ist keine Liste";
    return false;
  }
  TTruth oTruth;
  for (std::size_t i = 0; i < pLines->arItems.size(); ++i) {
    const TJsonValue& oLine = pLines->arItems[i];
    const std::string sWhich = "Polylinie " + std::to_string(i + 1);
    if (oLine.enKind != TJsonValue::TKind::Array || oLine.arItems.empty()) {
      sError = sWhich + " ist keine Liste von Punkten";
      return false;
    }
    TPolylineD arPoints;
    for (std::size_t j = 0; j < oLine.arItems.size(); ++j) {
      TPointD oPoint;
      const std::string sPoint = sWhich + ", Punkt " + std::to_string(j + 1);
      if (!TakePoint(oLine.arItems[j], oPoint)) {
        sError = sPoint + " ist kein Paar [x, y] von Zahlen";
        return false;
      }
      if (!OnCellArray(oPoint, iWidth, iHeight)) {
        sError = sPoint + " liegt außerhalb des Rasters (x -0,5 bis " + HalfText(iWidth) +
                 ", y -0,5 bis " + HalfText(iHeight) + ")";
        return false;
      }
      arPoints.push_back(oPoint);
    }
    oTruth.arPolylines.push_back(std::move(arPoints));
  }
  rTruth = std::move(oTruth);
  return true;
}

bool ReadTruthFile(const std::string& sPath, TTruth& rTruth, std::string& sError, int iWidth,
                   int iHeight) {
  std::error_code oError;
  const std::uintmax_t iSize = std::filesystem::file_size(sPath, oError);
  if (!oError && iSize > MaxFileSize) {
    sError = "zu groß für eine Lösungsdatei";
    return false;
  }
  std::ifstream oFile(sPath, std::ios::binary);
  if (!oFile) {
    sError = "Datei kann nicht geöffnet werden: " + FileErrorText(errno);
    return false;
  }
  std::ostringstream oText;
  oText << oFile.rdbuf();
  return ParseTruth(oText.str(), rTruth, sError, iWidth, iHeight);
}

std::string TruthJson(const TTruth& oTruth) {
  std::string sJson = "{\"polylines\": [";
  for (std::size_t i = 0; i < oTruth.arPolylines.size(); ++i) {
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
    sError = sTruth + ": " + sError;
  }
  return true;
}
