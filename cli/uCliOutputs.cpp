// SPDX-License-Identifier: MIT
#include "uCliOutputs.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "uCliCompare.h"

namespace fs = std::filesystem;

namespace {

// An output option and what it names.
struct TOutput {
  const char* sOption;
  const std::string* pPath;
  const char* sSuffix;  // of its run files in a folder; null for --json
};

// A file's identity, to tell the same file under two names (links, "./", symbolic links).
using TFileId = std::pair<dev_t, ino_t>;

bool IdOf(const std::string& sPath, TFileId& rId) {
  struct stat oStat {};
  if (::stat(sPath.c_str(), &oStat) != 0) {
    return false;
  }
  rId = {oStat.st_dev, oStat.st_ino};
  return true;
}

// Whether two names, of which either may not exist yet, name the same file.
bool SamePath(const std::string& sA, const std::string& sB) {
  TFileId oA;
  TFileId oB;
  if (IdOf(sA, oA) && IdOf(sB, oB)) {
    return oA == oB;
  }
  std::error_code oError;
  return fs::weakly_canonical(fs::absolute(sA), oError) ==
         fs::weakly_canonical(fs::absolute(sB), oError);
}

// sPath as a relative path that keeps its folders: the root dropped, ".." as "_".
std::string PathAsName(const std::string& sPath) {
  fs::path oName;
  for (const fs::path& oPart : fs::path(sPath).lexically_normal().relative_path()) {
    if (oPart == "..") {
      oName /= "_";
    } else if (!oPart.empty() && oPart != ".") {
      oName /= oPart;
    }
  }
  return oName.string();
}

std::string FileNameOf(const TPatternInput& oInput) {
  return oInput.sPath == "-" ? "stdin" : fs::path(oInput.sPath).filename().string();
}

// Gives each input an output name unique among them: its file name, or, where several inputs
// share one (a.bin in two folders), the path as given; the same input named twice is numbered.
void NameOutputs(std::vector<TPatternInput>& arInputs) {
  std::map<std::string, int> arNameCount;
  for (const TPatternInput& oInput : arInputs) {
    ++arNameCount[FileNameOf(oInput)];
  }
  std::map<std::string, int> arTaken;
  for (TPatternInput& oInput : arInputs) {
    const std::string sName = FileNameOf(oInput);
    oInput.sOutputName =
        arNameCount[sName] > 1 && oInput.sPath != "-" ? PathAsName(oInput.sPath) : sName;
    const int iTaken = ++arTaken[oInput.sOutputName];
    if (iTaken > 1) {
      oInput.sOutputName += "." + std::to_string(iTaken);
    }
  }
}

// At most one output on standard output; the JSON yields it to another output unless asked for
// there.
bool SettleStandardOutput(TCliOptions& rOptions, const std::vector<TOutput>& arOutputs,
                          bool lSeveral, std::string& sError) {
  std::vector<const char*> arOnStdout;
  for (const TOutput& oOutput : arOutputs) {
    if (*oOutput.pPath != "-" || (oOutput.pPath == &rOptions.sJson && !rOptions.lJsonGiven)) {
      continue;
    }
    arOnStdout.push_back(oOutput.sOption);
    if (lSeveral && (oOutput.pPath == &rOptions.sPng || oOutput.pPath == &rOptions.sSvg ||
                     oOutput.pPath == &rOptions.sGif || oOutput.pPath == &rOptions.sPbm)) {
      sError = std::string(oOutput.sOption) +
               " -: bei mehreren Läufen nennt die Option einen Ordner, nicht die Standardausgabe";
      return false;
    }
  }
  if (arOnStdout.size() > 1) {
    sError = std::string("nur eine Ausgabe kann die Standardausgabe (-) sein: ") + arOnStdout[0] +
             " und " + arOnStdout[1];
    return false;
  }
  if (!arOnStdout.empty() && !rOptions.lJsonGiven) {
    rOptions.sJson.clear();
  }
  return true;
}

bool EndsWith(const std::string& sText, const std::string& sEnd) {
  return sText.size() >= sEnd.size() &&
         sText.compare(sText.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}

// Where several runs write files into the folder sFolder: the start of every input's run file
// names (its output name and the algorithm's key), by the folder they land in.
std::map<TFileId, std::set<std::string>> RunFileStarts(const std::string& sFolder,
                                                       const std::string& sKey,
                                                       const std::vector<TPatternInput>& arInputs) {
  std::map<std::string, TFileId> arDirs;  // by subfolder, looked up once
  std::map<TFileId, std::set<std::string>> arStarts;
  for (const TPatternInput& oInput : arInputs) {
    const fs::path oRun = fs::path(sFolder) / oInput.sOutputName;
    const std::string sSub = oRun.parent_path().string();
    auto itDir = arDirs.find(sSub);
    if (itDir == arDirs.end()) {
      TFileId oId{};
      if (!IdOf(sSub.empty() ? "." : sSub, oId)) {
        oId = {};  // not there yet: no existing file can be in it
      }
      itDir = arDirs.emplace(sSub, oId).first;
    }
    if (itDir->second != TFileId{}) {
      arStarts[itDir->second].insert(oRun.filename().string() + "." + sKey);
    }
  }
  return arStarts;
}

// Whether the existing file sFile could be one of the run files RunFileStarts describes: in one
// of their folders, a name that starts as a run's name starts and ends with sSuffix.
bool IsRunFile(const std::string& sFile, const std::string& sSuffix,
               const std::map<TFileId, std::set<std::string>>& arStarts) {
  const fs::path oFile(sFile);
  const std::string sName = oFile.filename().string();
  TFileId oDir;
  if (!EndsWith(sName, sSuffix) ||
      !IdOf(oFile.has_parent_path() ? oFile.parent_path().string() : ".", oDir)) {
    return false;
  }
  const auto itStarts = arStarts.find(oDir);
  if (itStarts == arStarts.end()) {
    return false;
  }
  // A run's name goes on with "." or its suffix after the start.
  for (std::size_t i = sName.find('.'); i != std::string::npos; i = sName.find('.', i + 1)) {
    if (itStarts->second.count(sName.substr(0, i)) > 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool PlanOutputs(TCliOptions& rOptions, bool lSeveral, std::vector<TPatternInput>& arInputs,
                 std::string& sError) {
  // The summary always goes to standard output.
  const std::string sSummary = rOptions.lSummary ? "-" : "";
  std::vector<TOutput> arOutputs = {
      {"--json", &rOptions.sJson, nullptr},       {"--steps", &rOptions.sSteps, ".steps.jsonl"},
      {"--board", &rOptions.sBoard, ".txt"},      {"--png", &rOptions.sPng, ".png"},
      {"--svg", &rOptions.sSvg, ".svg"},          {"--gif", &rOptions.sGif, ".gif"},
      {"--metrics", &rOptions.sMetrics, nullptr}, {"--summary", &sSummary, nullptr},
      {"--pbm", &rOptions.sPbm, ".pbm"}};
  arOutputs.push_back({"--db", &rOptions.sDb, nullptr});
  if (!SettleStandardOutput(rOptions, arOutputs, lSeveral, sError)) {
    return false;
  }
  NameOutputs(arInputs);
  std::vector<TOutput> arNamed;  // the outputs that name a file or a folder
  for (const TOutput& oOutput : arOutputs) {
    if (!oOutput.pPath->empty() && *oOutput.pPath != "-") {
      arNamed.push_back(oOutput);
    }
  }
  // Folders of several runs may be shared: their files differ by suffix.
  const auto IsFolder = [&](const TOutput& o) { return lSeveral && o.sSuffix != nullptr; };
  for (const TOutput& oOutput : arNamed) {
    std::error_code oError;
    if (!IsFolder(oOutput) && fs::is_directory(*oOutput.pPath, oError)) {
      sError = *oOutput.pPath + ": " + oOutput.sOption + " nennt einen Ordner";
      return false;
    }
  }
  for (std::size_t i = 0; i < arNamed.size(); ++i) {
    for (std::size_t j = i + 1; j < arNamed.size(); ++j) {
      if (!(IsFolder(arNamed[i]) && IsFolder(arNamed[j])) &&
          SamePath(*arNamed[i].pPath, *arNamed[j].pPath)) {
        sError = *arNamed[i].pPath + ": " + arNamed[i].sOption + " und " + arNamed[j].sOption +
                 " nennen dieselbe Datei";
        return false;
      }
    }
  }
  // An output on an input would destroy the pattern before it is read.
  std::set<TFileId> arInputIds;
  for (const TPatternInput& oInput : arInputs) {
    TFileId oId;
    if (oInput.sError.empty() && oInput.sPath != "-" && IdOf(oInput.sPath, oId)) {
      arInputIds.insert(oId);
    }
  }
  for (const TOutput& oOutput : arNamed) {
    TFileId oId;
    if (IdOf(*oOutput.pPath, oId) && arInputIds.count(oId) > 0) {
      sError = *oOutput.pPath + ": " + oOutput.sOption + " nennt eine Eingabe";
      return false;
    }
  }
  if (!lSeveral) {
    return true;
  }
  for (const TOutput& oFolder : arNamed) {
    if (!IsFolder(oFolder)) {
      continue;
    }
    // Only an existing file with the folder's suffix can be in the way; most calls have none.
    std::vector<std::pair<std::string, std::string>> arInTheWay;  // the file, and what it is
    for (const TPatternInput& oInput : arInputs) {
      if (oInput.sError.empty() && oInput.sPath != "-" && EndsWith(oInput.sPath, oFolder.sSuffix)) {
        arInTheWay.emplace_back(oInput.sPath, "diese Eingabe");
      }
    }
    if (!rOptions.sJson.empty() && rOptions.sJson != "-" &&
        EndsWith(rOptions.sJson, oFolder.sSuffix)) {
      arInTheWay.emplace_back(rOptions.sJson, "die Datei von --json");
    }
    if (!rOptions.sMetrics.empty() && rOptions.sMetrics != "-" &&
        EndsWith(rOptions.sMetrics, oFolder.sSuffix)) {
      arInTheWay.emplace_back(rOptions.sMetrics, "die Datei von --metrics");
    }
    if (arInTheWay.empty()) {
      continue;
    }
    for (const TAlgorithmInfo* pAlgorithm : AlgorithmsToRun(rOptions)) {
      const auto arStarts = RunFileStarts(*oFolder.pPath, pAlgorithm->sKey, arInputs);
      for (const auto& [sFile, sWhat] : arInTheWay) {
        if (IsRunFile(sFile, oFolder.sSuffix, arStarts)) {
          sError = sFile + ": " + oFolder.sOption + " würde " + sWhat + " überschreiben";
          return false;
        }
      }
    }
  }
  return true;
}

bool MakeOutputFolders(const TCliOptions& oOptions, const std::vector<TPatternInput>& arInputs,
                       std::string& sError) {
  std::set<std::string> arSubfolders;
  for (const TPatternInput& oInput : arInputs) {
    const fs::path oSub = fs::path(oInput.sOutputName).parent_path();
    if (!oSub.empty()) {
      arSubfolders.insert(oSub.string());
    }
  }
  for (const std::string* pFolder : {&oOptions.sSteps, &oOptions.sBoard, &oOptions.sPng,
                                     &oOptions.sSvg, &oOptions.sGif, &oOptions.sPbm}) {
    if (pFolder->empty() || *pFolder == "-") {
      continue;
    }
    std::vector<fs::path> arNeeded = {fs::path(*pFolder)};
    for (const std::string& sSub : arSubfolders) {
      arNeeded.push_back(fs::path(*pFolder) / sSub);
    }
    for (const fs::path& oFolder : arNeeded) {
      std::error_code oError;
      fs::create_directories(oFolder, oError);
      if (!fs::is_directory(oFolder, oError)) {
        sError = oFolder.string() + ": Ordner kann nicht angelegt werden";
        return false;
      }
    }
  }
  return true;
}
