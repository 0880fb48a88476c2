// pixeltrace-cli: the window's algorithms without a window, for batches, diffs and pictures.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "uCliOptions.h"
#include "uCliRun.h"
#include "uOrderedJobs.h"
#include "uRunRules.h"

namespace {

constexpr int ExitUsage = 2;

void PrintLine(std::FILE* pStream, const QString& sText) {
  std::fputs(sText.toLocal8Bit().constData(), pStream);
  std::fputc('\n', pStream);
}

int UsageError(const QString& sReason) {
  PrintLine(stderr, QStringLiteral("pixeltrace-cli: %1 (see --help)").arg(sReason));
  return ExitUsage;
}

// Qt's own warnings (an image plugin's complaint, say) would break the one line per bad input
// on standard error: the reason is reported by the runner itself.
void QuietMessages(QtMsgType enType, const QMessageLogContext&, const QString& sText) {
  if (enType == QtCriticalMsg || enType == QtFatalMsg) {
    PrintLine(stderr, sText);
  }
}

// The output folders of several runs, made before any run.
bool MakeOutputFolders(const TCliOptions& oOptions) {
  for (const QString* pFolder :
       {&oOptions.sSteps, &oOptions.sBoard, &oOptions.sPng, &oOptions.sSvg}) {
    if (!pFolder->isEmpty() && !QDir().mkpath(*pFolder)) {
      PrintLine(stderr, QStringLiteral("pixeltrace-cli: %1: cannot make the folder").arg(*pFolder));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  qInstallMessageHandler(QuietMessages);
  QStringList arArgs;
  for (int i = 1; i < argc; ++i) {
    arArgs.push_back(QString::fromLocal8Bit(argv[i]));
  }
  TCliOptions oOptions;
  QString sError;
  if (!ParseCliOptions(arArgs, oOptions, sError)) {
    return UsageError(sError);
  }
  if (oOptions.lHelp) {
    std::fputs(CliHelpText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (oOptions.lVersion) {
    std::printf("pixeltrace-cli %s\n", ProgramVersion().c_str());
    return 0;
  }

  const bool lSeveral = HasSeveralRuns(oOptions);
  if (lSeveral && !MakeOutputFolders(oOptions)) {
    return ExitUsage;
  }
  std::FILE* pJson = stdout;
  if (oOptions.sJson != QLatin1String("-")) {
    pJson = std::fopen(QFile::encodeName(oOptions.sJson).constData(), "wb");
    if (pJson == nullptr) {
      PrintLine(stderr,
                QStringLiteral("pixeltrace-cli: %1: cannot write the file").arg(oOptions.sJson));
      return ExitUsage;
    }
  }
  static char arBuffer[1 << 20];
  std::setvbuf(pJson, arBuffer, _IOFBF, sizeof arBuffer);

  const std::vector<TPatternInput> arInputs = ExpandPatternInputs(oOptions.arPatterns);
  const TCliRun oRun(oOptions, lSeveral);
  const int iThreads =
      oOptions.iJobs > 0 ? oOptions.iJobs : std::max(1u, std::thread::hardware_concurrency());
  int iStatus = 0;
  RunOrderedJobs(
      arInputs.size(), iThreads,
      [&](std::size_t i, TJobOutput& rOutput) { oRun.RunInput(arInputs[i], rOutput); },
      [&](TJobOutput& rOutput) {
        std::fwrite(rOutput.sJson.data(), 1, rOutput.sJson.size(), pJson);
        if (!rOutput.sErrors.empty()) {
          std::fflush(pJson);
          std::fputs(rOutput.sErrors.c_str(), stderr);
        }
        iStatus = CombineStatus(iStatus, rOutput.iStatus);
      });
  if (std::fflush(pJson) != 0 || std::ferror(pJson) != 0) {
    PrintLine(stderr,
              QStringLiteral("pixeltrace-cli: %1: cannot write the file").arg(oOptions.sJson));
    iStatus = ExitUsage;
  }
  if (pJson != stdout) {
    std::fclose(pJson);
  }
  return iStatus;
}
