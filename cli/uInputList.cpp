// SPDX-License-Identifier: MIT
#include "uInputList.h"

#include <cerrno>
#include <cstdio>

#include "uFileErrorText.h"

// Gathers bytes into one buffer and appends it to rNames whenever the end byte arrives and the
// buffer is not empty. Names gathered before a read error stay in rNames although the result is
// then false.
bool ReadInputList(const std::string& sList, bool lNulSeparated, std::vector<std::string>& rNames,
                   std::string& sError) {
  std::FILE* pFile = sList == "-" ? stdin : std::fopen(sList.c_str(), "rb");
  if (pFile == nullptr) {
    sError = sList + ": --files-from: Datei kann nicht geöffnet werden: " + FileErrorText(errno);
    return false;
  }
  const char cEnd = lNulSeparated ? '\0' : '\n';
  std::string sName;
  for (int c; (c = std::getc(pFile)) != EOF;) {
    if (static_cast<char>(c) != cEnd) {
      sName += static_cast<char>(c);
    } else if (!sName.empty()) {
      rNames.push_back(sName);
      sName.clear();
    }
  }
  if (!sName.empty()) {
    rNames.push_back(sName);  // the last entry needs no end
  }
  const bool lRead = std::ferror(pFile) == 0;
  // Kept before fclose, which may overwrite errno and so change the reason given below.
  const int iErrno = errno;
  if (pFile != stdin) {
    std::fclose(pFile);
  }
  if (!lRead) {
    sError = sList + ": --files-from: Datei kann nicht gelesen werden: " + FileErrorText(iErrno);
  }
  return lRead;
}
