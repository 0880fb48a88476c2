// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "PatternLoadCheck.h"

// The pattern fuzzer's seeds and the inputs that once found a fault, replayed through the same
// checks in the everyday build, so a loader change that breaks one of them fails here without
// running the fuzzer.

namespace {

// Runs every file of the folder through the checks; returns how many files there were.
int CheckFolder(const QString& sFolder) {
  const QDir oDir(sFolder);
  int iFiles = 0;
  for (const QString& sName : oDir.entryList(QDir::Files, QDir::Name)) {
    QFile oFile(oDir.filePath(sName));
    EXPECT_TRUE(oFile.open(QIODevice::ReadOnly)) << sName.toStdString();
    EXPECT_EQ(CheckPatternLoad(oFile.readAll()), "") << sName.toStdString();
    ++iFiles;
  }
  return iFiles;
}

}  // namespace

TEST(PatternCorpus, EverySeedLoadsAsItsBytesSay) {
  const QString sFolder = QStringLiteral(PT_FUZZ_DIR "/corpus");
  ASSERT_TRUE(QFile::exists(sFolder + QStringLiteral("/written_40x30.bin"))) << "no seeds found";
  EXPECT_GT(CheckFolder(sFolder), 1);
}

TEST(PatternCorpus, EveryRegressionInputLoadsAsItsBytesSay) {
  CheckFolder(QStringLiteral(PT_FUZZ_DIR "/regressions"));  // absent while there are none
}
