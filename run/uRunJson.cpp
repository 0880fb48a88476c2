#include "uRunJson.h"

#include <charconv>
#include <cmath>

namespace {

void AppendInt(std::string& rOut, long long iValue) {
  char arBuffer[24];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, iValue);
  rOut.append(arBuffer, oEnd.ptr);
}

// Cell coordinates are whole numbers in practice; any other value is written in its shortest
// exact form.
void AppendNumber(std::string& rOut, float fValue) {
  if (std::isfinite(fValue) && fValue == std::trunc(fValue) && std::fabs(fValue) < 1e15f) {
    AppendInt(rOut, static_cast<long long>(fValue));
    return;
  }
  if (!std::isfinite(fValue)) {
    rOut += "null";
    return;
  }
  char arBuffer[32];
  const auto oEnd = std::to_chars(arBuffer, arBuffer + sizeof arBuffer, fValue);
  rOut.append(arBuffer, oEnd.ptr);
}

void AppendPair(std::string& rOut, int x, int y) {
  rOut += '[';
  AppendInt(rOut, x);
  rOut += ", ";
  AppendInt(rOut, y);
  rOut += ']';
}

const char* DirName(Direction enDir) {
  static constexpr const char* arNames[cDirectionCount] = {"DIR000", "DIR045", "DIR090", "DIR135",
                                                           "DIR180", "DIR225", "DIR270", "DIR315"};
  return arNames[Ord(enDir)];
}

void AppendDirs(std::string& rOut, const std::vector<Direction>& arDirs) {
  rOut += '[';
  for (std::size_t i = 0; i < arDirs.size(); ++i) {
    if (i > 0) {
      rOut += ", ";
    }
    rOut += '"';
    rOut += DirName(arDirs[i]);
    rOut += '"';
  }
  rOut += ']';
}

void AppendPolyline(std::string& rOut, const TRunPolyline& oLine, bool lWithDir90) {
  rOut += "{\"index\": ";
  AppendInt(rOut, oLine.iIndex);
  rOut += ", \"lineWidth\": ";
  AppendInt(rOut, oLine.iLineWidth);
  rOut += ", \"points\": [";
  for (std::size_t i = 0; i < oLine.arPoints.size(); ++i) {
    if (i > 0) {
      rOut += ", ";
    }
    rOut += '[';
    AppendNumber(rOut, oLine.arPoints[i].x);
    rOut += ", ";
    AppendNumber(rOut, oLine.arPoints[i].y);
    rOut += ']';
  }
  rOut += "], \"dirs\": ";
  AppendDirs(rOut, oLine.arDirs);
  if (lWithDir90) {
    rOut += ", \"dirs90\": ";
    AppendDirs(rOut, oLine.arDirs90);
  }
  rOut += '}';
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

// Rows 0..30, each the 41 colours of columns 0..40.
void AppendCells(std::string& rOut, const TPixelCellStore& oCells) {
  rOut += '[';
  for (int iy = 0; iy <= TPixelCellStore::GridHeight; ++iy) {
    if (iy > 0) {
      rOut += ", ";
    }
    rOut += '"';
    for (int ix = 0; ix <= TPixelCellStore::GridWidth; ++ix) {
      if (ix > 0) {
        rOut += ' ';
      }
      AppendHexColor(rOut, oCells.GetPixelColor(ix, iy));
    }
    rOut += '"';
  }
  rOut += ']';
}

}  // namespace

void AppendHexColor(std::string& rOut, TAlphaColor oColor) {
  static constexpr char arDigits[] = "0123456789ABCDEF";
  char arHex[8];
  for (int i = 7; i >= 0; --i) {
    arHex[i] = arDigits[oColor & 0xFu];
    oColor >>= 4;
  }
  rOut.append(arHex, sizeof arHex);
}

void AppendJsonString(std::string& rOut, const std::string& sText) {
  static constexpr char arDigits[] = "0123456789abcdef";
  rOut += '"';
  for (const char c : sText) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      rOut += '\\';
      rOut += c;
    } else if (c == '\n') {
      rOut += "\\n";
    } else if (c == '\t') {
      rOut += "\\t";
    } else if (c == '\r') {
      rOut += "\\r";
    } else if (u < 0x20) {
      rOut += "\\u00";
      rOut += arDigits[u >> 4];
      rOut += arDigits[u & 0xFu];
    } else {
      rOut += c;
    }
  }
  rOut += '"';
}

void AppendRunJson(std::string& rOut, const std::string& sPattern, const TRunSetup& oSetup,
                   const TRunResult& oResult) {
  const bool lRobot = oSetup.enAlgorithm == TAlgorithm::RobotDFS;
  const bool lLine2 = oSetup.enAlgorithm == TAlgorithm::LineTrace2;
  rOut += "{\"pattern\": ";
  AppendJsonString(rOut, sPattern);
  rOut += ", \"algorithm\": \"";
  rOut += AlgorithmName(oSetup.enAlgorithm);
  rOut += "\", \"maxLineWidth\": ";
  if (lLine2) {
    AppendInt(rOut, oSetup.iMaxLineWidth);
  } else {
    rOut += "null";
  }
  rOut += ", \"start\": ";
  if (lRobot) {
    AppendPair(rOut, oSetup.iStartX, oSetup.iStartY);
  } else {
    rOut += "null";
  }
  rOut += ", \"order\": ";
  if (lRobot) {
    rOut += '"';
    rOut += RobotOrderName(oSetup.enOrder);
    rOut += '"';
  } else {
    rOut += "null";
  }
  rOut += ", \"pixelCount\": ";
  AppendInt(rOut, oResult.iPixelCount);
  rOut += oResult.lOk ? ", \"ok\": true" : ", \"ok\": false";
  rOut += ", \"message\": ";
  if (oResult.sMessage.empty()) {
    rOut += "null";
  } else {
    AppendJsonString(rOut, oResult.sMessage);
  }
  rOut += ", \"polylines\": [";
  for (std::size_t i = 0; i < oResult.arPolylines.size(); ++i) {
    if (i > 0) {
      rOut += ", ";
    }
    AppendPolyline(rOut, oResult.arPolylines[i], lLine2);
  }
  rOut += "], \"robot\": ";
  if (oResult.oRobot) {
    AppendRobot(rOut, *oResult.oRobot);
  } else {
    rOut += "null";
  }
  rOut += ", \"cells\": ";
  AppendCells(rOut, oResult.oCells);
  rOut += ", \"steps\": ";
  AppendInt(rOut, static_cast<long long>(oResult.iSteps));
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
