// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <string>

#include "uResultsRead.h"

// The report page of a results database as one HTML document, German throughout: a head with
// what the database holds, the leaderboard (a sortable table of each set's means), the spread of
// each shown score per set (box plots), the curves of each sweep, and per pattern the latest run
// of each kind as a picture with its scores. Style sheet, script and charts are inline; only the
// runs' pictures are files of their own, "laeufe/ID.svg" beside the page, for the runs in
// arPictures.
std::string ReportPage(const TStoredResults& oResults, const std::string& sDbName,
                       const std::set<long long>& arPictures);

// The file of a run's picture, relative to the page.
std::string RunPictureFile(long long iRunId);
