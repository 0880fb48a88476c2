#include "uPatternFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "uPixelPattern.h"

namespace {

TPatternFileResult NotAPatternFile(TPatternFileStatus enStatus, const QString& sFileName) {
  return {enStatus, QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.")
                        .arg(QDir::toNativeSeparators(sFileName))};
}

}  // namespace

TPatternFileResult LoadPatternFile(const QString& sFileName, TPixelCellStore& oCells) {
  if (QFileInfo::exists(sFileName) && !QFileInfo(sFileName).isFile()) {
    return NotAPatternFile(TPatternFileStatus::NotAFile, sFileName);
  }
  QFile oFile(sFileName);
  if (!oFile.open(QIODevice::ReadOnly)) {
    return {TPatternFileStatus::OpenFailed,
            QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(sFileName), oFile.errorString())};
  }
  TPixelCellStore::ArrayOfArrayOfColor arRead;
  if (ReadPixelPattern(oFile, arRead) != TPatternReadResult::Ok) {
    return NotAPatternFile(TPatternFileStatus::Damaged, sFileName);
  }
  oCells.SetCells(arRead);
  return {};
}

TPatternFileResult SavePatternFile(const QString& sFileName, const TPixelCellStore& oCells) {
  // The explicit flush matters: QSaveFile buffers the pattern, and a write that fails only while
  // commit() flushes it would otherwise still replace the earlier file.
  QSaveFile oFile(sFileName);
  if (!oFile.open(QIODevice::WriteOnly) || !WritePixelPattern(oCells.GetCells(), oFile) ||
      !oFile.flush() || !oFile.commit()) {
    const QString sReason = oFile.errorString();
    oFile.cancelWriting();
    return {TPatternFileStatus::SaveFailed,
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                .arg(QDir::toNativeSeparators(sFileName), sReason)};
  }
  return {};
}
