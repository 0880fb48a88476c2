// SPDX-License-Identifier: MIT
#include "uInputFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A folder's identity, the same under every link that leads to it.
using TFolderId = std::pair<dev_t, ino_t>;

bool FolderIdOf(const std::string& sPath, TFolderId& rId) {
  struct stat oStat {};
  if (::stat(sPath.c_str(), &oStat) != 0) {
    return false;
  }
  rId = {oStat.st_dev, oStat.st_ino};
  return true;
}

// Why an entry of a folder is no input, as --verbose says it.
const char* const HiddenText = "übergangen: der Name beginnt mit '.'";
const char* const OtherKindText = "übergangen: keine Eingabe nach der Endung des Namens";
const char* const TruthText = "übergangen: die Lösung eines Musters";
const char* const NoBoardText =
    "übergangen: kein Textbrett (die erste Zeile hat andere Zeichen als '.', '#' und Ziffern)";
const char* const SubfolderText = "übergangen: ein Unterordner, gelesen nur mit -r";

// An entry of a folder as the walk takes it.
struct TEntry {
  std::string sName;
  bool lFolder = false;
  const char* sPassedOver = nullptr;  // why it is no input; null for an input or a folder

  bool operator<(const TEntry& oOther) const { return sName < oOther.sName; }
};

class TFolderWalk {
 public:
  TFolderWalk(bool lRecursive, std::vector<TPatternInput>& rInputs,
              std::vector<TPassedOver>* pPassedOver)
      : m_lRecursive(lRecursive), m_rInputs(rInputs), m_pPassedOver(pPassedOver) {}

  // Appends the inputs of sFolder; false, appending nothing, when it cannot be listed.
  bool Walk(const std::string& sFolder) {
    TFolderId oId{};
    if (!FolderIdOf(sFolder, oId)) {
      return false;
    }
    std::vector<TEntry> arEntries;
    if (!List(sFolder, arEntries)) {
      return false;
    }
    m_arSeen.insert(oId);
    m_arOpen.insert(oId);
    for (const TEntry& rEntry : arEntries) {
      const std::string sPath = (fs::path(sFolder) / rEntry.sName).string();
      if (rEntry.sPassedOver != nullptr) {
        PassOver(sPath, rEntry.sPassedOver);
      } else if (!rEntry.lFolder) {
        m_rInputs.push_back({sPath, "", ""});
      } else {
        Descend(sPath);
      }
    }
    m_arOpen.erase(oId);
    return true;
  }

 private:
  // The entries of sFolder sorted by name, each an input, a folder or passed over.
  bool List(const std::string& sFolder, std::vector<TEntry>& rList) const {
    std::error_code oError;
    for (fs::directory_iterator it(sFolder, oError), itEnd; !oError && it != itEnd;
         it.increment(oError)) {
      TEntry oEntry;
      oEntry.sName = it->path().filename().string();
      if (oEntry.sName.empty()) {
        continue;
      }
      std::error_code oTypeError;
      oEntry.lFolder = it->is_directory(oTypeError);  // behind a link too
      if (oEntry.sName[0] == '.') {
        oEntry.sPassedOver = HiddenText;
      } else if (oEntry.lFolder && !m_lRecursive) {
        oEntry.sPassedOver = SubfolderText;
      } else if (!oEntry.lFolder) {
        oEntry.sPassedOver = PassedOverFile(it->path().string());
      }
      rList.push_back(std::move(oEntry));
    }
    std::sort(rList.begin(), rList.end());
    return !oError;
  }

  // Why the file sPath in a folder is no input; null when it is one.
  static const char* PassedOverFile(const std::string& sPath) {
    const TInputKind enKind = InputKindOf(sPath);
    if (enKind == TInputKind::Other) {
      const std::string sTruth = ".truth.json";
      const bool lTruth = sPath.size() > sTruth.size() &&
                          sPath.compare(sPath.size() - sTruth.size(), sTruth.size(), sTruth) == 0;
      return lTruth ? TruthText : OtherKindText;
    }
    if (enKind == TInputKind::TextBoard && !MayBeTextBoard(sPath)) {
      return NoBoardText;
    }
    return nullptr;
  }

  void PassOver(const std::string& sPath, const char* sWhy) {
    if (m_pPassedOver != nullptr) {
      m_pPassedOver->push_back({sPath, sWhy});
    }
  }

  void Descend(const std::string& sPath) {
    TFolderId oId{};
    if (!FolderIdOf(sPath, oId)) {
      m_rInputs.push_back({sPath, "Ordner kann nicht gelesen werden", ""});
    } else if (m_arOpen.count(oId) != 0) {
      m_rInputs.push_back({sPath, "Ordnerschleife: führt zurück in einen Ordner darüber", ""});
    } else if (m_arSeen.count(oId) == 0 && !Walk(sPath)) {
      m_rInputs.push_back({sPath, "Ordner kann nicht gelesen werden", ""});
    }
  }

  bool m_lRecursive;
  std::vector<TPatternInput>& m_rInputs;
  std::vector<TPassedOver>* m_pPassedOver;
  std::set<TFolderId> m_arSeen;  // every folder read so far
  std::set<TFolderId> m_arOpen;  // the folders being read, outermost first
};

}  // namespace

bool AppendFolderInputs(const std::string& sFolder, bool lRecursive,
                        std::vector<TPatternInput>& rInputs,
                        std::vector<TPassedOver>* pPassedOver) {
  return TFolderWalk(lRecursive, rInputs, pPassedOver).Walk(sFolder);
}
