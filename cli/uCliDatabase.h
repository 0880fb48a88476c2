// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "uCliOptions.h"
#include "uResultsDb.h"
#include "uRunMetrics.h"

// The runner's results database: "--db FILE" appends a row per run, and the tasks that read
// databases instead of running: "--db-merge OUT IN...", "--summary-from FILE" and
// "--report FILE FOLDER".

// The figure and score columns of the database: the CSV's (MetricColumns), by their keys.
std::vector<TResultColumn> RunnerResultColumns();

// Appends one measured run of an input to its runs rRuns as the database keeps it, recorded now.
// Its picture is kept for the first run of each algorithm and parameter set on the input (of
// "--start all", that from the first start): what the report shows, at a small part of the size
// of every run's.
void AppendResultRun(std::vector<TResultRun>& rRuns, const std::string& sPattern,
                     const TRunSetup& oSetup, const TRunResult& oResult,
                     const TRunMetrics& oMetrics);

// Where --db sends the runs: each input's runs in one transaction, in input order.
class TCliDbSink {
 public:
  // sPath: the --db file, empty for none. False with a line on pErrors when it cannot be
  // opened, is no results database or one of a newer layout.
  bool Open(const std::string& sPath, const std::string& sRunnerVersion, std::FILE* pErrors);
  // The runs of one input. After a failure (reported once) no more are written.
  void Add(const std::vector<TResultRun>& arRuns);
  // False when some runs could not be written.
  bool Close() const { return !m_lFailed; }

 private:
  std::string m_sPath;
  std::FILE* m_pErrors = stderr;
  TResultsWriter m_oWriter;
  bool m_lFailed = false;
};

// Whether the command line asks for one of the tasks on databases rather than for runs.
bool IsDatabaseTask(const TCliOptions& oOptions);

// Checks a database task's command line: one task, no algorithm, and the names it takes (the
// folder of --report, the inputs of --db-merge, none for --summary-from). False with one German
// line.
bool CheckDatabaseTask(const TCliOptions& oOptions, std::string& sError);

// Carries out the database task; its problems as lines on pErrors. The exit status: 0, or 2
// when a database could not be read or an output not written.
int RunDatabaseTask(const TCliOptions& oOptions, std::FILE* pErrors);
