// SPDX-License-Identifier: MIT
#include "uPatternInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "uGridMap.h"
#include "uImageImport.h"
#include "uInputFolders.h"
#include "uTextBoard.h"

namespace fs = std::filesystem;

namespace {

const std::string StdinName = "-";

constexpr std::uintmax_t MaxPlainBytes = MaxPlainInputBytes;

std::string LowerSuffix(const std::string& sPath) {
  std::string sSuffix = fs::path(sPath).extension().string();
  std::transform(sSuffix.begin(), sSuffix.end(), sSuffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return sSuffix;
}

// The descriptor of a regular file opened for reading, -1 with a reason. The file is opened
// without waiting for a writer and checked on the opened descriptor, so a pipe put in its place
// never blocks the run. iSize is the file's size.
int OpenRegularFile(const std::string& sPath, std::uintmax_t& iSize, std::string& sReason) {
  const int iFile = open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (iFile < 0) {
    sReason = "Datei kann nicht geöffnet werden";
    return -1;
  }
  struct stat oStat {};
  if (fstat(iFile, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    close(iFile);
    sReason = "keine reguläre Datei";
    return -1;
  }
  iSize = static_cast<std::uintmax_t>(oStat.st_size);
  return iFile;
}

// Up to iSize bytes of iFile; -1 on a read error.
ssize_t ReadSome(int iFile, char* pBuffer, std::size_t iSize) {
  ssize_t n = 0;
  while ((n = read(iFile, pBuffer, iSize)) < 0 && errno == EINTR) {
  }
  return n;
}

// The whole of a regular file of at most MaxPlainBytes; false with a reason.
bool ReadWholeFile(const std::string& sPath, std::string& sData, std::string& sReason) {
  std::uintmax_t iSize = 0;
  const int iFile = OpenRegularFile(sPath, iSize, sReason);
  if (iFile < 0) {
    return false;
  }
  if (iSize > MaxPlainBytes) {
    close(iFile);
    sReason = "zu groß";
    return false;
  }
  char arBuffer[65536];
  sData.clear();
  sData.reserve(static_cast<std::size_t>(iSize));  // held once, not again while growing
  ssize_t n = 0;
  while ((n = ReadSome(iFile, arBuffer, sizeof arBuffer)) > 0) {
    sData.append(arBuffer, static_cast<std::size_t>(n));
  }
  close(iFile);
  if (n < 0) {
    sReason = "Datei kann nicht gelesen werden";
    return false;
  }
  return true;
}

// A PBM file fitted to cells of oSize as it is read, a block at a time, or one cell per pixel:
// neither the file nor the picture is held whole.
bool ReadPbmFile(const std::string& sPath, const TImportTone& oTone, const TInputSize& oSize,
                 TPixelCellStore& oCells, std::string& sReason) {
  std::uintmax_t iSize = 0;
  const int iFile = OpenRegularFile(sPath, iSize, sReason);
  if (iFile < 0) {
    return false;
  }
  std::uintmax_t iLeft = MaxPlainBytes;
  bool lTooLarge = false;
  bool lReadError = false;
  const TByteSource fnSource = [&](char* pBuffer, std::size_t iWanted) -> std::size_t {
    if (iLeft == 0) {
      // One byte more tells a file that ends at the limit from one that goes on.
      char cMore = 0;
      const ssize_t n = ReadSome(iFile, &cMore, 1);
      lReadError = n < 0;
      lTooLarge = n > 0;
      return 0;
    }
    const ssize_t n = ReadSome(iFile, pBuffer, std::min<std::uintmax_t>(iWanted, iLeft));
    lReadError = n < 0;
    if (n <= 0) {
      return 0;
    }
    iLeft -= static_cast<std::uintmax_t>(n);
    return static_cast<std::size_t>(n);
  };
  TCellFit oFit(true, oSize.iWidth, oSize.iHeight);
  TNativeCells oNative(oTone);
  ILumaRows& rRows = oSize.lNative ? static_cast<ILumaRows&>(oNative) : oFit;
  const bool lRead =
      ReadPbm(fnSource, rRows, sReason, oSize.lNative ? TPixelCellStore::MaxSide : MaxPbmSide);
  close(iFile);
  if (!lRead && lReadError) {
    sReason = "Datei kann nicht gelesen werden";
  } else if (!lRead && lTooLarge) {
    sReason = "zu groß: mehr als " + std::to_string(MaxPlainBytes / (1024 * 1024)) +
              " MiB bis zum Ende der Pixeldaten";
  }
  if (lRead) {
    oCells = oSize.lNative ? oNative.Take() : CellsFromGreys(oFit.Greys(), oTone);
  }
  return lRead;
}

bool Missing(const char* sWhat, std::string& sReason) {
  sReason = std::string(sWhat) +
            " können hier nicht gelesen werden: ihre Unterstützung wurde nicht geladen";
  return false;
}

// Whether the first n bytes of a file could start a text board: cells and line ends alone.
bool IsBoardHead(const unsigned char* p, std::size_t n) {
  const auto IsBoardByte = [](unsigned char c) {
    return c == '.' || c == '#' || c == '\r' || c == '\n' || std::isdigit(c) != 0;
  };
  return n > 0 && std::all_of(p, p + n, IsBoardByte);
}

// The suffix of the kind the first bytes of a file show: a PNG, BMP or JPEG picture by its
// signature, a netpbm file by "P" and a digit (the PBM reader refuses all but P1 and P4), a text
// board by cells and line ends alone, a grid map by its first word. Anything else is taken for a
// pattern file, which has no signature: its reader tells a damaged one or another file from a
// pattern.
const char* SuffixByContent(const unsigned char* p, std::size_t n) {
  const auto Starts = [&](std::initializer_list<unsigned char> arBytes) {
    return n >= arBytes.size() && std::equal(arBytes.begin(), arBytes.end(), p);
  };
  if (Starts({0x89, 'P', 'N', 'G'})) {
    return ".png";
  }
  if (Starts({'B', 'M'})) {
    return ".bmp";
  }
  if (Starts({0xFF, 0xD8, 0xFF})) {
    return ".jpg";
  }
  if (n >= 2 && p[0] == 'P' && std::isdigit(p[1]) != 0) {
    return ".pbm";
  }
  if (IsBoardHead(p, n)) {
    return ".txt";
  }
  if (Starts({'t', 'y', 'p', 'e', ' '})) {
    return ".map";
  }
  return ".bin";
}

// Standard input goes to a temporary file first, named by the kind its content shows, so that it
// passes the same reader, with the same checks, as a file of that kind named on the command line.
bool LoadStdinPattern(const TPatternLoaders& oLoaders, TPixelCellStore& oCells,
                      std::string& sReason) {
  std::string sPath = (fs::temp_directory_path() / "pixeltrace-cli-XXXXXX").string();
  const int iFile = mkstemp(sPath.data());
  if (iFile < 0) {
    sReason = "die Standardeingabe kann nicht in einer temporären Datei abgelegt werden";
    return false;
  }
  bool lCopied = true;
  unsigned char arHead[8];
  std::size_t iHead = 0;
  char arBuffer[65536];
  for (std::size_t n; (n = std::fread(arBuffer, 1, sizeof arBuffer, stdin)) > 0;) {
    for (std::size_t i = 0; i < n && iHead < sizeof arHead; ++i) {
      arHead[iHead++] = static_cast<unsigned char>(arBuffer[i]);
    }
    lCopied = lCopied && write(iFile, arBuffer, n) == static_cast<ssize_t>(n);
  }
  lCopied = lCopied && std::ferror(stdin) == 0;
  close(iFile);
  const char* sSuffix = SuffixByContent(arHead, iHead);
  const std::string sNamed = sPath + sSuffix;
  bool lLoaded = false;
  if (!lCopied) {
    sReason = "die Standardeingabe kann nicht gelesen werden";
  } else if (std::rename(sPath.c_str(), sNamed.c_str()) != 0) {
    sReason = "die Standardeingabe kann nicht in einer temporären Datei abgelegt werden";
  } else {
    sPath = sNamed;
    lLoaded = LoadPatternInput(sPath, oLoaders, oCells, sReason);
  }
  // The reader's text names the file it read; the user named standard input.
  for (std::size_t i; (i = sReason.find(sPath)) != std::string::npos;) {
    sReason.replace(i, sPath.size(), StdinName);
  }
  unlink(sPath.c_str());
  return lLoaded;
}

}  // namespace

TPbmBounds LargestPbms() {
  // The shortest header of a picture of two sides of iDigits digits each: "P1\nW H\n".
  const auto HeaderBytes = [](int iSide) {
    return static_cast<std::uintmax_t>(2 * std::to_string(iSide).size() + 5);
  };
  const auto Rows = [&](int iWidth, std::uintmax_t iRowBytes) {
    const std::uintmax_t iRoom = MaxPlainBytes - HeaderBytes(iWidth);
    return static_cast<int>(std::min<std::uintmax_t>(MaxPbmSide, iRoom / iRowBytes));
  };
  TPbmBounds oBounds;
  oBounds.iP4Width = MaxPbmSide;
  oBounds.iP4Height = Rows(MaxPbmSide, (MaxPbmSide + 7) / 8);
  const int iSide =
      std::min(MaxPbmSide, static_cast<int>(std::sqrt(static_cast<double>(MaxPlainBytes))));
  oBounds.iP1Width = iSide;
  oBounds.iP1Height = Rows(iSide, static_cast<std::uintmax_t>(iSide));
  return oBounds;
}

bool MayBeTextBoard(const std::string& sPath) {
  std::uintmax_t iSize = 0;
  std::string sReason;
  const int iFile = OpenRegularFile(sPath, iSize, sReason);
  if (iFile < 0) {
    return true;
  }
  // The start of a board's first line: as long as a default board's line with its end, "\r\n"
  // included (a wider board's line starts the same way).
  unsigned char arHead[TPixelCellStore::DefaultWidth + 2];
  const ssize_t n = ReadSome(iFile, reinterpret_cast<char*>(arHead), sizeof arHead);
  close(iFile);
  return n < 0 || IsBoardHead(arHead, static_cast<std::size_t>(n));
}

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
  if (sSuffix == ".map") {
    return TInputKind::GridMap;
  }
  if (sSuffix == ".png" || sSuffix == ".bmp" || sSuffix == ".jpg" || sSuffix == ".jpeg") {
    return TInputKind::Picture;
  }
  return TInputKind::Other;
}

std::vector<TPatternInput> ExpandPatternInputs(const std::vector<std::string>& arNames,
                                               bool lRecursive,
                                               std::vector<TPassedOver>* pPassedOver) {
  std::vector<TPatternInput> arInputs;
  bool lStdinTaken = false;
  for (const std::string& sName : arNames) {
    std::error_code oError;
    if (sName == StdinName) {
      arInputs.push_back({sName, lStdinTaken ? "Standardeingabe doppelt angegeben" : "", ""});
      lStdinTaken = true;
    } else if (fs::is_directory(sName, oError)) {
      if (!AppendFolderInputs(sName, lRecursive, arInputs, pPassedOver)) {
        arInputs.push_back({sName, "Ordner kann nicht gelesen werden", ""});
      }
    } else if (!fs::exists(sName, oError)) {
      arInputs.push_back({sName, "Datei oder Ordner nicht gefunden", ""});
    } else if (InputKindOf(sName) == TInputKind::Other) {
      arInputs.push_back({sName,
                          "Eingabe nicht unterstützt (.bin, .txt, .pbm, .png, .bmp, .jpg, .jpeg, "
                          ".map oder ein Ordner)",
                          ""});
    } else {
      arInputs.push_back({sName, "", ""});
    }
  }
  return arInputs;
}

bool LoadPatternInput(const std::string& sPath, const TPatternLoaders& oLoaders,
                      TPixelCellStore& oCells, std::string& sReason) {
  std::string sData;
  switch (InputKindOf(sPath)) {
    case TInputKind::Stdin:
      return LoadStdinPattern(oLoaders, oCells, sReason);
    case TInputKind::PatternFile:
      return oLoaders.fnPatternFile ? oLoaders.fnPatternFile(sPath, oCells, sReason)
                                    : Missing("Pixelmusterdateien", sReason);
    case TInputKind::Picture:
      return oLoaders.fnPicture ? oLoaders.fnPicture(sPath, oCells, sReason)
                                : Missing("Bilder", sReason);
    case TInputKind::TextBoard:
      return ReadWholeFile(sPath, sData, sReason) &&
             ReadTextBoard(sData, oCells, sReason, oLoaders.oSize);
    case TInputKind::GridMap:
      return ReadWholeFile(sPath, sData, sReason) && ReadGridMap(sData, oCells, sReason);
    case TInputKind::Pbm:
      return ReadPbmFile(sPath, oLoaders.oTone, oLoaders.oSize, oCells, sReason);
    case TInputKind::Other:
      break;
  }
  sReason = "Eingabe nicht unterstützt";
  return false;
}
