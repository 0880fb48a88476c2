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
    return Bad("the value is empty");
  }
  if (sName == "--algorithm") {
    TAlgorithm enAlgorithm = TAlgorithm::LineTrace1;
    if (!ParseAlgorithm(sValue, enAlgorithm)) {
      return Bad(sQuoted + " is none of line1, line2, dfs");
    }
    rOptions.enAlgorithm = enAlgorithm;
  } else if (sName == "--max-line-width") {
    int iWidth = 0;
    if (!ParseInt(sValue, iWidth) || iWidth < 1 || iWidth > TImageLineTrace2::cMaxMaxLineWidth) {
      return Bad(sQuoted + " is no whole number from 1 to " +
                 std::to_string(TImageLineTrace2::cMaxMaxLineWidth));
    }
    rOptions.iMaxLineWidth = iWidth;
  } else if (sName == "--start") {
    std::pair<int, int> oStart;
    rOptions.lStartAll = sValue == "all";
    rOptions.oStart.reset();
    if (!rOptions.lStartAll) {
      if (!ParseStart(sValue, oStart)) {
        return Bad(sQuoted + " is neither a visible cell X,Y (1..40, 1..30) nor all");
      }
      rOptions.oStart = oStart;
    }
  } else if (sName == "--order") {
    TRobotOrder enOrder = TRobotOrder::LeftHand;
    rOptions.lOrderAll = sValue == "all";
    rOptions.enOrder.reset();
    if (!rOptions.lOrderAll) {
      if (!ParseOrder(sValue, enOrder)) {
        return Bad(sQuoted + " is none of left-hand, west-before-south, south-before-east, all");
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
      return Bad(sQuoted + " is no whole number of at least 1");
    }
    rOptions.iJobs = iJobs;
  } else {
    sError = "unknown option " + sName;
    return false;
  }
  return true;
}

// The options that only some algorithms take.
bool CheckAlgorithmOptions(const TCliOptions& rOptions, std::string& sError) {
  if (!rOptions.enAlgorithm) {
    sError = "--algorithm is required (line1, line2 or dfs)";
    return false;
  }
  const TAlgorithm en = *rOptions.enAlgorithm;
  if (rOptions.iMaxLineWidth && en != TAlgorithm::LineTrace2) {
    sError = "--max-line-width belongs to line2 only";
  } else if ((rOptions.oStart || rOptions.lStartAll) && en != TAlgorithm::RobotDFS) {
    sError = "--start belongs to dfs only";
  } else if ((rOptions.enOrder || rOptions.lOrderAll) && en != TAlgorithm::RobotDFS) {
    sError = "--order belongs to dfs only";
  } else if (en == TAlgorithm::RobotDFS && !rOptions.oStart && !rOptions.lStartAll) {
    sError = "dfs needs --start X,Y or --start all";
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
        sError = sArg + " needs a value";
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
    sError = "no pattern given";
    return false;
  }
  return true;
}

std::vector<TRunSetup> RunSetupsOf(const TCliOptions& oOptions,
                                   const TPixelCellStore& oStartCells) {
  TRunSetup oBase;
  oBase.enAlgorithm = oOptions.enAlgorithm.value_or(TAlgorithm::LineTrace1);
  oBase.iMaxLineWidth = oOptions.iMaxLineWidth.value_or(cDefaultMaxLineWidth);
  if (oBase.enAlgorithm != TAlgorithm::RobotDFS) {
    return {oBase};
  }
  std::vector<std::pair<int, int>> arStarts;
  if (oOptions.lStartAll) {
    arStarts = PatternCellsOf(oStartCells);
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
  return "Usage: pixeltrace-cli [OPTIONS] PATTERN...\n"
         "Runs a pixel-tracing algorithm on patterns without a window, with the same algorithms\n"
         "and the same outcome as the window, and writes the results as JSON Lines.\n"
         "\n"
         "PATTERN: a pattern file (.bin), a PBM (P1 or P4), a PNG, BMP or JPEG image, a text\n"
         "board (.txt: 30 lines of 40 characters, '.' empty, '#' pattern cell, digit d a grey of\n"
         "28*d), a folder (its pattern files, sorted by name) or - (a .bin on standard input).\n"
         "Images are scaled to fit 40 x 30 cells; a cell of luminance at most 127 becomes a\n"
         "pattern cell.\n"
         "\n"
         "  --algorithm line1|line2|dfs  the algorithm (required)\n"
         "  --max-line-width N           line2: maximum line width, 1..20 (default 10)\n"
         "  --start X,Y|all              dfs: the start cell, or every pattern cell in turn\n"
         "  --order O                    dfs: left-hand (default), west-before-south,\n"
         "                               south-before-east or all\n"
         "  --json FILE|-                one JSON object per run (default - : standard output)\n"
         "  --steps FILE                 the run's colour changes, one JSON object per line\n"
         "  --board FILE                 the cells after the run as a text board\n"
         "  --png FILE                   the cells after the run as the window paints them\n"
         "  --svg FILE                   the cells and the polylines or robot path as SVG\n"
         "                               (with several runs, --steps, --board, --png and --svg\n"
         "                               name a folder that gets one file per run)\n"
         "  -j, --jobs N                 patterns run in parallel (default: the number of cores)\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 every run ok, 1 some run failed as the window would report it,\n"
         "2 bad usage or an input that cannot be read (one line on standard error each).\n";
}
