// SPDX-License-Identifier: MIT
#include "uResultsMerge.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "uResultsSchema.h"
#include "uSqlite.h"

namespace fs = std::filesystem;

namespace {

// Joins several results databases into a new one. CheckInputs opens every input for reading and
// collects its columns before anything is written; Build then attaches the inputs one by one as
// "src" to a database under a temporary name, and CopyRuns appends their rows with shifted ids.
// MergeResults finally renames that file to the output or removes it, so an existing output stays
// untouched until the rename. The column lists run parallel to arInputs, and Build pairs them by
// index.
bool IsSameFile(const std::string& sA, const std::string& sB) {
  std::error_code oError;
  // Compares the files themselves, so another spelling of the path or a link is recognised too. If
  // the output does not exist yet, the result is false and the error is of no interest.
  return fs::equivalent(sA, sB, oError);
}

// Checks each input before anything is written and reads its catalog; false with "FILE: reason".
bool CheckInputs(const std::string& sOut, const std::vector<std::string>& arInputs,
                 std::vector<std::vector<TResultColumn>>& rColumns, std::string& sError) {
  for (const std::string& sInput : arInputs) {
    if (IsSameFile(sInput, sOut)) {
      sError = sInput + ": die Ausgabe von --db-merge kann nicht zugleich Eingabe sein";
      return false;
    }
    TSqlite oInput;
    std::vector<TResultColumn> arColumns;
    std::string sReason;
    if (!oInput.Open(sInput, TSqlite::TMode::Read, sReason) ||
        !CheckResultsSchema(oInput, sReason) || !ReadResultColumns(oInput, arColumns, sReason)) {
      sError = sInput + ": " + sReason;
      return false;
    }
    rColumns.push_back(std::move(arColumns));
  }
  return true;
}

// Copies the runs of the database attached as "src" after those in the main one, in one
// transaction.
bool CopyRuns(const TSqlite& oDb, const std::vector<TResultColumn>& arColumns,
              std::string& sError) {
  // Takes the write lock at once, so the highest id read next still holds when the rows are
  // inserted.
  if (!oDb.Exec("BEGIN IMMEDIATE", sError)) {
    return false;
  }
  TStatement oLast(oDb, "SELECT ifnull(max(id), 0) FROM main.run");
  // Added to every id of the input. If the output already reaches id 3, the input's runs 1 and 2
  // become 4 and 5. The highest id is used and not the number of rows, as ids may have gaps.
  const long long iOffset = oLast.Step() ? oLast.Int(0) : 0;
  const std::string sOffset = std::to_string(iOffset);
  // The same list names the target and the source columns, so their order in the two files may
  // differ.
  std::string sColumns = RunOwnColumns;
  for (const TResultColumn& rColumn : arColumns) {
    sColumns += ", " + QuotedIdentifier(rColumn.sName);
  }
  // The order matters: the columns must exist before the INSERT names them. The rows of run_svg
  // get the same offset as the runs, which keeps each SVG with its run.
  const bool lCopied =
      oLast.IsOk() && AddResultColumns(oDb, arColumns, sError) &&
      oDb.Exec("INSERT INTO main.run (id, " + sColumns + ") SELECT id + " + sOffset + ", " +
                   sColumns +
                   " FROM src.run ORDER BY id; INSERT INTO main.run_svg SELECT run_id + " +
                   sOffset + ", svg FROM src.run_svg ORDER BY run_id;",
               sError) &&
      oDb.Exec("COMMIT", sError);
  if (!lCopied) {
    // The one failure in the chain that does not fill sError itself.
    if (!oLast.IsOk()) {
      sError = oLast.Reason();
    }
    std::string sIgnored;
    oDb.Exec("ROLLBACK", sIgnored);
  }
  return lCopied;
}

// Builds the joined database in sFile; false with a German line naming the file at fault.
bool Build(const std::string& sFile, const std::string& sOut,
           const std::vector<std::string>& arInputs,
           const std::vector<std::vector<TResultColumn>>& arColumns, std::string& sError) {
  TSqlite oDb;
  std::string sReason;
  if (!oDb.Open(sFile, TSqlite::TMode::ReadWriteCreate, sReason) ||
      !PrepareResultsSchema(oDb, sReason)) {
    // Names the output the user asked for, not the temporary file.
    sError = sOut + ": " + sReason;
    return false;
  }
  for (std::size_t i = 0; i < arInputs.size(); ++i) {
    // The path is bound as a value, so quotes in a file name need no escaping.
    TStatement oAttach(oDb, "ATTACH DATABASE ? AS src");
    oAttach.Bind(1, arInputs[i]);
    oAttach.Step();
    // Detaching frees the name "src" for the next input. A failed ATTACH keeps its reason in the
    // statement, the later steps theirs in sReason.
    if (!oAttach.IsOk() || !CopyRuns(oDb, arColumns[i], sReason) ||
        !oDb.Exec("DETACH DATABASE src", sReason)) {
      sError = arInputs[i] + ": " + (oAttach.IsOk() ? sReason : oAttach.Reason());
      return false;
    }
  }
  return true;
}

}  // namespace

bool MergeResults(const std::string& sOut, const std::vector<std::string>& arInputs,
                  std::string& sError) {
  std::vector<std::vector<TResultColumn>> arColumns;
  if (!CheckInputs(sOut, arInputs, arColumns, sError)) {
    return false;
  }
  // Built beside the output under a hidden name, which takes the output's name once complete.
  const fs::path oOut(sOut);
  // The same folder keeps the rename within one file system. "out/all.db" in process 42 is built
  // as "out/.all.db.merging-42".
  const fs::path oBuilding = oOut.parent_path() / ("." + oOut.filename().string() + ".merging-" +
                                                   std::to_string(::getpid()));
  std::error_code oError;
  // A file left by an earlier process with the same number would otherwise be opened and added to.
  fs::remove(oBuilding, oError);
  const bool lBuilt = Build(oBuilding.string(), sOut, arInputs, arColumns, sError);
  if (lBuilt) {
    // Build has returned, so its connection is out of scope before the file is moved. An existing
    // output is replaced.
    fs::rename(oBuilding, oOut, oError);
    if (oError) {
      sError = sOut + ": Datei kann nicht geschrieben werden: " + oError.message();
    }
  }
  // A successful rename clears oError, so nothing left there by the first remove counts as a
  // failure.
  if (!lBuilt || oError) {
    std::error_code oIgnored;
    fs::remove(oBuilding, oIgnored);
    // SQLite keeps its rollback journal beside the database under this suffix, and a build broken
    // off may leave one.
    fs::remove(oBuilding.string() + "-journal", oIgnored);
    return false;
  }
  return true;
}
