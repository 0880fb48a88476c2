// SPDX-License-Identifier: MIT
// The window and the pages of the first three algorithms look exactly as they did when their
// pictures were taken: a change to how the list and its pages are built must not move a pixel.
// The list's rows are left out of the window's picture, as every added algorithm adds a row.
//
// To take the pictures anew (only after a deliberate change of the look), run this test with
// PT_WRITE_WINDOW_PICTURES set to a folder; it writes them there instead of comparing.
#include <QImage>

#include "uMainFormFixture.h"
#include "uSamePicture.h"

namespace {

QString PictureFolder() {
  return QStringLiteral(PT_TEST_DATA_DIR "/window-pictures");
}

QImage Grab(QWidget& oWindow) {
  QCoreApplication::processEvents();
  return oWindow.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class WindowPictures : public MainFormFixture {
 protected:
  // oSkip: a part of the window left out of the comparison.
  void ExpectPicture(const QString& sName, const QRect& oSkip = QRect()) {
    const QImage oImage = Grab(*m_oForm);
    const QByteArray sWriteTo = qgetenv("PT_WRITE_WINDOW_PICTURES");
    if (!sWriteTo.isEmpty()) {
      ASSERT_TRUE(oImage.save(QString::fromLocal8Bit(sWriteTo) + "/" + sName + ".png"));
      return;
    }
    const QImage oExpected(PictureFolder() + "/" + sName + ".png");
    ASSERT_FALSE(oExpected.isNull()) << sName.toStdString();
    EXPECT_TRUE(SamePicture(oImage, oExpected, sName, oSkip));
  }
};

TEST_F(WindowPictures, WindowAndEachFirstAlgorithmsPageLookAsBefore) {
  const QWidget* pRows = Find<TCategoryListView>("TableViewMain")->GetList()->viewport();
  const QRect oRows(pRows->mapTo(m_oForm.get(), QPoint()), pRows->size());
  ExpectPicture("window", oRows);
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
  ExpectPicture("window-after-pages", oRows);
}
