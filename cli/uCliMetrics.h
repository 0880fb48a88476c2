// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "uComparison.h"
#include "uLineFile.h"
#include "uMetricSummary.h"

// The runner's metrics of its runs: one CSV line per run (--metrics) and the summary over all
// of them (--summary).

// One measured run, as the summary takes it.
struct TCliMeasuredRun {
  std::string sAlgorithm;   // the algorithm's key
  std::string sParameters;  // SetupParameters
  TRunMetrics oMetrics;
};

// The CSV's first line: pattern, algorithm, startX, startY, parameters, ok, message, then the
// metric columns by their keys, then each figure of the added algorithms (plug-ins) by its key
// ("algorithm.key" where the key names a column already), filled in the rows of its algorithm. The
// run's options are one column, "max-line-width=5" as the summary and the comparison view's CSV
// name them, so that no algorithm's options add columns to another's rows.
std::string MetricsCsvHeader();

// One run's CSV line, ending in "\n". Empty fields where a column does not apply; numbers with a
// decimal point; text fields quoted where they must be.
void AppendMetricsCsv(std::string& rOut, const std::string& sPattern, const TRunSetup& oSetup,
                      const TRunResult& oResult, const TRunMetrics& oMetrics);

// Where the metrics go: the CSV file, which gets each input's lines as its turn comes (or standard
// output), and the summary printed at the end.
class TCliMetricsSink {
 public:
  // sCsv: the --metrics target, "-" for standard output, empty for none. False with a line on
  // pErrors when the file cannot be written.
  bool Open(const std::string& sCsv, bool lSummary, std::FILE* pErrors);
  // The lines and measured runs of one input, in input order.
  void Add(const std::string& sLines, const std::vector<TCliMeasuredRun>& arRuns);
  // Closes the CSV file and prints the summary; false with a line on pErrors when a line could
  // not be written.
  bool Close();

 private:
  bool Failed();

  std::string m_sCsv;
  bool m_lSummary = false;
  std::FILE* m_pErrors = stderr;
  TLineFile m_oFile;
  TMetricSummary m_oSummary;
};
