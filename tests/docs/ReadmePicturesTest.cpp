// SPDX-License-Identifier: MIT
// The README's pictures are those the build takes from the real window: each one it shows is a
// copy in docs/ of a picture the build makes, and each copy there holds what the build makes
// now, pixel for pixel. A change of the window's look fails here until the copies are renewed,
// with the command that renews them.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <regex>
#include <string>

#include "uDocText.h"

namespace {

const QString BuiltFolder = QStringLiteral(PT_SHOTS_DIR);

std::string RenewCommand() {
  return "cmake --build " PT_BUILD_DIR " --target pt_renewdocpictures";
}

// Where oCopy differs from oBuilt, or "" when they hold the same pixels.
std::string Difference(const QImage& oCopy, const QImage& oBuilt) {
  if (oCopy.size() != oBuilt.size()) {
    return QStringLiteral("%1 x %2 pixels, the build's %3 x %4")
        .arg(oCopy.width())
        .arg(oCopy.height())
        .arg(oBuilt.width())
        .arg(oBuilt.height())
        .toStdString();
  }
  const QImage oA = oCopy.convertToFormat(QImage::Format_ARGB32);
  const QImage oB = oBuilt.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < oA.height(); ++y) {
    for (int x = 0; x < oA.width(); ++x) {
      if (oA.pixel(x, y) != oB.pixel(x, y)) {
        return QStringLiteral("first at x=%1, y=%2").arg(x).arg(y).toStdString();
      }
    }
  }
  return {};
}

}  // namespace

TEST(ReadmePictures, AreCopiesOfPicturesTheBuildTakes) {
  const std::regex oPicture("!\\[[^\\]]*\\]\\(docs/([^)]+\\.png)\\)");
  int iPictures = 0;
  for (const TDocLine& rLine : ReadDocLines("README.md")) {
    for (std::sregex_iterator it(rLine.sText.begin(), rLine.sText.end(), oPicture), itEnd;
         it != itEnd; ++it) {
      const QString sName = QString::fromStdString((*it)[1]);
      EXPECT_TRUE(QFile::exists(QStringLiteral(PT_SOURCE_DIR "/docs/") + sName))
          << "README.md:" << rLine.iNumber << " shows docs/" << (*it)[1] << ", which is missing";
      EXPECT_TRUE(QFile::exists(BuiltFolder + QLatin1Char('/') + sName))
          << "README.md:" << rLine.iNumber << " shows docs/" << (*it)[1]
          << ", which the build does not take (packaging/CMakeLists.txt, pt_pictures)";
      ++iPictures;
    }
  }
  EXPECT_GT(iPictures, 0) << "README.md cannot be read or shows no picture";
}

TEST(ReadmePictures, InDocsHoldWhatTheBuildTakesNow) {
  const QDir oDocs(QStringLiteral(PT_SOURCE_DIR "/docs"));
  const QStringList arNames = oDocs.entryList({QStringLiteral("*.png")}, QDir::Files);
  ASSERT_FALSE(arNames.isEmpty()) << "docs/ holds no picture";
  for (const QString& sName : arNames) {
    const QImage oBuilt(BuiltFolder + QLatin1Char('/') + sName);
    const QImage oCopy(oDocs.filePath(sName));
    ASSERT_FALSE(oBuilt.isNull()) << "docs/" << sName.toStdString()
                                  << " is no picture the build takes";
    ASSERT_FALSE(oCopy.isNull()) << "docs/" << sName.toStdString() << " cannot be read";
    const std::string sDifference = Difference(oCopy, oBuilt);
    EXPECT_EQ(sDifference, "") << "docs/" << sName.toStdString()
                               << " differs from what the build takes now (" << sDifference
                               << "); renew the README's pictures with\n  " << RenewCommand();
  }
}
