#include "uCliOptions.h"

#include <charconv>

#include "uImageLineTrace2.h"

namespace {

// A whole decimal number and nothing else.
bool ParseInt(const std::string& sText, int& iValue) {
  const char* pEnd = sText.data() + sText.size();
  const auto oResult = std::from_chars(sText.data(), pEnd, iValue);
  return !sText.empty() && oResult.ec == std::errc() && oResult.ptr == pEnd;
}

bool ParseAlgorithm(const std::string& sText, TAlgorithm& enAlgorithm) {
  for (TAlgorithm en : {TAlgorithm::LineTrace1, TAlgorithm::LineTrace2, TAlgorithm::RobotDFS}) {
    if (sText == AlgorithmName(en)) {
      enAlgorithm = en;
      return true;
    }
  }
  return false;
}

bool ParseOrder(const std::string& sText, TRobotOrder& enOrder) {
  for (TRobotOrder en :
       {TRobotOrder::LeftHand, TRobotOrder::WestBeforeSouth, TRobotOrder::SouthBeforeEast}) {
    if (sText == RobotOrderName(en)) {
      enOrder = en;
      return true;
    }
  }
  return false;
}

// "X,Y" naming a visible cell.
bool ParseStart(const std::string& sText, std::pair<int, int>& rStart) {
  const std::size_t iComma = sText.find(',');
  int x = 0;
  int y = 0;
  if (iComma == std::string::npos || !ParseInt(sText.substr(0, iComma), x) ||
      !ParseInt(sText.substr(iComma + 1), y)) {
    return false;
  }
  if (x < 1 || x > TPixelCellStore::GridWidth || y < 1 || y > TPixelCellStore::GridHeight) {
    return false;
  }
  rStart = {x, y};
  return true;
}

// Takes one option with its value; false with sError when the option or its value is bad.
bool TakeOption(const std::string& sName, const std::string& sValue, TCliOptions& rOptions,
                std::string& sError) {
  const auto Bad = [&](const std::string& sWhat) {
    sError = sName + ": " + sWhat;
    return false;
  };
  const std::string sQuoted = "'" + sValue + "'";
  if (sValue.empty()) {
    return Bad("der Wert ist leer");
  }
  if (sName == "--algorithm") {
    TAlgorithm enAlgorithm = TAlgorithm::LineTrace1;
    if (!ParseAlgorithm(sValue, enAlgorithm)) {
      return Bad(sQuoted + " ist keiner der Werte line1, line2, dfs");
    }
    rOptions.enAlgorithm = enAlgorithm;
  } else if (sName == "--max-line-width") {
    int iWidth = 0;
    if (!ParseInt(sValue, iWidth) || iWidth < 1 || iWidth > TImageLineTrace2::cMaxMaxLineWidth) {
      return Bad(sQuoted + " ist keine ganze Zahl von 1 bis " +
                 std::to_string(TImageLineTrace2::cMaxMaxLineWidth));
    }
    rOptions.iMaxLineWidth = iWidth;
  } else if (sName == "--start") {
    std::pair<int, int> oStart;
    rOptions.lStartAll = sValue == "all";
    rOptions.oStart.reset();
    if (!rOptions.lStartAll) {
      if (!ParseStart(sValue, oStart)) {
        return Bad(sQuoted + " ist weder eine sichtbare Zelle X,Y (1..40, 1..30) noch all");
      }
      rOptions.oStart = oStart;
    }
  } else if (sName == "--order") {
    TRobotOrder enOrder = TRobotOrder::LeftHand;
    rOptions.lOrderAll = sValue == "all";
    rOptions.enOrder.reset();
    if (!rOptions.lOrderAll) {
      if (!ParseOrder(sValue, enOrder)) {
        return Bad(sQuoted +
                   " ist keiner der Werte left-hand, west-before-south, south-before-east, all");
      }
      rOptions.enOrder = enOrder;
    }
  } else if (sName == "--json") {
    rOptions.sJson = sValue;
  } else if (sName == "--steps") {
    rOptions.sSteps = sValue;
  } else if (sName == "--board") {
    rOptions.sBoard = sValue;
  } else if (sName == "--png") {
    rOptions.sPng = sValue;
  } else if (sName == "--svg") {
    rOptions.sSvg = sValue;
  } else if (sName == "-j" || sName == "--jobs") {
    int iJobs = 0;
    if (!ParseInt(sValue, iJobs) || iJobs < 1) {
      return Bad(sQuoted + " ist keine ganze Zahl ab 1");
    }
    rOptions.iJobs = iJobs;
  } else {
    sError = "unbekannte Option " + sName;
    return false;
  }
  return true;
}

// The options that only some algorithms take.
bool CheckAlgorithmOptions(const TCliOptions& rOptions, std::string& sError) {
  if (!rOptions.enAlgorithm) {
    sError = "--algorithm fehlt (line1, line2 oder dfs)";
    return false;
  }
  const TAlgorithm en = *rOptions.enAlgorithm;
  if (rOptions.iMaxLineWidth && en != TAlgorithm::LineTrace2) {
    sError = "--max-line-width gilt nur für line2";
  } else if ((rOptions.oStart || rOptions.lStartAll) && en != TAlgorithm::RobotDFS) {
    sError = "--start gilt nur für dfs";
  } else if ((rOptions.enOrder || rOptions.lOrderAll) && en != TAlgorithm::RobotDFS) {
    sError = "--order gilt nur für dfs";
  } else if (en == TAlgorithm::RobotDFS && !rOptions.oStart && !rOptions.lStartAll) {
    sError = "dfs braucht --start X,Y oder --start all";
  }
  return sError.empty();
}

bool IsOption(const std::string& sArg) {
  return sArg.size() > 1 && sArg[0] == '-';
}

}  // namespace

bool ParseCliOptions(const std::vector<std::string>& arArgs, TCliOptions& rOptions,
                     std::string& sError) {
  bool lOptionsEnded = false;
  for (std::size_t i = 0; i < arArgs.size(); ++i) {
    const std::string& sArg = arArgs[i];
    if (lOptionsEnded || !IsOption(sArg)) {
      rOptions.arPatterns.push_back(sArg);
    } else if (sArg == "--") {
      lOptionsEnded = true;
    } else if (sArg == "--help" || sArg == "-h") {
      rOptions.lHelp = true;
    } else if (sArg == "--version") {
      rOptions.lVersion = true;
    } else if (sArg.compare(0, 2, "-j") == 0 && sArg.size() > 2) {
      if (!TakeOption("-j", sArg.substr(2), rOptions, sError)) {
        return false;
      }
    } else {
      std::string sName = sArg;
      std::string sValue;
      const std::size_t iEquals = sArg.find('=');
      if (sArg.compare(0, 2, "--") == 0 && iEquals != std::string::npos) {
        sName = sArg.substr(0, iEquals);
        sValue = sArg.substr(iEquals + 1);
      } else if (i + 1 < arArgs.size()) {
        sValue = arArgs[++i];
      } else {
        sError = sArg + " braucht einen Wert";
        return false;
      }
      if (!TakeOption(sName, sValue, rOptions, sError)) {
        return false;
      }
    }
  }
  if (rOptions.lHelp || rOptions.lVersion) {
    return true;
  }
  if (!CheckAlgorithmOptions(rOptions, sError)) {
    return false;
  }
  if (rOptions.arPatterns.empty()) {
    sError = "kein Pixelmuster angegeben";
    return false;
  }
  return true;
}

std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions, const TPixelCellStore& oPattern) {
  TRunSetup oBase;
  oBase.enAlgorithm = oOptions.enAlgorithm.value_or(TAlgorithm::LineTrace1);
  oBase.iMaxLineWidth = oOptions.iMaxLineWidth.value_or(cDefaultMaxLineWidth);
  if (oBase.enAlgorithm != TAlgorithm::RobotDFS) {
    return {oBase};
  }
  std::vector<std::pair<int, int>> arStarts;
  if (oOptions.lStartAll) {
    arStarts = PatternCellsOf(oPattern);
  } else if (oOptions.oStart) {
    arStarts.push_back(*oOptions.oStart);
  }
  std::vector<TRobotOrder> arOrders;
  if (oOptions.lOrderAll) {
    arOrders = {TRobotOrder::LeftHand, TRobotOrder::WestBeforeSouth, TRobotOrder::SouthBeforeEast};
  } else {
    arOrders = {oOptions.enOrder.value_or(TRobotOrder::LeftHand)};
  }
  std::vector<TRunSetup> arSetups;
  for (const auto& [x, y] : arStarts) {
    for (TRobotOrder enOrder : arOrders) {
      TRunSetup oSetup = oBase;
      oSetup.iStartX = x;
      oSetup.iStartY = y;
      oSetup.enOrder = enOrder;
      arSetups.push_back(oSetup);
    }
  }
  return arSetups;
}

const char* CliHelpText() {
  return "Aufruf: pixeltrace-cli [OPTIONEN] MUSTER...\n"
         "Führt einen Pixel-Tracing-Algorithmus ohne Fenster auf Pixelmustern aus, mit denselben\n"
         "Algorithmen und demselben Ergebnis wie das Fenster, und schreibt die Ergebnisse als\n"
         "JSON Lines.\n"
         "\n"
         "MUSTER: eine Pixelmusterdatei (.bin), eine PBM (P1 oder P4), ein PNG-, BMP- oder\n"
         "JPEG-Bild, ein Textbrett (.txt: 30 Zeilen zu 40 Zeichen, '.' leer, '#' Musterzelle,\n"
         "Ziffer d ein Grau von 28*d), ein Ordner (seine Musterdateien, nach Namen sortiert) oder\n"
         "- (eine .bin auf der Standardeingabe). Bilder werden auf 40 x 30 Zellen eingepasst; "
         "eine\n"
         "Zelle mit einer Helligkeit von höchstens 127 wird Musterzelle. Größe: eine PBM bis\n"
         "16384 x 16384 Pixel, ein Bild bis 16 Millionen Pixel (mit 16 Bit je Farbe 8 Millionen,\n"
         "progressives JPEG 5 Millionen); größere werden abgewiesen.\n"
         "\n"
         "  --algorithm line1|line2|dfs  der Algorithmus (Pflicht)\n"
         "  --max-line-width N           line2: maximale Liniendicke, 1..20 (Vorgabe 10)\n"
         "  --start X,Y|all              dfs: die Startzelle, oder jede Musterzelle der Reihe "
         "nach\n"
         "  --order O                    dfs: left-hand (Vorgabe), west-before-south,\n"
         "                               south-before-east oder all\n"
         "  --json DATEI|-               ein JSON-Objekt je Lauf (Vorgabe - : Standardausgabe)\n"
         "  --steps DATEI                die Farbänderungen des Laufs, ein JSON-Objekt je Zeile\n"
         "  --board DATEI                die Zellen nach dem Lauf als Textbrett\n"
         "  --png DATEI                  die Zellen nach dem Lauf, wie das Fenster sie zeichnet\n"
         "  --svg DATEI                  die Zellen und die Polylinien oder der Roboterweg als "
         "SVG\n"
         "                               (bei mehreren Läufen nennen --steps, --board, --png und\n"
         "                               --svg einen Ordner, der je Lauf eine Datei erhält)\n"
         "  -j, --jobs N                 parallel ausgeführte Muster (Vorgabe: Zahl der Kerne)\n"
         "  --help, --version\n"
         "\n"
         "Rückgabewert: 0 jeder Lauf ok, 1 ein Lauf schlug fehl, wie das Fenster es meldet,\n"
         "2 falscher Aufruf oder eine nicht lesbare Eingabe (je eine Zeile auf der\n"
         "Standardfehlerausgabe).\n";
}
