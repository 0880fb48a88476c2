#include "uPatternInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

#include "uImageImport.h"
#include "uPatternFile.h"
#include "uTextBoard.h"

namespace {

const QString StdinName = QStringLiteral("-");

enum class TInputKind { PatternFile, TextBoard, Image, Other };

TInputKind KindOf(const QString& sFileName) {
  const QString sSuffix = QFileInfo(sFileName).suffix().toLower();
  if (sSuffix == QLatin1String("bin")) {
    return TInputKind::PatternFile;
  }
  if (sSuffix == QLatin1String("txt")) {
    return TInputKind::TextBoard;
  }
  return IsImagePatternName(sFileName) ? TInputKind::Image : TInputKind::Other;
}

// A text board is small; anything much larger is no board and is not read whole.
constexpr qint64 MaxBoardBytes = 64 * 1024;

bool LoadTextBoard(const QString& sPath, TPixelCellStore& oCells, QString& sReason) {
  QFile oFile(sPath);
  if (!QFileInfo(sPath).isFile() || !oFile.open(QIODevice::ReadOnly)) {
    sReason = QStringLiteral("not a readable file");
    return false;
  }
  if (oFile.size() > MaxBoardBytes) {
    sReason = QStringLiteral("too large for a text board");
    return false;
  }
  return ReadTextBoard(oFile.readAll(), oCells, sReason);
}

// Standard input goes to a temporary file first, so that it passes the same loader, with the
// same checks, as a pattern file named on the command line.
bool LoadStdinPattern(TPixelCellStore& oCells, QString& sReason) {
  QFile oStdin;
  if (!oStdin.open(stdin, QIODevice::ReadOnly)) {
    sReason = QStringLiteral("cannot read standard input");
    return false;
  }
  QTemporaryFile oCopy;
  if (!oCopy.open() || oCopy.write(oStdin.readAll()) < 0 || !oCopy.flush()) {
    sReason = QStringLiteral("cannot keep standard input in a temporary file");
    return false;
  }
  const TPatternFileResult oResult = LoadPatternFile(oCopy.fileName(), oCells);
  sReason = oResult.sMessage;
  return oResult.IsOk();
}

}  // namespace

bool IsPatternInputName(const QString& sFileName) {
  return KindOf(sFileName) != TInputKind::Other;
}

std::vector<TPatternInput> ExpandPatternInputs(const QStringList& arNames) {
  std::vector<TPatternInput> arInputs;
  bool lStdinTaken = false;
  for (const QString& sName : arNames) {
    if (sName == StdinName) {
      arInputs.push_back(
          {sName, lStdinTaken ? QStringLiteral("standard input named twice") : QString()});
      lStdinTaken = true;
      continue;
    }
    const QFileInfo oInfo(sName);
    if (oInfo.isDir()) {
      const QDir oDir(sName);
      if (!oDir.isReadable()) {
        arInputs.push_back({sName, QStringLiteral("cannot read the folder")});
        continue;
      }
      QStringList arFiles = oDir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
      std::sort(arFiles.begin(), arFiles.end());
      for (const QString& sFile : arFiles) {
        if (IsPatternInputName(sFile)) {
          arInputs.push_back({oDir.filePath(sFile), QString()});
        }
      }
    } else if (!oInfo.exists()) {
      arInputs.push_back({sName, QStringLiteral("no such file or folder")});
    } else if (!IsPatternInputName(sName)) {
      arInputs.push_back(
          {sName,
           QStringLiteral("unsupported input (.bin, .txt, .pbm, .png, .bmp, .jpg or a folder)")});
    } else {
      arInputs.push_back({sName, QString()});
    }
  }
  return arInputs;
}

bool LoadPatternInput(const QString& sPath, TPixelCellStore& oCells, QString& sReason) {
  if (sPath == StdinName) {
    return LoadStdinPattern(oCells, sReason);
  }
  switch (KindOf(sPath)) {
    case TInputKind::PatternFile: {
      const TPatternFileResult oResult = LoadPatternFile(sPath, oCells);
      sReason = oResult.sMessage;
      return oResult.IsOk();
    }
    case TInputKind::TextBoard:
      return LoadTextBoard(sPath, oCells, sReason);
    case TInputKind::Image:
      return ReadImagePattern(sPath, oCells, sReason);
    case TInputKind::Other:
      break;
  }
  sReason = QStringLiteral("unsupported input");
  return false;
}
