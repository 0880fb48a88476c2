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

class TFolderWalk {
 public:
  TFolderWalk(bool lRecursive, std::vector<TPatternInput>& rInputs)
      : m_lRecursive(lRecursive), m_rInputs(rInputs) {}

  // Appends the inputs of sFolder; false, appending nothing, when it cannot be listed.
  bool Walk(const std::string& sFolder) {
    TFolderId oId{};
    if (!FolderIdOf(sFolder, oId)) {
      return false;
    }
    std::vector<std::pair<std::string, bool>> arEntries;  // name, whether a folder
    if (!List(sFolder, arEntries)) {
      return false;
    }
    m_arSeen.insert(oId);
    m_arOpen.insert(oId);
    for (const auto& [sName, lFolder] : arEntries) {
      const std::string sPath = (fs::path(sFolder) / sName).string();
      if (!lFolder) {
        m_rInputs.push_back({sPath, "", ""});
      } else if (m_lRecursive) {
        Descend(sPath);
      }
    }
    m_arOpen.erase(oId);
    return true;
  }

 private:
  // The entries of sFolder that are inputs or folders, sorted by name; hidden ones left out.
  static bool List(const std::string& sFolder, std::vector<std::pair<std::string, bool>>& rList) {
    std::error_code oError;
    for (fs::directory_iterator it(sFolder, oError), itEnd; !oError && it != itEnd;
         it.increment(oError)) {
      const std::string sName = it->path().filename().string();
      if (sName.empty() || sName[0] == '.') {
        continue;
      }
      std::error_code oTypeError;
      const bool lFolder = it->is_directory(oTypeError);  // behind a link too
      if (lFolder || InputKindOf(sName) != TInputKind::Other) {
        rList.emplace_back(sName, lFolder);
      }
    }
    std::sort(rList.begin(), rList.end());
    return !oError;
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
  std::set<TFolderId> m_arSeen;  // every folder read so far
  std::set<TFolderId> m_arOpen;  // the folders being read, outermost first
};

}  // namespace

bool AppendFolderInputs(const std::string& sFolder, bool lRecursive,
                        std::vector<TPatternInput>& rInputs) {
  return TFolderWalk(lRecursive, rInputs).Walk(sFolder);
}
