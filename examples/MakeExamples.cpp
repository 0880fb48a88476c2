// SPDX-License-Identifier: MIT
// Writes the example patterns with the program's own save code into a folder, which it creates.
//
// Usage: MakeExamples <folder>

#include <QDir>
#include <cstdio>

#include "uExamplePatterns.h"
#include "uPatternFile.h"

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
  return 0;
}
