// SPDX-License-Identifier: MIT
#include "uPluginTrust.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Decides whether a plug-in file may be loaded, from the owner and mode of the file and of the
// folders above it. PluginTrustProblem resolves symbolic links first, then walks from the real
// file up to the root and stops at the first problem text ProblemOf returns.
std::string ModeText(mode_t iMode) {
  char sMode[8];
  std::snprintf(sMode, sizeof sMode, "%04o", static_cast<unsigned>(iMode & 07777));
  return sMode;
}

std::string OwnerText(uid_t iUid) {
  const passwd* pUser = getpwuid(iUid);
  return pUser != nullptr ? std::string(pUser->pw_name) : "Benutzer " + std::to_string(iUid);
}

// The problem of one path on the way; sWhat names it in the text ("es", "den Ordner /x").
std::string ProblemOf(const struct stat& oStat, const std::string& sWhat, bool lStickyAllowed) {
  if (oStat.st_uid != geteuid() && oStat.st_uid != 0) {
    return "wird nicht geladen: " + sWhat + " gehört " + OwnerText(oStat.st_uid) +
           ", nicht dem Benutzer des Programms oder root";
  }
  const bool lOthersWrite = (oStat.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  // /tmp with mode 1777 passes on the way to /tmp/x/p.so, but is refused as the own folder of
  // /tmp/p.so, where lStickyAllowed is false.
  if (lOthersWrite && !(lStickyAllowed && (oStat.st_mode & S_ISVTX) != 0)) {
    return "wird nicht geladen: andere dürfen " + (sWhat == "es" ? std::string("es") : sWhat) +
           " ändern (Modus " + ModeText(oStat.st_mode) + ")";
  }
  return {};
}

}  // namespace

std::string PluginTrustProblem(const std::string& sFile) {
  std::error_code oError;
  const fs::path oFile = fs::canonical(sFile, oError);
  struct stat oStat {};
  if (oError || ::stat(oFile.c_str(), &oStat) != 0) {
    return {};
  }
  std::string sProblem = ProblemOf(oStat, "es", false);
  bool lOwnFolder = true;
  for (fs::path oFolder = oFile.parent_path(); sProblem.empty(); oFolder = oFolder.parent_path()) {
    if (::stat(oFolder.c_str(), &oStat) == 0) {
      sProblem = ProblemOf(oStat, "den Ordner " + oFolder.string(), !lOwnFolder);
    }
    lOwnFolder = false;
    // The parent of the root is the root itself, so without this break the walk would not end.
    if (oFolder == oFolder.root_path()) {
      break;
    }
  }
  return sProblem;
}
