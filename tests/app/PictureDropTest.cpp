// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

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

// oImage as a BMP with the 12-byte core header: 16-bit sides, 24 bits a pixel, rows bottom up.
QByteArray CoreHeaderBmp(const QImage& oImage) {
  const int w = oImage.width();
  const int h = oImage.height();
  const int iStride = (w * 3 + 3) / 4 * 4;
  QByteArray arBmp(26 + iStride * h, '\0');
  auto* p = reinterpret_cast<unsigned char*>(arBmp.data());
  const auto Put = [&](int iAt, unsigned iValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
      p[iAt + i] = static_cast<unsigned char>(iValue >> (8 * i));
    }
  };
  p[0] = 'B';
  p[1] = 'M';
  Put(2, static_cast<unsigned>(arBmp.size()), 4);
  Put(10, 26, 4);
  Put(14, 12, 4);
  Put(18, static_cast<unsigned>(w), 2);
  Put(20, static_cast<unsigned>(h), 2);
  Put(22, 1, 2);
  Put(24, 24, 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* pPixel = p + 26 + (h - 1 - y) * iStride + 3 * x;
      pPixel[0] = pPixel[1] = pPixel[2] = static_cast<unsigned char>(qGray(oImage.pixel(x, y)));
    }
  }
  return arBmp;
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
    QCoreApplication::processEvents();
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
