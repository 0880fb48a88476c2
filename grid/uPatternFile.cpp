#include "uPatternFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "uFileIO.h"
#include "uImageSignature.h"
#include "uPixelPattern.h"

namespace {

TPatternFileResult NotAPatternFile(TPatternFileStatus enStatus, const QString& sFileName) {
  return {enStatus, QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Pixelmuster-Datei.")
                        .arg(QDir::toNativeSeparators(sFileName))};
}

QByteArray PatternBytes(const TPixelCellStore& oCells) {
  QByteArray arBytes;
  QBuffer oBuffer(&arBytes);
  oBuffer.open(QIODevice::WriteOnly);
  WritePixelPattern(oCells.GetCells(), oBuffer);
  return arBytes;
}

}  // namespace

TPatternFileResult LoadPatternFile(const QString& sFileName, TPixelCellStore& oCells) {
  QFile oFile;
  const TFileOpenResult oOpen = OpenRegularFileForReading(sFileName, oFile);
  if (oOpen.enStatus == TFileOpenStatus::NotRegular) {
    return NotAPatternFile(TPatternFileStatus::NotAFile, sFileName);
  }
  if (oOpen.enStatus == TFileOpenStatus::Failed) {
    return {TPatternFileStatus::OpenFailed,
            QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(sFileName), oOpen.oError.sReason)};
  }
  if (IsImageFileHead(oFile.peek(ImageSignatureLength))) {
    return NotAPatternFile(TPatternFileStatus::Image, sFileName);
  }
  TPixelCellStore::ArrayOfArrayOfColor arRead;
  if (ReadPixelPattern(oFile, arRead) != TPatternReadResult::Ok) {
    return NotAPatternFile(TPatternFileStatus::Damaged, sFileName);
  }
  oCells.SetCells(arRead);
  return {};
}

TPatternFileResult SavePatternFile(const QString& sFileName, const TPixelCellStore& oCells) {
  const TFileIOResult oWrite = WriteFileReplacing(sFileName, PatternBytes(oCells));
  if (!oWrite.IsOk()) {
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
  return QFileInfo(sFileName).fileName().contains(QLatin1Char('.')) ? sFileName
                                                                    : sFileName + ".bin";
}
