// The window and the pages of the first three algorithms look exactly as they did when their
// pictures were taken: a change to how the list and its pages are built must not move a pixel.
//
// To take the pictures anew (only after a deliberate change of the look), run this test with
// PT_WRITE_WINDOW_PICTURES set to a folder; it writes them there instead of comparing.
#include <QImage>

#include "uMainFormFixture.h"

namespace {

QString PictureFolder() {
  return QStringLiteral(PT_TEST_DATA_DIR "/window-pictures");
}

QImage Grab(QWidget& oWindow) {
  QCoreApplication::processEvents();
  return oWindow.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first differing pixel as "x, y", or "" when both pictures are the same.
QString FirstDifference(const QImage& oImage, const QImage& oExpected) {
  if (oImage.size() != oExpected.size()) {
    return QStringLiteral("size %1 x %2")
        .arg(oImage.width())
        .arg(oImage.height());
  }
  for (int y = 0; y < oImage.height(); ++y) {
    for (int x = 0; x < oImage.width(); ++x) {
      if (oImage.pixel(x, y) != oExpected.pixel(x, y)) {
        return QStringLiteral("%1, %2").arg(x).arg(y);
      }
    }
  }
  return {};
}

}  // namespace

class WindowPictures : public MainFormFixture {
 protected:
  void ExpectPicture(const QString& sName) {
    const QImage oImage = Grab(*m_oForm);
    const QByteArray sWriteTo = qgetenv("PT_WRITE_WINDOW_PICTURES");
    if (!sWriteTo.isEmpty()) {
      ASSERT_TRUE(oImage.save(QString::fromLocal8Bit(sWriteTo) + "/" + sName + ".png"));
      return;
    }
    const QImage oExpected(PictureFolder() + "/" + sName + ".png");
    ASSERT_FALSE(oExpected.isNull()) << sName.toStdString();
    const QString sWhere =
        FirstDifference(oImage, oExpected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(sWhere.isEmpty()) << sName.toStdString() << " differs at " << sWhere.toStdString();
  }
};

TEST_F(WindowPictures, WindowAndEachFirstAlgorithmsPageLookAsBefore) {
  ExpectPicture("window");
  const struct {
    const char* sCaption;
    const char* sPicture;
  } arPages[] = {{"Linientrace 1", "page-linetrace1"},
                 {"Linientrace 2", "page-linetrace2"},
                 {"DFS", "page-dfs"}};
  for (const auto& rPage : arPages) {
    ChooseItem(rPage.sCaption);
    ExpectPicture(rPage.sPicture);
    ClickBack();
  }
  ExpectPicture("window-after-pages");
}
