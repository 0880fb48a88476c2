// SPDX-License-Identifier: MIT
#include "uReport.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "uFileReplace.h"
#include "uReportData.h"
#include "uReportPage.h"
#include "uResultsRead.h"

namespace fs = std::filesystem;

namespace {

bool MakeFolder(const fs::path& oFolder, std::string& sError) {
  std::error_code oError;
  fs::create_directories(oFolder, oError);
  // Asks for the outcome and not for create_directories' answer, which is false for a folder that
  // was there already. A file of that name fails here.
  if (!fs::is_directory(oFolder, oError)) {
    sError = oFolder.string() + ": Ordner kann nicht angelegt werden";
    return false;
  }
  return true;
}

// The runs whose pictures the page shows.
std::set<long long> ShownRuns(const TStoredResults& oResults) {
  // PatternRunsOf gives positions in oResults.arRuns; the pictures go by the runs' ids, so they
  // are translated. The set holds a run once even if it is listed twice.
  std::set<long long> arIds;
  for (const TPatternRuns& rPattern : PatternRunsOf(oResults)) {
    for (const std::size_t iRun : rPattern.arRuns) {
      arIds.insert(oResults.arRuns[iRun].iId);
    }
  }
  return arIds;
}

// Writes the pictures of the runs in arShown that have one; arWritten: those written.
bool WritePictures(const std::string& sDb, const fs::path& oFolder,
                   const std::set<long long>& arShown, std::set<long long>& arWritten,
                   std::string& sError) {
  // Kept apart from sError, which ReadRunSvgs may set: a failed read is reported with the
  // database's name, a failed write with the picture's.
  std::string sWriteError;
  const bool lRead = ReadRunSvgs(
      sDb,
      [&](long long iId, const std::string& sSvg) {
        // A run the page does not show is no error: true lets the reading go on.
        if (arShown.count(iId) == 0) {
          return true;
        }
        const fs::path oFile = oFolder / RunPictureFile(iId);
        // Many small files: the page, written last, is what must reach the disk.
        const TFileWriteError oError = WriteFileReplacing(oFile.string(), sSvg, false);
        if (!oError.IsOk()) {
          sWriteError = oFile.string() + ": Datei kann nicht geschrieben werden: " + oError.sReason;
          return false;
        }
        // Entered only once the file is in place, since the page is built from this set.
        arWritten.insert(iId);
        return true;
      },
      sError);
  if (!lRead) {
    sError = sDb + ": " + sError;
    return false;
  }
  // Without a write error this also empties sError.
  sError = sWriteError;
  return sWriteError.empty();
}

}  // namespace

bool WriteReport(const std::string& sDb, const std::string& sFolder, std::string& sError) {
  TStoredResults oResults;
  if (!ReadResults(sDb, oResults, sError)) {
    sError = sDb + ": " + sError;
    return false;
  }
  const fs::path oFolder(sFolder);
  std::set<long long> arPictures;
  // The order counts: creating laeufe creates the report folder above it too, and the pictures
  // need both. A failure in either step returns before the page is touched, so an index.html from
  // an earlier report stays as it was.
  if (!MakeFolder(oFolder / "laeufe", sError) ||
      !WritePictures(sDb, oFolder, ShownRuns(oResults), arPictures, sError)) {
    return false;
  }
  const fs::path oPage = oFolder / "index.html";
  // Only the database's file name goes to the page, not its path; arPictures tells it which runs
  // have a picture.
  const std::string sPage = ReportPage(oResults, fs::path(sDb).filename().string(), arPictures);
  const TFileWriteError oError = WriteFileReplacing(oPage.string(), sPage);
  if (!oError.IsOk()) {
    sError = oPage.string() + ": Datei kann nicht geschrieben werden: " + oError.sReason;
    return false;
  }
  return true;
}
