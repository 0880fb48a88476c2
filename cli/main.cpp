// SPDX-License-Identifier: MIT
// pixeltrace-cli: the window's algorithms without a window, for batches, diffs and pictures. The
// program links no Qt; it loads its Qt module only for the inputs and outputs that need it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "uAlgorithmRegistry.h"
#include "uCliCompletion.h"
#include "uCliDatabase.h"
#include "uCliHelp.h"
#include "uCliJsonSink.h"
#include "uCliMessage.h"
#include "uCliMetrics.h"
#include "uCliModules.h"
#include "uCliOptions.h"
#include "uCliOutputs.h"
#include "uCliRun.h"
#include "uFileErrorText.h"
#include "uInputList.h"
#include "uOrderedJobs.h"
#include "uPluginLoader.h"
#include "uProgressLine.h"
#include "uScriptLoader.h"
#include "uStderrFilter.h"
#include "uVersion.h"
#include "uWorkerRun.h"

namespace {

constexpr int ExitUsage = 2;

// Where the program's own lines go: standard error, or straight to it past the decoder line
// filter.
std::FILE* pErrors = stderr;

void PrintError(const std::string& sText) {
  std::fputs(MessageLine(sText).c_str(), pErrors);
}

// Flushes standard output; false with a line on standard error when it could not be written. A
// reader that went away ends the program by SIGPIPE before this, quietly, as in any pipeline.
bool FlushStdout() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {
    return true;
  }
  PrintError(std::string("-: Standardausgabe kann nicht geschrieben werden: ") +
             FileErrorText(errno));
  return false;
}

// The loaders the inputs need; pictures come from the QtGui module, loaded here before any
// thread starts. When it does not load, the picture loader stays missing and each picture input
// reports why.
TPatternLoaders LoadersFor(const std::vector<TPatternInput>& arInputs, const TImportTone& oTone,
                           const TInputSize& oSize) {
  TPatternLoaders oLoaders;
  oLoaders.oTone = oTone;
  oLoaders.oSize = oSize;
  bool lPatternFiles = false;
  bool lPictures = false;
  for (const TPatternInput& oInput : arInputs) {
    const TInputKind enKind = InputKindOf(oInput.sPath);
    // Standard input may hold any kind.
    lPatternFiles =
        lPatternFiles || enKind == TInputKind::PatternFile || enKind == TInputKind::Stdin;
    lPictures = lPictures || enKind == TInputKind::Picture || enKind == TInputKind::Stdin;
  }
  if (lPatternFiles) {
    oLoaders.fnPatternFile = PatternFileLoader(oSize);
  }
  std::string sReason;
  if (lPictures) {
    if (const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason)) {
      oLoaders.fnPicture = [pApi, oTone, oSize](const std::string& sPath, TPixelCellStore& oCells,
                                                std::string& sReason) {
        return pApi->ReadPicture(sPath, oCells, sReason, oTone, oSize);
      };
    }
  }
  return oLoaders;
}

// Adds the names of --files-from to the patterns; false with a line on standard error when the
// list cannot be read, or when it takes standard input that a pattern names as well.
bool TakeInputList(TCliOptions& rOptions) {
  std::string sError;
  if (rOptions.sFilesFrom == "-" &&
      std::find(rOptions.arPatterns.begin(), rOptions.arPatterns.end(), "-") !=
          rOptions.arPatterns.end()) {
    PrintError("-: die Standardeingabe ist schon die Liste von --files-from");
    return false;
  }
  if (!ReadInputList(rOptions.sFilesFrom, rOptions.lNulSeparated, rOptions.arPatterns, sError)) {
    PrintError(sError);
    return false;
  }
  return true;
}

// A plug-in's problem on one line: a script's traceback lines joined by " | ".
void PrintPluginError(std::string sText) {
  for (std::size_t i = sText.find('\n'); i != std::string::npos; i = sText.find('\n', i)) {
    sText.replace(i, 1, " | ");
  }
  PrintError(sText);
}

// The file of "--NAME FILE" or "--NAME=FILE" at arArgs[i] (i moved past it), or empty.
std::string FileOption(const std::vector<std::string>& arArgs, std::size_t& i,
                       const std::string& sName) {
  if (arArgs[i] == sName && i + 1 < arArgs.size()) {
    return arArgs[++i];
  }
  if (arArgs[i].rfind(sName + "=", 0) == 0) {
    return arArgs[i].substr(sName.size() + 1);
  }
  return {};
}

// Loads the plug-ins, those of the plug-in folders first, then each "--plugin FILE" and "--script
// FILE" before "--": they must be known before the options are read, as each brings its key and
// options (the options' parser then passes over these). A plug-in of the folders that does not
// load is reported and passed over; a named one ends the program.
bool LoadPlugins(const std::vector<std::string>& arArgs) {
  for (const std::string& sError : LoadPluginFolders(PluginFolders(), AlgorithmRegistry())) {
    PrintPluginError(sError);
  }
  bool lLoaded = true;
  for (std::size_t i = 0; i < arArgs.size() && arArgs[i] != "--"; ++i) {
    std::vector<std::string> arErrors;
    if (const std::string sFile = FileOption(arArgs, i, "--plugin"); !sFile.empty()) {
      arErrors = LoadPlugin(sFile, AlgorithmRegistry());
    } else if (const std::string sScript = FileOption(arArgs, i, "--script"); !sScript.empty()) {
      arErrors = LoadScript(sScript, AlgorithmRegistry());
    }
    for (const std::string& sError : arErrors) {
      PrintPluginError(sError);
      lLoaded = false;
    }
  }
  return lLoaded;
}

// The writer of --png from the Qt module; false with a line on standard error when the module
// does not load. Without --png none is needed.
bool LoadPngWriter(const TCliOptions& oOptions, TPngWriter& rWriter) {
  if (oOptions.sPng.empty()) {
    return true;
  }
  std::string sReason;
  const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason);
  if (pApi == nullptr) {
    PrintError(oOptions.sPng + ": PNG-Dateien können nicht geschrieben werden: " + sReason);
    return false;
  }
  rWriter = oOptions.lPngCells ? pApi->EncodeCellsPng : pApi->EncodePng;
  return true;
}

// The writer of --gif from the Qt module, at the options' pace; as LoadPngWriter.
bool LoadGifWriter(const TCliOptions& oOptions, TGifWriter& rWriter) {
  if (oOptions.sGif.empty()) {
    return true;
  }
  std::string sReason;
  const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason);
  if (pApi == nullptr) {
    PrintError(oOptions.sGif + ": GIF-Dateien können nicht geschrieben werden: " + sReason);
    return false;
  }
  const TGifPace oPace{oOptions.iGifDelayMs, oOptions.iGifSeconds};
  rWriter = [pApi, oPace](const TPixelCellStore& oStart, const TStepRecord& oRecord,
                          std::string& sGif, std::string& sReason) {
    return pApi->EncodeGif(oStart, oRecord, oPace, sGif, sReason);
  };
  return true;
}

// How the progress shows: on a terminal for a batch unless --quiet, anywhere with --progress; on
// a terminal as a line redrawn in place, elsewhere as plain lines.
TProgressStyle ProgressStyleOf(const TCliOptions& oOptions, std::size_t iInputs,
                               bool lErrorsOnTerminal) {
  const bool lShown = oOptions.lProgress || (!oOptions.lQuiet && iInputs > 1 && lErrorsOnTerminal);
  return !lShown             ? TProgressStyle::None
         : lErrorsOnTerminal ? TProgressStyle::Live
                             : TProgressStyle::Lines;
}

// Whether standard output is a regular file: then it gets each input's lines as they come, as a
// --json file does, and keeps them when the batch is stopped.
bool StdoutIsAFile() {
  struct stat oStat {};
  return ::fstat(STDOUT_FILENO, &oStat) == 0 && S_ISREG(oStat.st_mode);
}

}  // namespace

int main(int argc, char* argv[]) {
  TCliOptions oOptions;
  std::string sError;
  const std::vector<std::string> arArgs(argv + 1, argv + argc);
  if (!LoadPlugins(arArgs)) {
    return ExitUsage;
  }
  if (!ParseCliOptions(arArgs, oOptions, sError)) {
    PrintError(sError + " (siehe --help)");
    return ExitUsage;
  }
  if (oOptions.lHelp) {
    std::fputs(CliHelpText().c_str(), stdout);
    return 0;
  }
  if (oOptions.lVersion) {
    std::printf("pixeltrace-cli %s\n%s", AppVersion, AppLicenseNotice);
    return 0;
  }
  if (oOptions.lCompletionWords) {
    std::fputs(CliCompletionWords().c_str(), stdout);
    return 0;
  }
  if (IsDatabaseTask(oOptions)) {
    return RunDatabaseTask(oOptions, pErrors);
  }

  // A closed pipe ends the program quietly, even where the caller ignored SIGPIPE; a file size
  // limit makes a write fail with a message instead of ending the program.
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_IGN);
  // Asked before the decoder line filter puts a pipe in standard error's place.
  const bool lErrorsOnTerminal = isatty(STDERR_FILENO) != 0;

  if (!oOptions.sFilesFrom.empty() && !TakeInputList(oOptions)) {
    return ExitUsage;
  }
  const bool lSeveral = HasSeveralRuns(oOptions);
  std::vector<TPassedOver> arPassedOver;
  std::vector<TPatternInput> arInputs =
      ExpandPatternInputs(oOptions.arPatterns, oOptions.lRecursive, &arPassedOver);
  if (oOptions.lVerbose) {
    for (const TPassedOver& rEntry : arPassedOver) {
      PrintError(rEntry.sPath + ": " + rEntry.sWhy);
    }
  }
  // The outputs are planned over all inputs, so that each shard names its run files as one
  // process over all of them would.
  const bool lPlanned = PlanOutputs(oOptions, lSeveral, arInputs, sError);
  if (lPlanned && oOptions.oShard) {
    KeepShard(arInputs, *oOptions.oShard);
  }
  if (!lPlanned || (lSeveral && !MakeOutputFolders(oOptions, arInputs, sError))) {
    PrintError(sError);
    return ExitUsage;
  }
  TPngWriter fnWritePng;
  TGifWriter fnWriteGif;
  if (!LoadPngWriter(oOptions, fnWritePng) || !LoadGifWriter(oOptions, fnWriteGif)) {
    return ExitUsage;
  }
  // The database first: one that cannot take the runs ends the call before the line files,
  // opened last before the runs, empty an earlier file of their name.
  TCliDbSink oDb;
  if (!oDb.Open(oOptions.sDb, AppVersion, pErrors)) {
    return ExitUsage;
  }
  TCliJsonSink oJson;
  TCliMetricsSink oMetrics;
  if (!oJson.Open(oOptions.sJson, pErrors) ||
      !oMetrics.Open(oOptions.sMetrics, oOptions.lSummary, pErrors)) {
    return ExitUsage;
  }
  static char arBuffer[1 << 20];
  std::setvbuf(stdout, arBuffer, _IOFBF, sizeof arBuffer);

  const TPatternLoaders oLoaders = LoadersFor(arInputs, oOptions.oTone, oOptions.oSize);
  TDecoderLineFilter oDecoderLines;
  if (oLoaders.fnPicture) {
    pErrors = oDecoderLines.Start();
  }
  TCliRun oRun(oOptions, lSeveral, oLoaders, fnWritePng);
  oRun.SetGifWriter(fnWriteGif);
  // Each thread runs plug-ins in workers of its own, Python scripts as well: each worker has
  // its own interpreter. Figures are read at the end of a run only.
  TPluginRunSettings oPluginRuns = PluginRunSettings();
  oPluginRuns.iMaxMemoryBytes = oOptions.iMaxMemoryBytes;
  oPluginRuns.lFiguresPerChange = false;
  SetPluginRunSettings(oPluginRuns);
  const int iThreads =
      WorkerCount(oOptions.iJobs, arInputs.size(), std::thread::hardware_concurrency());
  const TProgressStyle enProgress = ProgressStyleOf(oOptions, arInputs.size(), lErrorsOnTerminal);
  TProgressLine oProgress(arInputs.size(), enProgress, pErrors);
  // Standard output on the same terminal goes out line by line, the progress line out of its way.
  const bool lStdoutOnTerminal = enProgress == TProgressStyle::Live && isatty(STDOUT_FILENO);
  const bool lStdoutToFile = StdoutIsAFile();
  std::size_t iDone = 0;
  int iStatus = 0;
  RunOrderedJobs(
      arInputs.size(), iThreads,
      [&](std::size_t i, TJobOutput& rOutput) { oRun.RunInput(arInputs[i], rOutput); },
      [&](TJobOutput& rOutput) {
        const bool lToTerminal =
            lStdoutOnTerminal && (!rOutput.sOut.empty() || oOptions.sJson == "-");
        if (lToTerminal || !rOutput.sErrors.empty()) {
          oProgress.Clear();
        }
        oJson.Write(rOutput.sJson);
        oMetrics.Add(rOutput.sMetrics, rOutput.arMeasured);
        oDb.Add(rOutput.arStored);
        std::fwrite(rOutput.sOut.data(), 1, rOutput.sOut.size(), stdout);
        if (lToTerminal || lStdoutToFile || !rOutput.sErrors.empty()) {
          std::fflush(stdout);
        }
        std::fputs(rOutput.sErrors.c_str(), pErrors);
        iStatus = CombineStatus(iStatus, rOutput.iStatus);
        oProgress.Done(++iDone);
      });
  // Each closes, whatever the others did: the summary comes even when the JSON file failed.
  const bool lJsonClosed = oJson.Close();
  const bool lMetricsClosed = oMetrics.Close();
  const bool lDbClosed = oDb.Close();
  if (!lJsonClosed || !lMetricsClosed || !lDbClosed || !FlushStdout()) {
    iStatus = ExitUsage;
  }
  oProgress.Finish();
  return iStatus;
}
