// SPDX-License-Identifier: MIT
#include "uCliMetrics.h"

#include <algorithm>

#include "uAlgorithmRegistry.h"
#include "uCliMessage.h"

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
void AppendField(std::string& rOut, const std::string& sText) {
  if (sText.find_first_of(",\"\r\n") == std::string::npos) {
    rOut += sText;
    return;
  }
  rOut += '"';
  for (const char c : sText) {
    // A quote inside the field is doubled, so a"b,c is written as "a""b,c".
    rOut += c == '"' ? "\"\"" : std::string(1, c);
  }
  rOut += '"';
}

// A figure of an added algorithm as a column of its own: named by the figure's key, or by
// "algorithm.key" where that name is taken already (by a metric or another algorithm's figure).
struct TFigureColumn {
  std::string sName;
  std::string sAlgorithm;
  std::size_t iFigure;
};

// Works out the figure columns anew on each call, for the header and for each row. The registry
// must therefore not change between them, or the rows would no longer fit the header.
std::vector<TFigureColumn> FigureColumns() {
  std::vector<TFigureColumn> arMade;
  std::vector<std::string> arTaken;
  // The metric keys are entered first, so that a figure can never take the name of a metric
  // column.
  for (const TMetricColumn& rColumn : MetricColumns()) {
    arTaken.emplace_back(rColumn.sKey);
  }
  for (const TAlgorithmInfo& rAlgorithm : Algorithms().All()) {
    if (!TAlgorithmRegistry::IsAdded(rAlgorithm)) {
      continue;
    }
    for (std::size_t i = 0; i < rAlgorithm.arFigures.size(); ++i) {
      std::string sName = rAlgorithm.arFigures[i].sKey;
      // The registry's order decides who keeps the short name: if added algorithms a and b both
      // have a figure "turns", the columns are "turns" and "b.turns".
      if (std::find(arTaken.begin(), arTaken.end(), sName) != arTaken.end()) {
        sName = rAlgorithm.sKey + "." + sName;
      }
      arTaken.push_back(sName);
      arMade.push_back({sName, rAlgorithm.sKey, i});
    }
  }
  return arMade;
}

}  // namespace

// The order of the columns here is repeated by hand in AppendMetricsCsv; a column added to one
// must be added at the same place in the other.
std::string MetricsCsvHeader() {
  std::string sHeader = "pattern,algorithm,startX,startY,parameters,ok,message";
  for (const TMetricColumn& rColumn : MetricColumns()) {
    sHeader += std::string(",") + rColumn.sKey;
  }
  for (const TFigureColumn& rColumn : FigureColumns()) {
    sHeader += ",";
    AppendField(sHeader, rColumn.sName);
  }
  return sHeader + "\n";
}

void AppendMetricsCsv(std::string& rOut, const std::string& sPattern, const TRunSetup& oSetup,
                      const TRunResult& oResult, const TRunMetrics& oMetrics) {
  const TAlgorithmInfo& rAlgorithm = *oSetup.pAlgorithm;
  AppendField(rOut, sPattern);
  rOut += ",";
  AppendField(rOut, rAlgorithm.sKey);
  // Both branches add exactly two fields, ",3,4" or ",,", so that the parameters land in the same
  // column for every algorithm.
  if (rAlgorithm.lNeedsStartCell) {
    rOut += "," + std::to_string(oSetup.oStart.ix) + "," + std::to_string(oSetup.oStart.iy);
  } else {
    rOut += ",,";
  }
  rOut += ",";
  AppendField(rOut, SetupParameters(oSetup));
  rOut += oResult.lOk ? ",true," : ",false,";
  AppendField(rOut, oResult.sMessage);
  for (const TMetricColumn& rColumn : MetricColumns()) {
    rOut += ",";
    // The comma is written before the value is known, so a metric without a value still leaves its
    // empty field.
    if (const std::optional<double> oValue = ColumnValue(rColumn, oMetrics)) {
      rOut += FormatMetric(*oValue, rColumn.iDecimals);
    }
  }
  for (const TFigureColumn& rColumn : FigureColumns()) {
    rOut += ",";
    // The figures of other algorithms stay empty, as does one that the result does not hold.
    if (rColumn.sAlgorithm == rAlgorithm.sKey && rColumn.iFigure < oResult.arFigures.size()) {
      rOut += std::to_string(oResult.arFigures[rColumn.iFigure]);
    }
  }
  rOut += "\n";
}

bool TCliMetricsSink::Open(const std::string& sCsv, bool lSummary, std::FILE* pErrors) {
  m_sCsv = sCsv;
  m_lSummary = lSummary;
  m_pErrors = pErrors;
  if (m_sCsv.empty()) {
    return true;
  }
  if (m_sCsv == "-") {
    const std::string sHeader = MetricsCsvHeader();
    std::fwrite(sHeader.data(), 1, sHeader.size(), stdout);
    return true;
  }
  // The header is written only if the file opened; whichever step fails, Failed reports it and
  // makes Open return false.
  return (m_oFile.Open(m_sCsv) && m_oFile.Write(MetricsCsvHeader())) || Failed();
}

void TCliMetricsSink::Add(const std::string& sLines, const std::vector<TCliMeasuredRun>& arRuns) {
  if (m_sCsv == "-") {
    std::fwrite(sLines.data(), 1, sLines.size(), stdout);
  } else if (!m_sCsv.empty()) {
    m_oFile.Write(sLines);  // a failure is kept and reported at the end
  }
  // The summary collects runs whatever the CSV target is, so it also works without --metrics.
  if (m_lSummary) {
    for (const TCliMeasuredRun& rRun : arRuns) {
      m_oSummary.Add(rRun.sAlgorithm, rRun.sParameters, rRun.oMetrics);
    }
  }
}

bool TCliMetricsSink::Close() {
  bool lOk = true;
  if (!m_sCsv.empty() && m_sCsv != "-") {
    // A failed close is reported but does not return yet, so that the summary is still printed.
    lOk = m_oFile.Close() || Failed();
  }
  if (m_lSummary) {
    const std::string sTable = m_oSummary.Markdown();
    std::fwrite(sTable.data(), 1, sTable.size(), stdout);
  }
  return lOk;
}

// Always returns false, so that Open and Close can use it as the last operand of ||. The reason
// comes from m_oFile, so it is meant only for a file target.
bool TCliMetricsSink::Failed() {
  std::fputs(
      MessageLine(m_sCsv + ": Datei kann nicht geschrieben werden: " + m_oFile.Error().sReason)
          .c_str(),
      m_pErrors);
  return false;
}
