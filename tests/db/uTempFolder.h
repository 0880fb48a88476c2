// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A folder of its own below the temporary folder, removed with everything in it at the end.
class TTempFolder {
 public:
  TTempFolder() {
    std::string sTemplate = (std::filesystem::temp_directory_path() / "pt-db-XXXXXX").string();
    if (mkdtemp(sTemplate.data()) != nullptr) {
      m_sPath = sTemplate;
    }
  }
  ~TTempFolder() {
    std::error_code oError;
    std::filesystem::remove_all(m_sPath, oError);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  bool IsValid() const { return !m_sPath.empty(); }
  std::string Path(const std::string& sName) const { return m_sPath + "/" + sName; }
  const std::string& Root() const { return m_sPath; }

 private:
  std::string m_sPath;
};
