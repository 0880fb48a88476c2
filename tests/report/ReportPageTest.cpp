// SPDX-License-Identifier: MIT
// The report page written by the runner from a database of its runs: complete in its folder,
// needing nothing from outside, every name escaped, the leaderboard best first; and in a real
// headless browser, where the page checks itself: every column sorts both ways on a click, every
// picture loads, every chart is drawn, no script fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <fstream>

#include "uAsciiPattern.h"
#include "uCliProcess.h"
#include "uHeadlessBrowser.h"
#include "uTextBoard.h"

namespace {

const std::vector<std::string> Line = {"", "..############"};
const std::vector<std::string> Dots = {"", ".#", "", "....#", "", "........#"};
// A name that is markup, to see it escaped everywhere.
const char* const OddName = "a<b>&\"c\"";

QString ReadText(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(oFile.readAll()) : QString();
}

// The data-wert of column iColumn in each row of the leaderboard's body, top to bottom.
QStringList LeaderboardColumn(const QString& sPage, int iColumn) {
  const QRegularExpression oBody("id=\"rangliste-tabelle\".*?<tbody>(.*?)</tbody>",
                                 QRegularExpression::DotMatchesEverythingOption);
  const QString sBody = oBody.match(sPage).captured(1);
  QStringList arValues;
  const QRegularExpression oRow("<tr>(.*?)</tr>");
  const QRegularExpression oCell("<td[^>]*data-wert=\"([^\"]*)\"");
  for (auto itRow = oRow.globalMatch(sBody); itRow.hasNext();) {
    const QString sRow = itRow.next().captured(1);
    auto itCell = oCell.globalMatch(sRow);
    for (int i = 0; itCell.hasNext(); ++i) {
      const QString sValue = itCell.next().captured(1);
      if (i == iColumn) {
        arValues << sValue;
      }
    }
  }
  return arValues;
}

}  // namespace

class ReportPage : public ::testing::Test {
 protected:
  // A database of every algorithm on three patterns, one with a truth and one with an odd name,
  // and a sweep of line trace 2; its report in "bericht".
  static void SetUpTestSuite() {
    m_pDir = new QTemporaryDir();
    ASSERT_TRUE(m_pDir->isValid());
    const auto Board = [](const std::string& sName, const std::vector<std::string>& arRows) {
      const std::string sPath = m_pDir->filePath(QString::fromStdString(sName)).toStdString();
      std::ofstream(sPath + ".txt") << WriteTextBoard(PatternFromAscii(arRows));
      return QString::fromStdString(sPath + ".txt");
    };
    const QStringList arBoards = {Board("linie", Line), Board("punkte", Dots),
                                  Board(OddName, Line)};
    std::ofstream(m_pDir->filePath("linie.truth.json").toStdString())
        << R"({"polylines": [[[3, 2], [14, 2]]]})";
    const QString sDb = m_pDir->filePath("r.sqlite");
    const TCliOutcome oAll = RunCli(
        QStringList{"--algorithm", "all", "--start", "3,2", "--json", "/dev/null", "--db", sDb} +
        arBoards);
    ASSERT_EQ(oAll.iExitCode, 1) << oAll.arErr.toStdString();  // line traces refuse lone dots
    const TCliOutcome oSweep =
        RunCli(QStringList{"--algorithm", "line2", "--sweep", "max-line-width=1..9:4", "--json",
                           "/dev/null", "--db", sDb} +
               arBoards);
    ASSERT_EQ(oSweep.iExitCode, 1) << oSweep.arErr.toStdString();
    const TCliOutcome oReport = RunCli({"--report", sDb, m_pDir->filePath("bericht")});
    ASSERT_EQ(oReport.iExitCode, 0) << oReport.arErr.toStdString();
    ASSERT_TRUE(oReport.arOut.isEmpty() && oReport.arErr.isEmpty());
  }
  static void TearDownTestSuite() {
    delete m_pDir;
    m_pDir = nullptr;
  }
  void SetUp() override { ASSERT_NE(m_pDir, nullptr); }

  static QString Path(const QString& sName) { return m_pDir->filePath(sName); }

  static QTemporaryDir* m_pDir;
};

QTemporaryDir* ReportPage::m_pDir = nullptr;

// The page needs its folder and nothing else: each picture it names is there and an SVG, and it
// names nothing on a network, no style sheet, font or script of elsewhere.
TEST_F(ReportPage, NeedsNothingButTheFilesOfItsFolder) {
  const QString sPage = ReadText(Path("bericht/index.html"));
  ASSERT_TRUE(sPage.startsWith("<!DOCTYPE html>"));
  int iPictures = 0;
  const QRegularExpression oSource("\\bsrc=\"([^\"]*)\"");
  for (auto it = oSource.globalMatch(sPage); it.hasNext(); ++iPictures) {
    const QString sSource = it.next().captured(1);
    SCOPED_TRACE(sSource.toStdString());
    EXPECT_TRUE(sSource.startsWith("laeufe/"));
    EXPECT_TRUE(ReadText(Path("bericht/" + sSource)).contains("<svg "));
  }
  // 3 patterns, each with the 8 algorithms' sets and 3 of the sweep's (its value 5 once more).
  EXPECT_EQ(iPictures, 3 * 11);
  EXPECT_EQ(QDir(Path("bericht/laeufe")).entryList(QDir::Files).size(), iPictures);
  QString sWithoutNamespace = sPage;
  sWithoutNamespace.remove("xmlns=\"http://www.w3.org/2000/svg\"");
  for (const char* sOutside :
       {"http:", "https:", "=\"//", "<link", "@import", "url(", "@font-face"}) {
    EXPECT_FALSE(sWithoutNamespace.contains(sOutside)) << sOutside;
  }
}

TEST_F(ReportPage, EscapesEveryNameAndListsEachSection) {
  const QString sPage = ReadText(Path("bericht/index.html"));
  EXPECT_FALSE(sPage.contains(OddName));
  EXPECT_TRUE(sPage.contains("a&lt;b&gt;&amp;&quot;c&quot;.txt"));
  for (const char* sHeading : {"<h2>Rangliste</h2>", "<h2>Streuung</h2>", "<h2>Verläufe</h2>",
                               "<h3>line2 über maxLineWidth</h3>", "<h2>Muster</h2>"}) {
    EXPECT_TRUE(sPage.contains(QString::fromUtf8(sHeading))) << sHeading;
  }
  EXPECT_EQ(sPage.count("<details class=\"muster\""), 3);
  // A box plot for each score that has values, with a row per set that has them, and the
  // sweep's curves of each: every set has recall, precision, the Hausdorff distance and the
  // fragments here.
  const QString sSpread = sPage.section("<section id=\"streuung\">", 1).section("</section>", 0, 0);
  const QStringList arFigures = sSpread.split("<figure><figcaption>").mid(1);
  EXPECT_GE(arFigures.size(), 4);
  EXPECT_EQ(sPage.count("<svg class=\"diagramm\""), 2 * arFigures.size());
  int iFull = 0;
  for (const QString& sFigure : arFigures) {
    const QString sCaption = sFigure.section("</figcaption>", 0, 0);
    if (QStringList{"Recall", "Präzision", "Hausdorff", "Fragmente"}.contains(sCaption)) {
      EXPECT_EQ(sFigure.count("<g class=\"box\">"), 11) << sCaption.toStdString();
      ++iFull;
    }
  }
  EXPECT_EQ(iFull, 4);
}

// Best first by the first score (recall); sets without a value in it last.
TEST_F(ReportPage, TheLeaderboardStartsBestFirst) {
  const QString sPage = ReadText(Path("bericht/index.html"));
  const QStringList arRecall = LeaderboardColumn(sPage, 4);
  ASSERT_EQ(arRecall.size(), 11);
  for (int i = 1; i < arRecall.size(); ++i) {
    EXPECT_TRUE(arRecall[i].isEmpty() || arRecall[i].toDouble() <= arRecall[i - 1].toDouble())
        << arRecall.join(' ').toStdString();
  }
}

// In a real browser the page checks itself (?selftest): every column sorted both ways by clicks
// on its head, every picture loaded, every chart drawn, no script error. Afterwards the
// leaderboard is sorted by the algorithm, which is checked here against the page's own rows.
TEST_F(ReportPage, ChecksItselfInAHeadlessBrowser) {
  if (ChromiumProgram().isEmpty()) {
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  }
  const QString sUrl = QUrl::fromLocalFile(Path("bericht/index.html")).toString() + "?selftest";
  const QString sDom = QString::fromUtf8(DumpDom(sUrl, Path("profil")));
  const QRegularExpression oOutcome(
      "<output id=\"selbsttest\" data-ergebnis=\"([a-z]+)\" data-pruefungen=\"(\\d+)\">([^<]*)");
  const QRegularExpressionMatch oMatch = oOutcome.match(sDom);
  ASSERT_TRUE(oMatch.hasMatch()) << sDom.right(2000).toStdString();
  EXPECT_EQ(oMatch.captured(1).toStdString(), "ok") << oMatch.captured(3).toStdString();
  // Two sorts per column, a check per picture and per chart.
  EXPECT_GE(oMatch.captured(2).toInt(), 2 * 4 + 33 + 8) << oMatch.captured(3).toStdString();
  QStringList arAlgorithms = LeaderboardColumn(sDom, 0);
  ASSERT_EQ(arAlgorithms.size(), 11);
  QStringList arSorted = arAlgorithms;
  std::stable_sort(arSorted.begin(), arSorted.end());
  EXPECT_EQ(arAlgorithms.join(' ').toStdString(), arSorted.join(' ').toStdString());
  EXPECT_NE(LeaderboardColumn(ReadText(Path("bericht/index.html")), 0), arSorted)
      << "the page was sorted so before";
}

// A database without runs gives a page that says so, and passes its own check.
TEST(ReportOfNoRuns, SaysSoAndChecksItself) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  // The second of three shards of one input has none.
  const TCliOutcome oEmpty =
      RunCli({"--algorithm", "line1", "--shard", "2/3", "--db", oDir.filePath("leer.sqlite"),
              "--json", "/dev/null", QStringLiteral(PT_EXAMPLES_DIR "/kreuz.bin")});
  ASSERT_EQ(oEmpty.iExitCode, 0) << oEmpty.arErr.toStdString();
  ASSERT_EQ(RunCli({"--report", oDir.filePath("leer.sqlite"), oDir.filePath("b")}).iExitCode, 0);
  const QString sPage = ReadText(oDir.filePath("b/index.html"));
  EXPECT_TRUE(sPage.contains("Die Datenbank enthält noch keine Läufe."));
  if (ChromiumProgram().isEmpty()) {
    GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
  }
  const QString sDom = QString::fromUtf8(
      DumpDom(QUrl::fromLocalFile(oDir.filePath("b/index.html")).toString() + "?selftest",
              oDir.filePath("profil")));
  EXPECT_TRUE(sDom.contains("<output id=\"selbsttest\" data-ergebnis=\"ok\""))
      << sDom.toStdString();
}
