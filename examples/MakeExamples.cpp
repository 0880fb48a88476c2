// SPDX-License-Identifier: MIT
// Writes the example patterns with the program's own save code into a folder, which it creates,
// and the synthetic patterns with their truths into its subfolder "synthetisch".
//
// Usage: MakeExamples <folder>

#include <QDir>
#include <cstdio>
#include <string>

#include "uExamplePatterns.h"
#include "uFileReplace.h"
#include "uPatternFile.h"
#include "uSyntheticPatterns.h"

namespace {

// Writes each synthetic pattern and its truth sidecar into sFolder, which it creates.
bool WriteSyntheticPatterns(const QString& sFolder) {
  const TPatternFileResult oFolder = CreatePatternFolder(sFolder);
  if (!oFolder.IsOk()) {
    std::fprintf(stderr, "%s\n", oFolder.sMessage.toLocal8Bit().constData());
    return false;
  }
  for (const TSyntheticPattern& oPattern : SyntheticPatterns()) {
    const QString sPattern =
        QDir(sFolder).filePath(QString::fromStdString(oPattern.sName) + QStringLiteral(".bin"));
    const TPatternFileResult oSaved = SavePatternFile(sPattern, oPattern.oCells);
    if (!oSaved.IsOk()) {
      std::fprintf(stderr, "%s\n", oSaved.sMessage.toLocal8Bit().constData());
      return false;
    }
    const std::string sTruth = TruthJsonPathOf(sPattern.toStdString());
    const TFileWriteError oError =
        WriteFileReplacing(sTruth, TruthJson(oPattern.oTruth), false, false);
    if (!oError.IsOk()) {
      std::fprintf(stderr, "%s: %s\n", sTruth.c_str(), oError.sReason.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QString sFolder = QString::fromLocal8Bit(argv[1]);
  const TPatternFileResult oFolder = CreatePatternFolder(sFolder);
  if (!oFolder.IsOk()) {
    std::fprintf(stderr, "%s\n", oFolder.sMessage.toLocal8Bit().constData());
    return 1;
  }
  for (const TExamplePattern& oExample : ExamplePatterns()) {
    const TPatternFileResult oSaved =
        SavePatternFile(QDir(sFolder).filePath(oExample.sFileName), oExample.oCells);
    if (!oSaved.IsOk()) {
      std::fprintf(stderr, "%s\n", oSaved.sMessage.toLocal8Bit().constData());
      return 1;
    }
  }
  return WriteSyntheticPatterns(QDir(sFolder).filePath(QStringLiteral("synthetisch"))) ? 0 : 1;
}
