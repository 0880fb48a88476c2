// SPDX-License-Identifier: MIT
#include "uDescriptionCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

#include "uWorkerProcess.h"
#include "uWorkerProtocol.h"

namespace fs = std::filesystem;

namespace {

// Keeps plug-in descriptions on disk, one file each, as a key text followed by the bytes of the
// record. Finding and storing both go through KeyOf, which gives the key and the place of the file
// together, so both follow one rule. An empty folder, stamp or key means that no caching is
// possible, and the callers then give up without an error.
fs::path CacheFolder() {
  const char* sCacheHome = std::getenv("XDG_CACHE_HOME");
  const char* sHome = std::getenv("HOME");
  if (sCacheHome != nullptr && *sCacheHome == '/') {
    return fs::path(sCacheHome) / "pixeltrace" / "plugins";
  }
  if (sHome != nullptr && *sHome != '\0') {
    return fs::path(sHome) / ".cache" / "pixeltrace" / "plugins";
  }
  return {};
}

// "path size mtime", or empty when the file cannot be looked at.
std::string Stamp(const fs::path& oFile) {
  struct stat oStat {};
  if (::stat(oFile.c_str(), &oStat) != 0) {
    return {};
  }
  std::ostringstream oText;
  oText << oFile.string() << ' ' << oStat.st_size << ' ' << oStat.st_mtim.tv_sec << '.'
        << oStat.st_mtim.tv_nsec;
  return oText.str();
}

// What the kept record must have been made under: the protocol, the worker program and the file.
std::string KeyOf(const std::string& sFile, fs::path& rCacheFile) {
  std::error_code oError;
  const fs::path oFile = fs::canonical(sFile, oError);
  const fs::path oFolder = CacheFolder();
  const std::string sWorker = TWorkerProcess::ProgramFile();
  if (oError || oFolder.empty() || sWorker.empty()) {
    return {};
  }
  const std::string sFileStamp = Stamp(oFile);
  const std::string sWorkerStamp = Stamp(sWorker);
  if (sFileStamp.empty() || sWorkerStamp.empty()) {
    return {};
  }
  char sName[32];
  // Two paths with the same hash would share one cache file. The key holds the full path as well,
  // so the record of one does not match the key of the other.
  std::snprintf(sName, sizeof sName, "%016zx", std::hash<std::string>()(oFile.string()));
  rCacheFile = oFolder / (std::string(sName) + ".desc");
  // The closing newline marks where the record begins, and keeps a stamp ending in .12 from being
  // the beginning of one ending in .123.
  return "pixeltrace-plugin-description " + std::to_string(WorkerProtocolVersion) + "\n" +
         sFileStamp + "\n" + sWorkerStamp + "\n";
}

}  // namespace

bool FindCachedDescription(const std::string& sFile, std::vector<char>& rRecord) {
  fs::path oCacheFile;
  const std::string sKey = KeyOf(sFile, oCacheFile);
  if (sKey.empty()) {
    return false;
  }
  std::ifstream oIn(oCacheFile, std::ios::binary);
  std::string sContents((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
  if (!oIn.eof() || sContents.compare(0, sKey.size(), sKey) != 0) {
    return false;
  }
  rRecord.assign(sContents.begin() + static_cast<std::ptrdiff_t>(sKey.size()), sContents.end());
  return true;
}

void StoreCachedDescription(const std::string& sFile, const std::vector<char>& arRecord) {
  fs::path oCacheFile;
  const std::string sKey = KeyOf(sFile, oCacheFile);
  std::error_code oError;
  // create_directories also returns false when the folder already exists, so the error code is
  // what counts here, not the result.
  if (sKey.empty() || (fs::create_directories(oCacheFile.parent_path(), oError), oError)) {
    return;
  }
  // Written beside it and renamed, so that a reader finds the old record or the new one whole.
  const fs::path oTemporary = oCacheFile.string() + "." + std::to_string(getpid());
  {
    // The process id in the name keeps two processes from writing the same temporary file. The
    // block closes the stream, and so flushes it, before the rename.
    std::ofstream oOut(oTemporary, std::ios::binary | std::ios::trunc);
    oOut << sKey;
    oOut.write(arRecord.data(), static_cast<std::streamsize>(arRecord.size()));
    if (!oOut) {
      oOut.close();
      fs::remove(oTemporary, oError);
      return;
    }
  }
  fs::rename(oTemporary, oCacheFile, oError);
  if (oError) {
    fs::remove(oTemporary, oError);
  }
}
