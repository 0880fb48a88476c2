#include "uCliOptions.h"

#include "uImageLineTrace2.h"

namespace {

bool ParseInt(const QString& sText, int& iValue) {
  bool lOk = false;
  iValue = sText.toInt(&lOk);
  return lOk;
}

bool ParseAlgorithm(const QString& sText, TRunSetup& rSetup) {
  for (TAlgorithm en : {TAlgorithm::LineTrace1, TAlgorithm::LineTrace2, TAlgorithm::RobotDFS}) {
    if (sText == QLatin1String(AlgorithmName(en))) {
      rSetup.enAlgorithm = en;
      return true;
    }
  }
  return false;
}

bool ParseOrder(const QString& sText, TRobotOrder& enOrder) {
  for (TRobotOrder en :
       {TRobotOrder::LeftHand, TRobotOrder::WestBeforeSouth, TRobotOrder::SouthBeforeEast}) {
    if (sText == QLatin1String(RobotOrderName(en))) {
      enOrder = en;
      return true;
    }
  }
  return false;
}

// "X,Y" with a visible cell.
bool ParseStart(const QString& sText, std::pair<int, int>& rStart) {
  const QStringList arParts = sText.split(QLatin1Char(','));
  int x = 0;
  int y = 0;
  if (arParts.size() != 2 || !ParseInt(arParts[0].trimmed(), x) ||
      !ParseInt(arParts[1].trimmed(), y)) {
    return false;
  }
  if (x < 1 || x > TPixelCellStore::GridWidth || y < 1 || y > TPixelCellStore::GridHeight) {
    return false;
  }
  rStart = {x, y};
  return true;
}

// Takes one option with its value; false with sError when the option or its value is bad.
bool TakeOption(const QString& sName, const QString& sValue, TCliOptions& rOptions,
                QString& sError) {
  const auto Bad = [&](const QString& sWhat) {
    sError = QStringLiteral("%1: %2").arg(sName, sWhat);
    return false;
  };
  if (sName == QLatin1String("--algorithm")) {
    TRunSetup oSetup;
    if (!ParseAlgorithm(sValue, oSetup)) {
      return Bad(QStringLiteral("'%1' is none of line1, line2, dfs").arg(sValue));
    }
    rOptions.enAlgorithm = oSetup.enAlgorithm;
  } else if (sName == QLatin1String("--max-line-width")) {
    int iWidth = 0;
    if (!ParseInt(sValue, iWidth) || iWidth < 1 || iWidth > TImageLineTrace2::cMaxMaxLineWidth) {
      return Bad(QStringLiteral("'%1' is no whole number from 1 to %2")
                     .arg(sValue)
                     .arg(TImageLineTrace2::cMaxMaxLineWidth));
    }
    rOptions.iMaxLineWidth = iWidth;
  } else if (sName == QLatin1String("--start")) {
    std::pair<int, int> oStart;
    if (sValue == QLatin1String("all")) {
      rOptions.lStartAll = true;
      rOptions.oStart.reset();
    } else if (ParseStart(sValue, oStart)) {
      rOptions.oStart = oStart;
      rOptions.lStartAll = false;
    } else {
      return Bad(
          QStringLiteral("'%1' is neither a visible cell X,Y (1..40, 1..30) nor all").arg(sValue));
    }
  } else if (sName == QLatin1String("--order")) {
    TRobotOrder enOrder = TRobotOrder::LeftHand;
    if (sValue == QLatin1String("all")) {
      rOptions.lOrderAll = true;
      rOptions.enOrder.reset();
    } else if (ParseOrder(sValue, enOrder)) {
      rOptions.enOrder = enOrder;
      rOptions.lOrderAll = false;
    } else {
      return Bad(
          QStringLiteral("'%1' is none of left-hand, west-before-south, south-before-east, all")
              .arg(sValue));
    }
  } else if (sName == QLatin1String("--json")) {
    rOptions.sJson = sValue;
  } else if (sName == QLatin1String("--steps")) {
    rOptions.sSteps = sValue;
  } else if (sName == QLatin1String("--board")) {
    rOptions.sBoard = sValue;
  } else if (sName == QLatin1String("--png")) {
    rOptions.sPng = sValue;
  } else if (sName == QLatin1String("--svg")) {
    rOptions.sSvg = sValue;
  } else if (sName == QLatin1String("-j") || sName == QLatin1String("--jobs")) {
    int iJobs = 0;
    if (!ParseInt(sValue, iJobs) || iJobs < 1) {
      return Bad(QStringLiteral("'%1' is no whole number of at least 1").arg(sValue));
    }
    rOptions.iJobs = iJobs;
  } else {
    sError = QStringLiteral("unknown option %1").arg(sName);
    return false;
  }
  if (sValue.isEmpty()) {
    return Bad(QStringLiteral("the value is empty"));
  }
  return true;
}

// The options that only some algorithms take.
bool CheckAlgorithmOptions(const TCliOptions& rOptions, QString& sError) {
  if (!rOptions.enAlgorithm) {
    sError = QStringLiteral("--algorithm is required (line1, line2 or dfs)");
    return false;
  }
  const TAlgorithm en = *rOptions.enAlgorithm;
  if (rOptions.iMaxLineWidth && en != TAlgorithm::LineTrace2) {
    sError = QStringLiteral("--max-line-width belongs to line2 only");
    return false;
  }
  if ((rOptions.oStart || rOptions.lStartAll) && en != TAlgorithm::RobotDFS) {
    sError = QStringLiteral("--start belongs to dfs only");
    return false;
  }
  if ((rOptions.enOrder || rOptions.lOrderAll) && en != TAlgorithm::RobotDFS) {
    sError = QStringLiteral("--order belongs to dfs only");
    return false;
  }
  if (en == TAlgorithm::RobotDFS && !rOptions.oStart && !rOptions.lStartAll) {
    sError = QStringLiteral("dfs needs --start X,Y or --start all");
    return false;
  }
  return true;
}

}  // namespace

bool ParseCliOptions(const QStringList& arArgs, TCliOptions& rOptions, QString& sError) {
  bool lOptionsEnded = false;
  for (int i = 0; i < arArgs.size(); ++i) {
    const QString& sArg = arArgs[i];
    if (lOptionsEnded || sArg == QLatin1String("-") || !sArg.startsWith(QLatin1Char('-'))) {
      rOptions.arPatterns.push_back(sArg);
      continue;
    }
    if (sArg == QLatin1String("--")) {
      lOptionsEnded = true;
    } else if (sArg == QLatin1String("--help") || sArg == QLatin1String("-h")) {
      rOptions.lHelp = true;
    } else if (sArg == QLatin1String("--version")) {
      rOptions.lVersion = true;
    } else if (sArg.startsWith(QLatin1String("-j")) && sArg.size() > 2) {
      if (!TakeOption(QStringLiteral("-j"), sArg.mid(2), rOptions, sError)) {
        return false;
      }
    } else {
      QString sName = sArg;
      QString sValue;
      const int iEquals = sArg.indexOf(QLatin1Char('='));
      if (sArg.startsWith(QLatin1String("--")) && iEquals > 0) {
        sName = sArg.left(iEquals);
        sValue = sArg.mid(iEquals + 1);
      } else if (i + 1 < arArgs.size()) {
        sValue = arArgs[++i];
      } else {
        sError = QStringLiteral("%1 needs a value").arg(sArg);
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
  if (rOptions.arPatterns.isEmpty()) {
    sError = QStringLiteral("no pattern given");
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

QString CliHelpText() {
  return QStringLiteral(
      "Usage: pixeltrace-cli [OPTIONS] PATTERN...\n"
      "Runs a pixel-tracing algorithm on patterns without a window, with the same algorithms\n"
      "and the same outcome as the window, and writes the results as JSON Lines.\n"
      "\n"
      "PATTERN: a pattern file (.bin), a PBM (P1 or P4), a PNG, BMP or JPEG image, a text board\n"
      "(.txt: 30 lines of 40 characters, '.' empty, '#' pattern cell, digit d a grey of 28*d),\n"
      "a folder (its pattern files, sorted by name) or - (a .bin on standard input). Images are\n"
      "scaled to fit 40 x 30 cells; a cell of luminance at most 127 becomes a pattern cell.\n"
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
      "2 bad usage or an input that cannot be read (one line on standard error each).\n");
}
