// SPDX-License-Identifier: MIT
// pixeltrace-cli: the window's algorithms without a window, for batches, diffs and pictures. The
// program links no Qt; it loads its Qt module only for the inputs and outputs that need it.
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
#include "uCliHelp.h"
#include "uCliMetrics.h"
#include "uCliModules.h"
#include "uCliOptions.h"
#include "uCliOutputs.h"
#include "uCliRun.h"
#include "uFileErrorText.h"
#include "uFileReplace.h"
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
  std::fprintf(pErrors, "pixeltrace-cli: %s\n", sText.c_str());
}

// Where the run lines go: standard output, a file written whole or not at all, or nowhere.
class TJsonSink {
 public:
  // False with a line on standard error when the file cannot be written.
  bool Open(const std::string& sTarget) {
    m_sTarget = sTarget;
    if (sTarget.empty() || sTarget == "-") {
      return true;
    }
    // Collected into large writes: a line is some 30 kB, a batch of them many MB.
    m_sPending.reserve(BufferSize);
    return m_oFile.Open(sTarget, true, true) || Failed();
  }
  void Write(const std::string& sLines) {
    if (m_sTarget == "-") {
      std::fwrite(sLines.data(), 1, sLines.size(), stdout);
    } else if (!m_sTarget.empty() && m_oFile.Error().IsOk()) {
      m_sPending += sLines;
      if (m_sPending.size() >= BufferSize) {
        m_oFile.Write(m_sPending);
        m_sPending.clear();
      }
    }
  }
  // Gives the file its name once it holds every line; false with a line on standard error.
  bool Close() {
    if (m_sTarget.empty() || m_sTarget == "-") {
      return true;
    }
    return (m_oFile.Write(m_sPending) && m_oFile.Commit()) || Failed();
  }

 private:
  static constexpr std::size_t BufferSize = 1 << 20;
  bool Failed() {
    PrintError(m_sTarget + ": Datei kann nicht geschrieben werden: " + m_oFile.Error().sReason);
    m_oFile.Discard();
    return false;
  }

  std::string m_sTarget;
  std::string m_sPending;
  TReplacingFile m_oFile;
};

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
TPatternLoaders LoadersFor(const std::vector<TPatternInput>& arInputs, const TImportTone& oTone) {
  TPatternLoaders oLoaders;
  oLoaders.oTone = oTone;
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
    oLoaders.fnPatternFile = &LoadPatternFileCells;
  }
  std::string sReason;
  if (lPictures) {
    if (const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason)) {
      oLoaders.fnPicture = [pApi, oTone](const std::string& sPath, TPixelCellStore& oCells,
                                         std::string& sReason) {
        return pApi->ReadPicture(sPath, oCells, sReason, oTone);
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

  // A closed pipe ends the program quietly, even where the caller ignored SIGPIPE; a file size
  // limit makes a write fail with a message instead of ending the program.
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_IGN);

  if (!oOptions.sFilesFrom.empty() && !TakeInputList(oOptions)) {
    return ExitUsage;
  }
  const bool lSeveral = HasSeveralRuns(oOptions);
  std::vector<TPatternInput> arInputs =
      ExpandPatternInputs(oOptions.arPatterns, oOptions.lRecursive);
  if (!PlanOutputs(oOptions, lSeveral, arInputs, sError) ||
      (lSeveral && !MakeOutputFolders(oOptions, arInputs, sError))) {
    PrintError(sError);
    return ExitUsage;
  }
  TPngWriter fnWritePng;
  if (!oOptions.sPng.empty()) {
    std::string sReason;
    const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason);
    if (pApi == nullptr) {
      PrintError(oOptions.sPng + ": PNG-Dateien können nicht geschrieben werden: " + sReason);
      return ExitUsage;
    }
    fnWritePng = pApi->EncodePng;
  }
  TJsonSink oJson;
  if (!oJson.Open(oOptions.sJson)) {
    return ExitUsage;
  }
  TCliMetricsSink oMetrics;
  if (!oMetrics.Open(oOptions.sMetrics, oOptions.lSummary, pErrors)) {
    return ExitUsage;
  }
  static char arBuffer[1 << 20];
  std::setvbuf(stdout, arBuffer, _IOFBF, sizeof arBuffer);

  TGifWriter fnWriteGif;
  if (!oOptions.sGif.empty()) {
    std::string sReason;
    const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason);
    if (pApi == nullptr) {
      PrintError(oOptions.sGif + ": GIF-Dateien können nicht geschrieben werden: " + sReason);
      return ExitUsage;
    }
    const TGifPace oPace{oOptions.iGifDelayMs, oOptions.iGifSeconds};
    fnWriteGif = [pApi, oPace](const TPixelCellStore& oStart, const TStepRecord& oRecord,
                               std::string& sGif, std::string& sReason) {
      return pApi->EncodeGif(oStart, oRecord, oPace, sGif, sReason);
    };
  }
  const TPatternLoaders oLoaders = LoadersFor(arInputs, oOptions.oTone);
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
  // On a terminal the progress line shows for a batch; --progress shows it anywhere.
  const bool lProgress =
      oOptions.lProgress || (!oOptions.lQuiet && arInputs.size() > 1 && isatty(STDERR_FILENO));
  TProgressLine oProgress(arInputs.size(), lProgress, pErrors);
  // Standard output on the same terminal goes out line by line, the progress line out of its way.
  const bool lStdoutOnTerminal = lProgress && isatty(STDOUT_FILENO);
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
        std::fwrite(rOutput.sOut.data(), 1, rOutput.sOut.size(), stdout);
        if (lToTerminal || !rOutput.sErrors.empty()) {
          std::fflush(stdout);
        }
        std::fputs(rOutput.sErrors.c_str(), pErrors);
        iStatus = CombineStatus(iStatus, rOutput.iStatus);
        oProgress.Done(++iDone);
      });
  if (!oJson.Close() || !oMetrics.Close() || !FlushStdout()) {
    iStatus = ExitUsage;
  }
  oProgress.Finish();
  return iStatus;
}
