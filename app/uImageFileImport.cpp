// SPDX-License-Identifier: MIT
#include "uImageFileImport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "uFileIO.h"
#include "uImageSignature.h"
#include "uQtImageImport.h"

namespace {

// The formats the import takes, by the names Qt's readers give them.
bool IsImportFormat(const QByteArray& sFormat) {
  // An empty name, which the reader gives for content it doesn't recognise, matches none of these
  // and is refused as well.
  return sFormat == "png" || sFormat == "jpeg" || sFormat == "jpg" || sFormat == "bmp" ||
         sFormat == "gif";
}

QString NotAnImage(const QString& sFileName) {
  return QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild (PNG, JPEG, BMP oder GIF).")
      .arg(QDir::toNativeSeparators(sFileName));
}

}  // namespace

QString ImageFileFilter() {
  return QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.gif)");
}

// Returns an empty string on success, otherwise the message to show. oCells is assigned only in
// the last step, so a failed import leaves it as it was.
QString ImportImageFile(const QString& sFileName, TPixelCellStore& oCells) {
  QFile oFile;
  const TFileOpenResult oOpen = OpenRegularFileForReading(sFileName, oFile);
  if (oOpen.enStatus == TFileOpenStatus::NotRegular) {
    return NotAnImage(sFileName);
  }
  if (oOpen.enStatus == TFileOpenStatus::Failed) {
    // Both values go into one arg() call, so a "%2" within the file name is not taken for the
    // placeholder of the reason.
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
        .arg(QDir::toNativeSeparators(sFileName), oOpen.oError.sReason);
  }
  QImageReader oReader(&oFile);
  // Has to come before format() is asked: the content decides, not the suffix, so a PNG named
  // "a.jpg" is read as PNG.
  oReader.setDecideFormatFromContent(true);
  if (!IsImportFormat(oReader.format())) {
    return NotAnImage(sFileName);
  }
  QImage oImage;
  std::string sReason;
  switch (ReadPictureWithinLimit(oReader, oImage, sReason)) {
    case TPictureRead::Ok:
      break;
    case TPictureRead::TooLarge:
    case TPictureRead::Damaged:
      return QStringLiteral("Die Datei \"%1\" kann nicht importiert werden: %2.")
          .arg(QDir::toNativeSeparators(sFileName), QString::fromStdString(sReason));
    case TPictureRead::Unreadable:
      return NotAnImage(sFileName);
  }
  oCells = CellsFromImage(oImage);
  return QString();
}

// Judges by the first bytes alone, without decoding; a file that can't be opened counts as no
// picture.
bool LooksLikeImageFile(const QString& sFileName) {
  QFile oFile;
  if (OpenRegularFileForReading(sFileName, oFile).enStatus != TFileOpenStatus::Ok) {
    return false;
  }
  // A file shorter than the signature length yields fewer bytes, so the check gets the number
  // actually read.
  const QByteArray arHead = oFile.peek(ImageSignatureLength);
  return IsImageFileHead(reinterpret_cast<const unsigned char*>(arHead.constData()),
                         static_cast<std::size_t>(arHead.size()));
}
