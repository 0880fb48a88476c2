// SPDX-License-Identifier: MIT
#include "uResultsRead.h"

#include "uSqlite.h"

namespace {

// Turns the rows of a results database into structures, or passes its pictures one by one to a
// callback. Both readers open and check the file through the same helper first. The run query is
// built from the catalog, so the catalog must be read before the runs. Each loop is followed by
// IsOk(), because Step() ends alike after the last row and on a failure.
bool OpenResults(const std::string& sPath, TSqlite& rDb, std::string& sError) {
  return rDb.Open(sPath, TSqlite::TMode::Read, sError) && CheckResultsSchema(rDb, sError);
}

bool ReadRuns(const TSqlite& oDb, TStoredResults& rResults, std::string& sError) {
  // The places read below follow this list: id is 0, the ten own columns are 1 to 10, the picture
  // test is 11, and the catalog starts at 12, so its third column is read at 14.
  std::string sColumns = std::string("id, ") + RunOwnColumns +
                         ", EXISTS (SELECT 1 FROM run_svg WHERE run_id = run.id)";
  for (const TResultColumn& rColumn : rResults.arColumns) {
    sColumns += ", " + QuotedIdentifier(rColumn.sName);
  }
  TStatement oRuns(oDb, "SELECT " + sColumns + " FROM run ORDER BY id");
  while (oRuns.Step()) {
    TStoredRun oRun;
    oRun.iId = oRuns.Int(0);
    oRun.sPattern = oRuns.Text(1);
    oRun.sAlgorithm = oRuns.Text(2);
    oRun.sOptions = oRuns.Text(3);
    oRun.sParameters = oRuns.Text(4);
    // A start needs both coordinates; Int() alone would turn a NULL into 0.
    if (!oRuns.IsNull(5) && !oRuns.IsNull(6)) {
      oRun.oStart = std::make_pair(static_cast<int>(oRuns.Int(5)), static_cast<int>(oRuns.Int(6)));
    }
    oRun.lOk = oRuns.Int(7) != 0;
    oRun.sMessage = oRuns.Text(8);
    oRun.sRunnerVersion = oRuns.Text(9);
    oRun.sRecordedAt = oRuns.Text(10);
    oRun.lHasSvg = oRuns.Int(11) != 0;
    for (std::size_t i = 0; i < rResults.arColumns.size(); ++i) {
      oRun.arValues.push_back(oRuns.Real(12 + static_cast<int>(i)));
    }
    rResults.arRuns.push_back(std::move(oRun));
  }
  if (!oRuns.IsOk()) {
    sError = oRuns.Reason();
    return false;
  }
  return true;
}

}  // namespace

bool ReadResults(const std::string& sPath, TStoredResults& rResults, std::string& sError) {
  rResults = {};
  TSqlite oDb;
  if (!OpenResults(sPath, oDb, sError) || !oDb.Exec("BEGIN", sError)) {
    return false;
  }
  // One read transaction: a runner appending meanwhile adds nothing half-way.
  const bool lRead =
      ReadResultColumns(oDb, rResults.arColumns, sError) && ReadRuns(oDb, rResults, sError);
  // Ends the transaction after a failed read too, without overwriting that read's reason in
  // sError.
  std::string sIgnored;
  oDb.Exec("COMMIT", sIgnored);
  return lRead;
}

bool ReadRunSvgs(const std::string& sPath,
                 const std::function<bool(long long iId, const std::string& sSvg)>& fnTake,
                 std::string& sError) {
  TSqlite oDb;
  if (!OpenResults(sPath, oDb, sError)) {
    return false;
  }
  TStatement oSvgs(oDb, "SELECT run_id, svg FROM run_svg ORDER BY run_id");
  while (oSvgs.Step()) {
    if (!fnTake(oSvgs.Int(0), oSvgs.Text(1))) {
      // A stop asked for by fnTake counts as success.
      return true;
    }
  }
  if (!oSvgs.IsOk()) {
    sError = oSvgs.Reason();
    return false;
  }
  return true;
}
