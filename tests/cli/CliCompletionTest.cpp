// SPDX-License-Identifier: MIT
// The shell completion as bash runs it against the built runner: every option of the table in
// each spelling, each option's values as the table has them, values after "=", the algorithms
// of a plug-in named on the line; and every value it offers is one the help names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "uCliOptionTable.h"
#include "uCliProcess.h"

namespace {

using TValue = TCliOption::TValue;

QString Quoted(const QString& sWord) {
  return "'" + QString(sWord).replace("'", "'\\''") + "'";
}

// The words in order, as one text for comparing and showing.
std::string Sorted(QStringList arWords) {
  arWords.sort();
  return arWords.join(' ').toStdString();
}

QStringList WordsOf(const std::vector<std::string>& arWords) {
  QStringList arList;
  for (const std::string& sWord : arWords) {
    arList << QString::fromStdString(sWord);
  }
  return arList;
}

// What the completion offers on each command line (the words after the program's name, the last
// one the word being completed): one bash for all, working in sWorkDir, without the user's
// plug-in folder.
std::vector<QStringList> Offers(const std::vector<QStringList>& arLines, const QString& sWorkDir) {
  QString sScript =
      "export XDG_DATA_HOME=" + Quoted(sWorkDir + "/no-data") + "\n" + "source " +
      Quoted(PT_COMPLETION_FILE) + "\n" +
      "offer() { COMP_WORDS=(\"$CLI\" \"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));\n"
      "  _pixeltrace_cli; printf '%s\\n' \"${COMPREPLY[@]}\" '<end>'; }\n";
  for (const QStringList& arLine : arLines) {
    sScript += "offer";
    for (const QString& sWord : arLine) {
      sScript += " " + Quoted(sWord);
    }
    sScript += "\n";
  }
  const TCliOutcome oOutcome = RunCliInShell(sScript, sWorkDir);
  EXPECT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  std::vector<QStringList> arOffers(1);
  for (const QString& sLine : QString::fromUtf8(oOutcome.arOut).split('\n', Qt::SkipEmptyParts)) {
    if (sLine == "<end>") {
      arOffers.emplace_back();
    } else {
      arOffers.back() << sLine;
    }
  }
  arOffers.pop_back();
  EXPECT_EQ(arOffers.size(), arLines.size());
  arOffers.resize(arLines.size());
  return arOffers;
}

class CliCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_oDir.isValid());
    for (const char* sFile : {"a.txt", "b.json"}) {
      QFile oFile(m_oDir.filePath(sFile));
      ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(m_oDir.path()).mkdir("sub"));
  }

  QTemporaryDir m_oDir;
};

}  // namespace

TEST_F(CliCompletion, OffersEveryOptionOfTheTableWithItsValues) {
  std::vector<QStringList> arLines = {{"-"}};
  std::vector<const TCliOption*> arAsked;
  QStringList arSpellings = {"--"};
  const std::vector<TCliOption> arTable = CliOptionTable();
  for (const TCliOption& rOption : arTable) {
    if (!rOption.fnTake || rOption.lHidden) {
      continue;
    }
    for (const std::string& sName : {rOption.sShort, rOption.sLong}) {
      if (!sName.empty()) {
        arSpellings << QString::fromStdString(sName);
        arLines.push_back({QString::fromStdString(sName), ""});
        arAsked.push_back(&rOption);
      }
    }
  }
  const std::vector<QStringList> arOffers = Offers(arLines, m_oDir.path());
  EXPECT_EQ(Sorted(arOffers[0]), Sorted(arSpellings)) << "every option, and none for itself";
  for (std::size_t i = 0; i < arAsked.size(); ++i) {
    const TCliOption& rOption = *arAsked[i];
    SCOPED_TRACE(arLines[i + 1][0].toStdString());
    QStringList arExpected;
    if (rOption.enValue == TValue::None) {
      arExpected = {"a.txt", "sub"};  // the next word is a pattern
    } else if (rOption.enValue == TValue::File) {
      arExpected = {"a.txt", "b.json", "sub"};
    } else {
      arExpected = WordsOf(rOption.arWords);
    }
    EXPECT_EQ(Sorted(arOffers[i + 1]), Sorted(arExpected));
  }
}

TEST_F(CliCompletion, CompletesValuesAfterEqualsAndTheAlgorithmsOfNamedPlugins) {
  const QString sScript = QStringLiteral(PT_EXAMPLE_SCRIPT_DIR "/row_scanner.py");
  const struct {
    QStringList arLine;
    QStringList arOffered;
  } arCases[] = {
      {{"--cells", "=", "v"}, {"visible"}},  // "=" breaks words
      {{"--cells", "="}, {"none", "visible", "all", "runs"}},
      {{"--cells=v"}, {"--cells=visible"}},  // one word: the option stays before the value
      {{"--sweep", "m"}, {"max-line-width="}},
      {{"--script", sScript, "--algorithm", "row"}, {"row-scanner-py"}},
      {{"--script", "=", sScript, "--algorithm", "row"}, {"row-scanner-py"}},
      {{"--script=" + sScript, "-j", "2", "--algorithm", "row"}, {"row-scanner-py"}},
      // A plug-in that does not load leaves the runner's own words.
      {{"--plugin", "no-such.so", "--algorithm", "line"}, {"line1", "line2"}},
      {{"--algorithm", "row"}, {}},
      // After "--" every word is a pattern.
      {{"--", "-"}, {}},
      {{"--", "--cells", ""}, {"a.txt", "sub"}},
  };
  std::vector<QStringList> arLines;
  for (const auto& rCase : arCases) {
    arLines.push_back(rCase.arLine);
  }
  const std::vector<QStringList> arOffers = Offers(arLines, m_oDir.path());
  for (std::size_t i = 0; i < arLines.size(); ++i) {
    SCOPED_TRACE(arLines[i].join(' ').toStdString());
    EXPECT_EQ(Sorted(arOffers[i]), Sorted(arCases[i].arOffered));
  }
}

// A file name with a line break is offered whole, as a pattern and as an option's file, and
// neither piece of it is offered as a name of its own.
TEST(CliCompletionFiles, ANameWithALineBreakIsOfferedWhole) {
  QTemporaryDir oDir;
  ASSERT_TRUE(oDir.isValid());
  for (const char* sFile : {"line\nend.txt", "notes\nmore.md", "c.txt"}) {
    QFile oFile(oDir.filePath(QString::fromUtf8(sFile)));
    ASSERT_TRUE(oFile.open(QIODevice::WriteOnly));
  }
  // Each offer quoted for the shell, one a line, the line breaks inside as $'\n'.
  const QString sScript = "export XDG_DATA_HOME=" + Quoted(oDir.path() + "/no-data") + "\n" +
                          "source " + Quoted(PT_COMPLETION_FILE) + "\n" +
                          "offer() { COMP_WORDS=(\"$CLI\" \"$@\"); COMP_CWORD=$(($# ));\n"
                          "  _pixeltrace_cli; printf '%q\\n' \"${COMPREPLY[@]}\"; echo '<end>'; }\n"
                          "offer ''\noffer --json ''\noffer l\n";
  const TCliOutcome oOutcome = RunCliInShell(sScript, oDir.path());
  ASSERT_EQ(oOutcome.iExitCode, 0) << oOutcome.arErr.toStdString();
  const QStringList arOffers = QString::fromUtf8(oOutcome.arOut).split("<end>\n");
  ASSERT_EQ(arOffers.size(), 4) << oOutcome.arOut.toStdString();
  const auto Words = [](const QString& sOffer) {
    return Sorted(sOffer.split('\n', Qt::SkipEmptyParts));
  };
  EXPECT_EQ(Words(arOffers[0]), Sorted({"$'line\\nend.txt'", "c.txt"})) << "patterns";
  EXPECT_EQ(Words(arOffers[1]), Sorted({"$'line\\nend.txt'", "$'notes\\nmore.md'", "c.txt"}))
      << "any file";
  EXPECT_EQ(Words(arOffers[2]), Sorted({"$'line\\nend.txt'"}));
}

// The runner's two answers agree: a value the completion offers after an option is one the
// option's entry in the help names (a sweep's "KEY=" names an option of the help).
TEST(CliCompletionWords, EveryValueOfferedIsNamedInTheHelp) {
  const QString sHelp = QString::fromUtf8(RunCli({"--help"}).arOut);
  const TCliOutcome oWords = RunCli({"--completion-words"});
  ASSERT_EQ(oWords.iExitCode, 0);
  int iValues = 0;
  for (const QString& sLine : QString::fromUtf8(oWords.arOut).split('\n', Qt::SkipEmptyParts)) {
    const QStringList arFields = sLine.split('\t');
    ASSERT_EQ(arFields.size(), 3) << sLine.toStdString();
    if (!arFields[0].startsWith("--") || arFields[2].isEmpty()) {
      continue;
    }
    // The option's entry: from its line up to the next option's.
    const QRegularExpression oEntry(
        "\\n  (-\\w, )?" + QRegularExpression::escape(arFields[0]) + "[ \\n](.*?)(?=\\n  -|\\n\\n)",
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch oMatch = oEntry.match(sHelp);
    ASSERT_TRUE(oMatch.hasMatch()) << arFields[0].toStdString();
    for (const QString& sValue : arFields[2].split(' ')) {
      ++iValues;
      const bool lOptionKey = sValue.endsWith('=');
      const QString sNamed = lOptionKey ? "--" + sValue.chopped(1) : sValue;
      const QRegularExpression oWord("(^|[^\\w-])" + QRegularExpression::escape(sNamed) +
                                     "($|[^\\w-])");
      EXPECT_TRUE((lOptionKey ? sHelp : oMatch.captured(2)).contains(oWord))
          << arFields[0].toStdString() << " " << sValue.toStdString();
    }
  }
  EXPECT_GT(iValues, 20);
}
