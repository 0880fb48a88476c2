// SPDX-License-Identifier: MIT
#include "uPatternInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "uImageImport.h"
#include "uTextBoard.h"

namespace fs = std::filesystem;

namespace {

const std::string StdinName = "-";

// Text boards and PBMs of patterns are small; a file far larger is read only up to this.
constexpr std::uintmax_t MaxPlainBytes = 64 * 1024 * 1024;

std::string LowerSuffix(const std::string& sPath) {
  std::string sSuffix = fs::path(sPath).extension().string();
  std::transform(sSuffix.begin(), sSuffix.end(), sSuffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return sSuffix;
}

// The whole of a regular file; false with a reason. The file is opened without waiting for a
// writer and checked on the opened descriptor, so a pipe put in its place never blocks the run.
bool ReadWholeFile(const std::string& sPath, std::string& sData, std::string& sReason) {
  const int iFile = open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (iFile < 0) {
    sReason = "Datei kann nicht geöffnet werden";
    return false;
  }
  struct stat oStat {};
  if (fstat(iFile, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    close(iFile);
    sReason = "keine reguläre Datei";
    return false;
  }
  if (static_cast<std::uintmax_t>(oStat.st_size) > MaxPlainBytes) {
    close(iFile);
    sReason = "zu groß";
    return false;
  }
  char arBuffer[65536];
  sData.clear();
  ssize_t n = 0;
  while ((n = read(iFile, arBuffer, sizeof arBuffer)) > 0 || (n < 0 && errno == EINTR)) {
    sData.append(arBuffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  }
  close(iFile);
  if (n < 0) {
    sReason = "Datei kann nicht gelesen werden";
    return false;
  }
  return true;
}

bool Missing(const char* sWhat, std::string& sReason) {
  sReason = std::string(sWhat) +
            " können hier nicht gelesen werden: ihre Unterstützung wurde nicht geladen";
  return false;
}

// Standard input goes to a temporary file first, so that it passes the same loader, with the
// same checks, as a pattern file named on the command line.
bool LoadStdinPattern(const TCellLoader& fnLoad, TPixelCellStore& oCells, std::string& sReason) {
  std::string sPath = (fs::temp_directory_path() / "pixeltrace-cli-XXXXXX").string();
  const int iFile = mkstemp(sPath.data());
  if (iFile < 0) {
    sReason = "die Standardeingabe kann nicht in einer temporären Datei abgelegt werden";
    return false;
  }
  bool lCopied = true;
  char arBuffer[65536];
  for (std::size_t n; (n = std::fread(arBuffer, 1, sizeof arBuffer, stdin)) > 0;) {
    lCopied = lCopied && write(iFile, arBuffer, n) == static_cast<ssize_t>(n);
  }
  lCopied = lCopied && std::ferror(stdin) == 0;
  close(iFile);
  const bool lLoaded = lCopied && fnLoad(sPath, oCells, sReason);
  if (!lCopied) {
    sReason = "die Standardeingabe kann nicht gelesen werden";
  }
  // The loader's text names the file it read; the user named standard input.
  for (std::size_t i; (i = sReason.find(sPath)) != std::string::npos;) {
    sReason.replace(i, sPath.size(), StdinName);
  }
  unlink(sPath.c_str());
  return lLoaded;
}

}  // namespace

TInputKind InputKindOf(const std::string& sPath) {
  if (sPath == StdinName) {
    return TInputKind::Stdin;
  }
  const std::string sSuffix = LowerSuffix(sPath);
  if (sSuffix == ".bin") {
    return TInputKind::PatternFile;
  }
  if (sSuffix == ".txt") {
    return TInputKind::TextBoard;
  }
  if (sSuffix == ".pbm") {
    return TInputKind::Pbm;
  }
  if (sSuffix == ".png" || sSuffix == ".bmp" || sSuffix == ".jpg" || sSuffix == ".jpeg") {
    return TInputKind::Picture;
  }
  return TInputKind::Other;
}

std::vector<TPatternInput> ExpandPatternInputs(const std::vector<std::string>& arNames) {
  std::vector<TPatternInput> arInputs;
  bool lStdinTaken = false;
  for (const std::string& sName : arNames) {
    std::error_code oError;
    if (sName == StdinName) {
      arInputs.push_back({sName, lStdinTaken ? "Standardeingabe doppelt angegeben" : ""});
      lStdinTaken = true;
    } else if (fs::is_directory(sName, oError)) {
      std::vector<std::string> arFiles;
      for (fs::directory_iterator it(sName, oError), itEnd; !oError && it != itEnd;
           it.increment(oError)) {
        const std::string sFile = it->path().filename().string();
        if (InputKindOf(sFile) != TInputKind::Other && !it->is_directory(oError)) {
          arFiles.push_back(sFile);
        }
      }
      if (oError) {
        arInputs.push_back({sName, "Ordner kann nicht gelesen werden"});
        continue;
      }
      std::sort(arFiles.begin(), arFiles.end());
      for (const std::string& sFile : arFiles) {
        arInputs.push_back({(fs::path(sName) / sFile).string(), ""});
      }
    } else if (!fs::exists(sName, oError)) {
      arInputs.push_back({sName, "Datei oder Ordner nicht gefunden"});
    } else if (InputKindOf(sName) == TInputKind::Other) {
      arInputs.push_back(
          {sName,
           "Eingabe nicht unterstützt (.bin, .txt, .pbm, .png, .bmp, .jpg oder ein Ordner)"});
    } else {
      arInputs.push_back({sName, ""});
    }
  }
  return arInputs;
}

bool LoadPatternInput(const std::string& sPath, const TPatternLoaders& oLoaders,
                      TPixelCellStore& oCells, std::string& sReason) {
  std::string sData;
  switch (InputKindOf(sPath)) {
    case TInputKind::Stdin:
      return oLoaders.fnPatternFile ? LoadStdinPattern(oLoaders.fnPatternFile, oCells, sReason)
                                    : Missing("Pixelmusterdateien", sReason);
    case TInputKind::PatternFile:
      return oLoaders.fnPatternFile ? oLoaders.fnPatternFile(sPath, oCells, sReason)
                                    : Missing("Pixelmusterdateien", sReason);
    case TInputKind::Picture:
      return oLoaders.fnPicture ? oLoaders.fnPicture(sPath, oCells, sReason)
                                : Missing("Bilder", sReason);
    case TInputKind::TextBoard:
      return ReadWholeFile(sPath, sData, sReason) && ReadTextBoard(sData, oCells, sReason);
    case TInputKind::Pbm: {
      TLumaImage oImage;
      if (!ReadWholeFile(sPath, sData, sReason) || !ReadPbm(sData, oImage, sReason)) {
        return false;
      }
      oCells = CellsFromLuma(oImage);
      return true;
    }
    case TInputKind::Other:
      break;
  }
  sReason = "Eingabe nicht unterstützt";
  return false;
}
