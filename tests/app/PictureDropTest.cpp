// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "uCoreHeaderBmp.h"
#include "uEditingFixture.h"

namespace {

// A picture of a few bars, 80 x 60 pixels.
QImage Bars() {
  QImage oImage(80, 60, QImage::Format_RGB32);
  oImage.fill(Qt::white);
  for (int y = 10; y < 50; ++y) {
    for (int x = 0; x < 80; ++x) {
      if ((y / 10) % 2 == 1) {
        oImage.setPixel(x, y, qRgb(0, 0, 0));
      }
    }
  }
  return oImage;
}

}  // namespace

class PictureDrop : public EditingFixture {
 protected:
  QString Write(const QString& sName, const QByteArray& arBytes) const {
    const QString sPath = StartDir() + "/" + sName;
    QFile oFile(sPath);
    EXPECT_TRUE(oFile.open(QIODevice::WriteOnly));
    oFile.write(arBytes);
    return sPath;
  }
  // Drags the file over the window and drops it; true when the window took the drop.
  bool Drop(const QString& sPath) {
    QMimeData oData;
    oData.setUrls({QUrl::fromLocalFile(sPath)});
    const QPoint oAt = m_oForm->rect().center();
    QDragEnterEvent oEnter(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oEnter);
    QDropEvent oDrop(oAt, Qt::CopyAction, &oData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_oForm.get(), &oDrop);
    WaitForImport();
    return oDrop.isAccepted();
  }
};

// Dropped in pattern-definition mode: a BMP with the core header is imported as its PNG would be;
// the same BMP cut short is refused with one message and changes nothing.
TEST_F(PictureDrop, ACoreHeaderBmpIsImportedAndADamagedOneRefused) {
  QByteArray arPng;
  QBuffer oBuffer(&arPng);
  oBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Bars().save(&oBuffer, "PNG"));
  const QByteArray arBmp = CoreHeaderBmp(Bars());
  const struct {
    const char* sName;
    QByteArray arBytes;
    bool lImported;
  } arCases[] = {
      {"bars.png", arPng, true},
      {"core.bmp", arBmp, true},
      {"cut.bmp", arBmp.left(arBmp.size() / 2), false},
  };
  std::string sFromPng;
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sName);
    RestartForm();
    Click("btnPixelpatternDefMode");
    m_oDialogs->arErrors.clear();
    const std::string sBefore = Ascii();
    EXPECT_TRUE(Drop(Write(rCase.sName, rCase.arBytes)));
    if (!rCase.lImported) {
      EXPECT_EQ(Ascii(), sBefore);
      ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
      EXPECT_TRUE(m_oDialogs->LastError().contains("beschädigt oder unvollständig"))
          << m_oDialogs->LastError().toStdString();
      continue;
    }
    EXPECT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
    EXPECT_NE(Ascii(), sBefore);
    if (sFromPng.empty()) {
      sFromPng = Ascii();
    }
    EXPECT_EQ(Ascii(), sFromPng) << "the same cells as from the PNG";
  }
}

// In algorithm mode a picture is refused as the drag enters, and the status line says why.
TEST_F(PictureDrop, APictureRefusedInAlgorithmModeIsExplainedInTheStatusLine) {
  QByteArray arPng;
  QBuffer oBuffer(&arPng);
  oBuffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Bars().save(&oBuffer, "PNG"));
  Click("btnAlgoritmenRunMode");
  const std::string sBefore = Ascii();
  EXPECT_FALSE(Drop(Write("bars.png", arPng)));
  EXPECT_EQ(Ascii(), sBefore);
  EXPECT_EQ(Status(),
            "Ein Bild wird nur im Modus „Musterdef.“ importiert: „Musterdef.“ wählen und das Bild "
            "noch einmal ablegen.");
  EXPECT_TRUE(m_oDialogs->arErrors.empty());
}
