// SPDX-License-Identifier: MIT
// pixeltrace-cli: the window's algorithms without a window, for batches, diffs and pictures. The
// program links no Qt; it loads its Qt module only for the inputs and outputs that need it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "uCliModules.h"
#include "uCliOptions.h"
#include "uCliRun.h"
#include "uOrderedJobs.h"
#include "uVersion.h"

namespace {

constexpr int ExitUsage = 2;

void PrintError(const std::string& sText) {
  std::fprintf(stderr, "pixeltrace-cli: %s\n", sText.c_str());
}

// The output folders of several runs, made before any run.
bool MakeOutputFolders(const TCliOptions& oOptions) {
  for (const std::string* pFolder :
       {&oOptions.sSteps, &oOptions.sBoard, &oOptions.sPng, &oOptions.sSvg}) {
    std::error_code oError;
    if (!pFolder->empty() && !std::filesystem::create_directories(*pFolder, oError) && oError) {
      PrintError(*pFolder + ": Ordner kann nicht angelegt werden");
      return false;
    }
  }
  return true;
}

// The loaders the inputs need; pictures come from the QtGui module, loaded here before any
// thread starts. When it does not load, the picture loader stays missing and each picture input
// reports why.
TPatternLoaders LoadersFor(const std::vector<TPatternInput>& arInputs) {
  TPatternLoaders oLoaders;
  bool lPatternFiles = false;
  bool lPictures = false;
  for (const TPatternInput& oInput : arInputs) {
    const TInputKind enKind = InputKindOf(oInput.sPath);
    lPatternFiles =
        lPatternFiles || enKind == TInputKind::PatternFile || enKind == TInputKind::Stdin;
    lPictures = lPictures || enKind == TInputKind::Picture;
  }
  if (lPatternFiles) {
    oLoaders.fnPatternFile = &LoadPatternFileCells;
  }
  std::string sReason;
  if (lPictures) {
    if (const TCliQtGuiApi* pApi = LoadQtGuiModule(sReason)) {
      oLoaders.fnPicture = pApi->ReadPicture;
    }
  }
  return oLoaders;
}

}  // namespace

int main(int argc, char* argv[]) {
  TCliOptions oOptions;
  std::string sError;
  if (!ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), oOptions, sError)) {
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

  const bool lSeveral = HasSeveralRuns(oOptions);
  if (lSeveral && !MakeOutputFolders(oOptions)) {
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
    fnWritePng = pApi->WritePng;
  }
  std::FILE* pJson = stdout;
  if (oOptions.sJson != "-") {
    pJson = std::fopen(oOptions.sJson.c_str(), "wb");
    if (pJson == nullptr) {
      PrintError(oOptions.sJson + ": Datei kann nicht geschrieben werden");
      return ExitUsage;
    }
  }
  static char arBuffer[1 << 20];
  std::setvbuf(pJson, arBuffer, _IOFBF, sizeof arBuffer);

  const std::vector<TPatternInput> arInputs = ExpandPatternInputs(oOptions.arPatterns);
  const TCliRun oRun(oOptions, lSeveral, LoadersFor(arInputs), fnWritePng);
  const int iThreads =
      WorkerCount(oOptions.iJobs, arInputs.size(), std::thread::hardware_concurrency());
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
    PrintError(oOptions.sJson + ": Datei kann nicht geschrieben werden");
    iStatus = ExitUsage;
  }
  if (pJson != stdout) {
    std::fclose(pJson);
  }
  return iStatus;
}
