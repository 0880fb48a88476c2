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

namespace {

// Decodes the picture within the limit; a null oImage and an empty text mean nothing was read.
QString DecodeImageFile(const QString& sFileName, QImage& oImage) {
  // Declared before the reader, which only borrows it: the file has to stay open until the picture
  // is decoded.
  QFile oFile;
  const TFileOpenResult oOpen = OpenRegularFileForReading(sFileName, oFile);
  if (oOpen.enStatus == TFileOpenStatus::NotRegular) {
    return NotAnImage(sFileName);
  }
  if (oOpen.enStatus == TFileOpenStatus::Failed) {
    // Both values go in with one arg call, so a file name that itself holds "%2" keeps it; with
    // chained calls the reason would land inside the name.
    return QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden: %2")
        .arg(QDir::toNativeSeparators(sFileName), oOpen.oError.sReason);
  }
  QImageReader oReader(&oFile);
  // Set before the format is asked for: a PNG named x.jpg then reports "png", not what its suffix
  // says.
  oReader.setDecideFormatFromContent(true);
  // Checked before decoding, so another format that Qt has a reader for is turned away unread. A
  // format the reader cannot tell comes as an empty name and fails here too.
  if (!IsImportFormat(oReader.format())) {
    return NotAnImage(sFileName);
  }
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
  return QString();
}

}  // namespace

QString ImportImageFile(const QString& sFileName, TPixelCellStore& oCells) {
  QImage oImage;
  const QString sError = DecodeImageFile(sFileName, oImage);
  if (sError.isEmpty()) {
    oCells = CellsFromImage(oImage);
  }
  return sError;
}

TPixelCellStore CellsOfImport(const TImportGreys& oGreys, const TImportTuning& oTuning) {
  // Both fittings are at hand, so a change of tone or aspect needs no second decoding.
  return CellsFromGreys(oTuning.lKeepAspect ? oGreys.oKept : oGreys.oStretched, oTuning.oTone);
}

QString ImportImageGreys(const QString& sFileName, TImportGreys& oGreys,
                         const std::function<bool()>& fnGoOn) {
  QImage oImage;
  const QString sError = DecodeImageFile(sFileName, oImage);
  // Decoding does not ask fnGoOn, so this is its first check. A stop returns the same empty text
  // as a success: the caller has to remember that it said no.
  if (!sError.isEmpty() || (fnGoOn && !fnGoOn())) {
    return sError;
  }
  // One pass over the rows feeds both fittings.
  TCellFit oKept(true);
  TCellFit oStretched(false);
  TLumaTee oBoth({&oKept, &oStretched});
  // The fittings are locals until every row is in, so a stop halfway leaves no partial greys
  // behind.
  if (!FeedImageRows(oImage, oBoth, fnGoOn)) {
    return QString();
  }
  oGreys.oKept = oKept.Greys();
  oGreys.oStretched = oStretched.Greys();
  return QString();
}

bool LooksLikeImageFile(const QString& sFileName) {
  QFile oFile;
  if (OpenRegularFileForReading(sFileName, oFile).enStatus != TFileOpenStatus::Ok) {
    return false;
  }
  // A file shorter than the signature length gives fewer bytes, hence the size passed along with
  // them.
  const QByteArray arHead = oFile.peek(ImageSignatureLength);
  return IsImageFileHead(reinterpret_cast<const unsigned char*>(arHead.constData()),
                         static_cast<std::size_t>(arHead.size()));
}
