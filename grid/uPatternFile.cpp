// SPDX-License-Identifier: MIT
#include "uPatternFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "uFileIO.h"
#include "uPixelPattern.h"

namespace {

// Turns the outcomes of the Qt-free loader and of the file helpers into a status with a German
// text for the user; a default-constructed result stands for success. Saving encodes the whole
// pattern in memory first, then hands it over for writing in one piece.
QByteArray PatternBytes(const TPixelCellStore& oCells) {
  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  WritePixelPattern(oCells, oBuffer);
  return arBytes;
}

}  // namespace

TPatternFileResult LoadPatternFile(const QString& sFileName, TPixelCellStore& oCells) {
  // The loader passes this path to open(), so it needs the file system's encoding; the name shown
  // in the message goes in as UTF-8 instead, which fromStdString expects back.
  const TPatternLoadOutcome oOutcome =
      LoadPatternCells(QFile::encodeName(sFileName).toStdString(), oCells);
  if (oOutcome.enStatus != TPatternFileStatus::Ok) {
    return {oOutcome.enStatus, QString::fromStdString(PatternLoadMessage(
                                   oOutcome, QDir::toNativeSeparators(sFileName).toStdString()))};
  }
  return {};
}

TPatternFileResult SavePatternFile(const QString& sFileName, const TPixelCellStore& oCells) {
  const TFileIOResult oWrite = WriteFileReplacing(sFileName, PatternBytes(oCells));
  if (!oWrite.IsOk()) {
    // Both values go into one arg() call, which fills the places in a single pass: a file name
    // containing "%2" stays as it is.
    return {TPatternFileStatus::SaveFailed,
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                .arg(QDir::toNativeSeparators(sFileName), oWrite.sReason)};
  }
  return {};
}

TPatternFileResult CreatePatternFolder(const QString& sFolder) {
  const TFileIOResult oCreate = CreateFolderPath(sFolder);
  if (!oCreate.IsOk()) {
    return {TPatternFileStatus::FolderFailed,
            QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden: %2")
                .arg(QDir::toNativeSeparators(sFolder), oCreate.sReason)};
  }
  return {};
}

QString WithPatternSuffix(const QString& sFileName) {
  // Only the last part counts: "runs.v2/glider" becomes "runs.v2/glider.bin", while ".glider"
  // stays unchanged.
  return QFileInfo(sFileName).fileName().contains(QLatin1Char('.')) ? sFileName
                                                                    : sFileName + ".bin";
}
