// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <functional>

#include "ImageReadCheck.h"
#include "ImportReadCheck.h"

// The import fuzzers' seeds, replayed through the same checks in the everyday build, so that a
// reader change that breaks one of them fails here without running a fuzzer.

namespace {

// Runs every file of the folder through fnCheck; returns how many files there were.
int CheckFolder(const QString& sFolder,
                const std::function<std::string(const QByteArray&)>& fnCheck) {
  const QDir oDir(sFolder);
  int iFiles = 0;
  for (const QString& sName : oDir.entryList(QDir::Files, QDir::Name)) {
    QFile oFile(oDir.filePath(sName));
    EXPECT_TRUE(oFile.open(QIODevice::ReadOnly)) << sName.toStdString();
    EXPECT_EQ(fnCheck(oFile.readAll()), "") << sName.toStdString();
    ++iFiles;
  }
  return iFiles;
}

}  // namespace

TEST(ImportCorpus, EveryBoardAndBitmapSeedReadsAsItsBytesSay) {
  EXPECT_GE(
      CheckFolder(QStringLiteral(PT_FUZZ_DIR "/import-corpus"),
                  [](const QByteArray& arBytes) { return CheckImportRead(arBytes.toStdString()); }),
      5);
}

TEST(ImportCorpus, EveryPictureSeedFitsToPatternCells) {
  EXPECT_GE(CheckFolder(QStringLiteral(PT_FUZZ_DIR "/image-corpus"), &CheckImageRead), 5);
}
