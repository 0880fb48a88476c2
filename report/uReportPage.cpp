// SPDX-License-Identifier: MIT
#include "uReportPage.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <optional>

#include "uBoxStats.h"
#include "uReportAssets.h"
#include "uReportData.h"
#include "uSvgCharts.h"

namespace {

// No values gives no mean rather than a division by zero, and callers show a dash or leave out the
// point. The 0.0 start makes the sum run in double: {1, 2, 6} gives 3.
std::optional<double> MeanOf(const std::vector<double>& arValues) {
  if (arValues.empty()) {
    return std::nullopt;
  }
  return std::accumulate(arValues.begin(), arValues.end(), 0.0) /
         static_cast<double>(arValues.size());
}

// A number as the sort reads it back: the shortest text that gives the same double.
std::string SortValue(double dValue) {
  // The shortest form of a double fits well within 32 characters, so the result's error code isn't
  // consulted. to_chars writes no terminating null, hence the string is built from the end
  // pointer. It also ignores the locale, so the decimal sign is a point, as the script's number
  // parsing needs.
  char arText[32];
  const auto oResult = std::to_chars(arText, arText + sizeof arText, dValue);
  return std::string(arText, oResult.ptr);
}

// The sort value and the shown text are separate so that rounding for display can't change the
// order. An empty sort value marks a cell without a value, which the script puts last in either
// direction. sClass goes in unescaped and must be a plain literal.
std::string Cell(const std::string& sClass, const std::string& sSortValue,
                 const std::string& sText) {
  return "<td class=\"" + sClass + "\" data-wert=\"" + EscapeHtml(sSortValue) + "\">" +
         EscapeHtml(sText) + "</td>";
}

// sKind tells the script how to compare the column: "zahl" as numbers, and it also sets the class
// for styling. lSortedDown only declares an order to the page; the caller must really have sorted
// the rows that way.
std::string Head(const std::string& sKind, const std::string& sText, const std::string& sTitle,
                 bool lSortedDown = false) {
  return std::string("<th scope=\"col\" data-art=\"") + sKind + "\"" +
         (sKind == "zahl" ? " class=\"zahl\"" : "") + " title=\"" + EscapeHtml(sTitle) + "\"" +
         (lSortedDown ? " aria-sort=\"descending\"" : "") + ">" + EscapeHtml(sText) + "</th>";
}

// The leaderboard's columns: the shown scores first, then every other column with values.
std::vector<std::size_t> LeaderboardColumns(const TStoredResults& oResults) {
  // With shown columns 2 and 4 and values in 0, 2, 4 and 5, the order becomes 2, 4, 0, 5. The
  // first entry matters most, as Leaderboard sorts its rows by it.
  std::vector<std::size_t> arColumns = ShownColumns(oResults);
  for (const std::size_t i : ColumnsWithValues(oResults)) {
    if (std::find(arColumns.begin(), arColumns.end(), i) == arColumns.end()) {
      arColumns.push_back(i);
    }
  }
  return arColumns;
}

// The rows hold pointers into arSets, so that vector must stay unchanged while the table is built.
std::string Leaderboard(const TStoredResults& oResults, const std::vector<TRunSet>& arSets) {
  const std::vector<std::size_t> arColumns = LeaderboardColumns(oResults);
  // Best first by the first score, as far as higher is better; a click orders otherwise.
  std::vector<std::pair<std::optional<double>, const TRunSet*>> arRows;
  for (const TRunSet& rSet : arSets) {
    // front() must not be called on an empty list; without columns the rows get no score and keep
    // the order of arSets.
    arRows.emplace_back(arColumns.empty()
                            ? std::nullopt
                            : MeanOf(ColumnValues(oResults, rSet.arRuns, arColumns.front())),
                        &rSet);
  }
  // Sets without a score go last, and the stable sort leaves ties in order of first appearance:
  // means 0.7, none, 0.9, 0.7 become 0.9, 0.7, 0.7, none. The has_value tests must precede the
  // dereferences, and two empty scores must compare as equal for the ordering to be valid.
  std::stable_sort(arRows.begin(), arRows.end(), [](const auto& a, const auto& b) {
    return a.first.has_value() && (!b.first.has_value() || *a.first > *b.first);
  });
  std::string sHtml =
      "<section id=\"rangliste\"><h2>Rangliste</h2><p class=\"hinweis\">Je Algorithmus und "
      "Parametersatz der Mittelwert jeder Kennzahl über die Läufe, die zu Ende gingen und einen "
      "Wert dafür haben (die Bewertungen nur auf Mustern mit Lösung); fehlgeschlagene Läufe "
      "zählen nur in ihrer Spalte. Ein Klick auf einen Spaltenkopf "
      "sortiert, ein zweiter kehrt die Reihenfolge um.</p><div class=\"tabellenrahmen\">"
      "<table id=\"rangliste-tabelle\" class=\"sortierbar\"><thead><tr>" +
      Head("text", "Algorithmus", "Schlüssel des Algorithmus") +
      Head("text", "Parameter", "seine Optionen") + Head("zahl", "Läufe", "Zahl der Läufe") +
      Head("zahl", "fehlgeschlagen", "Läufe, die nicht zu Ende gingen");
  for (std::size_t k = 0; k < arColumns.size(); ++k) {
    const TResultColumn& rColumn = oResults.arColumns[arColumns[k]];
    // The first score column is marked as sorted descending because the rows were ordered by it
    // above. Change the sort and this mark has to follow.
    sHtml += Head("zahl", rColumn.sCaption, rColumn.sName + ", Mittelwert", k == 0);
  }
  sHtml += "</tr></thead><tbody>";
  for (const auto& [oFirst, pSet] : arRows) {
    // The cells must follow the order of the heads written above, since nothing else ties a cell
    // to its column.
    sHtml +=
        "<tr>" + Cell("text", pSet->sAlgorithm, pSet->sAlgorithm) +
        Cell(pSet->sParameters.empty() ? "text leer" : "text", pSet->sParameters,
             pSet->sParameters.empty() ? "–" : pSet->sParameters) +
        Cell("zahl", std::to_string(pSet->arRuns.size()), std::to_string(pSet->arRuns.size())) +
        Cell("zahl", std::to_string(pSet->iFailed), std::to_string(pSet->iFailed));
    for (const std::size_t iColumn : arColumns) {
      const std::optional<double> oMean = MeanOf(ColumnValues(oResults, pSet->arRuns, iColumn));
      // A mean is shown with one decimal more than a single run's value, so a column with 2
      // decimals has means with 3.
      const int iDecimals = oResults.arColumns[iColumn].iDecimals + 1;
      sHtml += oMean ? Cell("zahl", SortValue(*oMean), GermanNumber(*oMean, iDecimals))
                     : Cell("zahl leer", "", "–");
    }
    sHtml += "</tr>";
  }
  return sHtml + "</tbody></table></div></section>";
}

// Each figure lists the sets in the same order, and a set without values in a column still gets
// its row, so the rows line up from one figure to the next.
std::string Spread(const TStoredResults& oResults, const std::vector<TRunSet>& arSets) {
  std::string sHtml =
      "<section id=\"streuung\"><h2>Streuung</h2><p class=\"hinweis\">Je Kennzahl und "
      "Parametersatz: der Kasten von unterem bis oberem Quartil, der Strich der Median, die "
      "Raute der Mittelwert, die Antennen bis zum äußersten Wert innerhalb des 1,5-fachen "
      "Kastens, Kreise die Werte darüber hinaus. Die Maus über einer Zeile zeigt ihre "
      "Zahlen.</p><div class=\"reihe\">";
  for (const std::size_t iColumn : ShownColumns(oResults)) {
    const TResultColumn& rColumn = oResults.arColumns[iColumn];
    std::vector<TBoxRow> arRows;
    for (const TRunSet& rSet : arSets) {
      arRows.push_back({rSet.Label(), BoxStatsOf(ColumnValues(oResults, rSet.arRuns, iColumn))});
    }
    sHtml += "<figure><figcaption>" + EscapeHtml(rColumn.sCaption) + "</figcaption>" +
             BoxPlotSvg(arRows, rColumn.iDecimals) + "</figure>";
  }
  return sHtml + "</div></section>";
}

// The curves of one sweep in one column: per line the mean at each swept value that has values.
std::vector<TCurve> CurvesOf(const TStoredResults& oResults, const TSweep& oSweep,
                             std::size_t iColumn) {
  std::vector<TCurve> arCurves;
  for (const TSweepLine& rLine : oSweep.arLines) {
    TCurve oCurve{rLine.sLabel, {}};
    for (const auto& [dValue, arRuns] : rLine.arRunsAt) {
      // A swept value whose runs all failed or lack this figure adds no point, instead of a false
      // zero. The map's ascending keys put the points in order from left to right.
      if (const std::optional<double> oMean = MeanOf(ColumnValues(oResults, arRuns, iColumn))) {
        oCurve.arPoints.emplace_back(dValue, *oMean);
      }
    }
    // A line without any point is dropped here, before the count below, so that the decision about
    // the legend rests on the curves really drawn.
    if (!oCurve.arPoints.empty()) {
      arCurves.push_back(std::move(oCurve));
    }
  }
  if (arCurves.size() == 1) {
    arCurves.front().sLabel.clear();  // one curve needs no legend
  }
  return arCurves;
}

std::string Sweeps(const TStoredResults& oResults) {
  const std::vector<TSweep> arSweeps = SweepsOf(oResults);
  std::string sHtml =
      "<section id=\"verlaeufe\"><h2>Verläufe</h2><p class=\"hinweis\">Wo ein Algorithmus mit "
      "einer Zahlenoption bei mehreren Werten lief: der Mittelwert jeder Kennzahl über alle "
      "Muster je Wert, eine Linie je Wahl seiner übrigen Optionen.</p>";
  if (arSweeps.empty()) {
    sHtml +=
        "<p>In dieser Datenbank lief kein Algorithmus mit einer Zahlenoption bei mehreren "
        "Werten (etwa mit --sweep).</p>";
  }
  // Each sweep gets a heading and a row of figures, one per shown column. A column in which no
  // line has a point is left out, so the chart is not called with an empty list.
  for (const TSweep& rSweep : arSweeps) {
    sHtml += "<h3>" + EscapeHtml(rSweep.sAlgorithm) + " über " + EscapeHtml(rSweep.sOption) +
             "</h3><div class=\"reihe\">";
    for (const std::size_t iColumn : ShownColumns(oResults)) {
      const std::vector<TCurve> arCurves = CurvesOf(oResults, rSweep, iColumn);
      if (!arCurves.empty()) {
        const TResultColumn& rColumn = oResults.arColumns[iColumn];
        sHtml += "<figure><figcaption>" + EscapeHtml(rColumn.sCaption) + "</figcaption>" +
                 CurveChartSvg(arCurves, rSweep.sOption, rColumn.sCaption, rColumn.iDecimals) +
                 "</figure>";
      }
    }
    sHtml += "</div>";
  }
  return sHtml + "</section>";
}

// The figures a run's card names: the shown scores, or where the run has none of them (a
// pattern without a truth), the figures every run has that it has a value for.
std::vector<std::size_t> CardColumns(const TStoredResults& oResults, const TStoredRun& oRun) {
  // One shown score with a value is enough to return them all, and Card then prints a dash for
  // those the run lacks. With none, the run's own "always" figures take their place, and there
  // only columns with a value are taken.
  std::vector<std::size_t> arColumns = ShownColumns(oResults);
  const auto HasValue = [&](std::size_t i) { return oRun.arValues[i].has_value(); };
  if (std::any_of(arColumns.begin(), arColumns.end(), HasValue)) {
    return arColumns;
  }
  arColumns.clear();
  for (std::size_t i = 0; i < oResults.arColumns.size(); ++i) {
    if (oResults.arColumns[i].sApplies == "always" && HasValue(i)) {
      arColumns.push_back(i);
    }
  }
  return arColumns;
}

// Unlike the means, a card reads the run's values directly, so a failed run still shows the
// figures it has.
std::string Card(const TStoredResults& oResults, const TStoredRun& oRun,
                 const std::set<long long>& arPictures) {
  std::string sTitle = oRun.sAlgorithm;
  // The start is part of the title, and so of the picture's alternative text: a start of 3 and 4
  // adds " ab (3, 4)".
  if (oRun.oStart) {
    sTitle += " ab (" + std::to_string(oRun.oStart->first) + ", " +
              std::to_string(oRun.oStart->second) + ")";
  }
  std::string sHtml =
      std::string("<figure class=\"karte") + (oRun.lOk ? "" : " fehlgeschlagen") + "\">";
  // arPictures decides, not the run's lHasSvg: the image is linked only if the caller lists the
  // run's id, otherwise a placeholder stands in its place.
  sHtml += arPictures.count(oRun.iId) > 0
               ? "<img src=\"" + RunPictureFile(oRun.iId) +
                     "\" width=\"164\" height=\"123\" alt=\"" + EscapeHtml(sTitle) + "\">"
               : "<div class=\"ohnebild\">kein Bild</div>";
  sHtml +=
      "<figcaption><div class=\"titel\">" + EscapeHtml(sTitle) +
      (oRun.sParameters.empty() ? "" : " <small>" + EscapeHtml(oRun.sParameters) + "</small>") +
      "</div>";
  if (!oRun.lOk) {
    sHtml += "<div class=\"meldung\">fehlgeschlagen" +
             (oRun.sMessage.empty() ? "" : ": " + EscapeHtml(oRun.sMessage)) + "</div>";
  }
  sHtml += "<dl>";
  for (const std::size_t iColumn : CardColumns(oResults, oRun)) {
    const TResultColumn& rColumn = oResults.arColumns[iColumn];
    const std::optional<double>& oValue = oRun.arValues[iColumn];
    sHtml += "<dt>" + EscapeHtml(rColumn.sCaption) + "</dt><dd>" +
             (oValue ? GermanNumber(*oValue, rColumn.iDecimals) : "–") + "</dd>";
  }
  return sHtml + "</dl></figcaption></figure>";
}

std::string Patterns(const TStoredResults& oResults, const std::set<long long>& arPictures) {
  const std::vector<TPatternRuns> arPatterns = PatternRunsOf(oResults);
  // Counts all runs of a pattern, while the cards show one per set: five runs of two sets give "(5
  // Läufe)" above two cards.
  std::map<std::string, std::size_t> arRunCount;
  for (const TStoredRun& rRun : oResults.arRuns) {
    ++arRunCount[rRun.sPattern];
  }
  std::string sHtml =
      "<section id=\"muster\"><h2>Muster</h2><p class=\"hinweis\">Je Muster der letzte Lauf jedes "
      "Algorithmus und Parametersatzes: die Zellen nach dem Lauf mit seinen Polylinien oder "
      "seinem Weg, darunter seine Bewertungen.</p>";
  for (std::size_t i = 0; i < arPatterns.size(); ++i) {
    const TPatternRuns& rPattern = arPatterns[i];
    // The first three patterns start unfolded, the others closed, so a long report opens at a
    // readable length.
    sHtml += std::string("<details class=\"muster\"") + (i < 3 ? " open" : "") + "><summary>" +
             EscapeHtml(rPattern.sPattern) + " (" + std::to_string(arRunCount[rPattern.sPattern]) +
             (arRunCount[rPattern.sPattern] == 1 ? " Lauf" : " Läufe") +
             ")</summary><div class=\"karten\">";
    for (const std::size_t iRun : rPattern.arRuns) {
      sHtml += Card(oResults, oResults.arRuns[iRun], arPictures);
    }
    sHtml += "</div></details>";
  }
  return sHtml + "</section>";
}

// "2027-01-05 09:30:00 UTC" of an ISO 8601 time "2027-01-05T09:30:00.125Z"; another text as it
// is.
std::string ReadableTime(const std::string& sIso) {
  // The length test must come first: it guards the character at index 10 as well as the cuts
  // below, which need 19 characters. Fractions of a second and the zone mark are cut off.
  if (sIso.size() < 19 || sIso[10] != 'T') {
    return sIso;
  }
  return sIso.substr(0, 10) + " " + sIso.substr(11, 8);
}

// "am 2027-01-05 von 09:30:00 bis 09:41:12 UTC", or across days with both dates.
std::string TimeSpan(const std::string& sFirst, const std::string& sLast) {
  const std::string sFrom = ReadableTime(sFirst);
  const std::string sTo = ReadableTime(sLast);
  // 19 characters is the length ReadableTime produces: 10 for the date, a space, 8 for the time.
  // The first 10 are then compared as the date, and on a match it is written once.
  if (sFrom.size() == 19 && sTo.size() == 19 && sFrom.compare(0, 10, sTo, 0, 10) == 0) {
    return "am " + sFrom.substr(0, 10) + " von " + sFrom.substr(11) + " bis " + sTo.substr(11) +
           " UTC";
  }
  return "von " + sFrom + " bis " + sTo + " UTC";
}

std::string Header(const TStoredResults& oResults, const std::string& sDbName,
                   const std::vector<TRunSet>& arSets) {
  std::vector<std::string> arVersions;
  std::string sFirst;
  std::string sLast;
  int iFailed = 0;
  for (const TStoredRun& rRun : oResults.arRuns) {
    if (std::find(arVersions.begin(), arVersions.end(), rRun.sRunnerVersion) == arVersions.end()) {
      arVersions.push_back(rRun.sRunnerVersion);
    }
    // An empty sFirst means no run seen yet; without this test the minimum would stay empty, as
    // the empty string sorts before any other. sLast needs no such test for the same reason. The
    // times are compared as text, which matches their order in time as long as they share one ISO
    // 8601 form.
    sFirst = sFirst.empty() ? rRun.sRecordedAt : std::min(sFirst, rRun.sRecordedAt);
    sLast = std::max(sLast, rRun.sRecordedAt);
    iFailed += rRun.lOk ? 0 : 1;
  }
  std::string sVersions;
  for (const std::string& sVersion : arVersions) {
    sVersions += (sVersions.empty() ? "" : ", ") + sVersion;
  }
  std::string sHtml = "<header><h1>Bericht der Läufe</h1><p>Datenbank <b>" + EscapeHtml(sDbName) +
                      "</b>: " + std::to_string(oResults.arRuns.size()) + " Läufe (" +
                      std::to_string(iFailed) + " fehlgeschlagen) auf " +
                      std::to_string(PatternRunsOf(oResults).size()) + " Mustern, " +
                      std::to_string(arSets.size()) + " Parametersätze.</p>";
  // Without runs there is no first and last time to name, so the sentence is left out.
  if (!oResults.arRuns.empty()) {
    sHtml += "<p>Aufgezeichnet " + EscapeHtml(TimeSpan(sFirst, sLast)) + " mit pixeltrace-cli " +
             EscapeHtml(sVersions) + ".</p>";
  }
  return sHtml +
         "<nav><a href=\"#rangliste\">Rangliste</a><a href=\"#streuung\">Streuung</a>"
         "<a href=\"#verlaeufe\">Verläufe</a><a href=\"#muster\">Muster</a></nav></header>";
}

}  // namespace

std::string RunPictureFile(long long iRunId) {
  // Card puts this name into the page unescaped, which holds as long as it consists of fixed text
  // and digits. A picture has to be stored under exactly this name beside the page to be found.
  return "laeufe/" + std::to_string(iRunId) + ".svg";
}

std::string ReportPage(const TStoredResults& oResults, const std::string& sDbName,
                       const std::set<long long>& arPictures) {
  // Grouped once and passed on, so that the head, the leaderboard and the box plots agree on the
  // sets and their order.
  const std::vector<TRunSet> arSets = RunSetsOf(oResults);
  std::string sHtml =
      "<!DOCTYPE html>\n<html lang=\"de\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Bericht der Läufe – " +
      EscapeHtml(sDbName) + "</title><style>" + ReportStyle + "</style></head><body>" +
      Header(oResults, sDbName, arSets) + "<main>";
  if (oResults.arRuns.empty()) {
    sHtml += "<p>Die Datenbank enthält noch keine Läufe.</p>";
  } else {
    sHtml += Leaderboard(oResults, arSets) + Spread(oResults, arSets) + Sweeps(oResults) +
             Patterns(oResults, arPictures);
  }
  // The output element stands before the script, so it already exists when the script runs and can
  // take the self-test's outcome.
  return sHtml + "</main><output id=\"selbsttest\" hidden></output><script>" + ReportScript +
         "</script></body></html>\n";
}
