// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "uAsciiPattern.h"
#include "uCliProcess.h"
#include "uExamplePatterns.h"
#include "uRunReading.h"
#include "uRunSvg.h"
#include "uSamePicture.h"

namespace {

using TPointList = std::vector<std::pair<double, double>>;

QByteArray ReadAll(const QString& sFile) {
  QFile oFile(sFile);
  return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
}

// What an SVG of the runner shows: the colour of each visible cell (white where no rectangle lies),
// how often a rectangle covered each, and each path's points by its id.
struct TSvgContent {
  TAlphaColor arCells[41][31] = {};
  int arCover[41][31] = {};
  std::map<QString, TPointList> arPaths;
  QString sViewBox;
  int iRects = 0;
};

// The cells' centres a path's data passes through: "M x y" and then h, v, l (relative) and L.
TPointList PathPoints(const QString& sData) {
  static const QRegularExpression oToken("([MLhvl])|(-?[0-9.]+(?:e-?[0-9]+)?)");
  TPointList arPoints;
  QChar cCommand;
  std::vector<double> arNumbers;
  const auto Take = [&] {
    if (cCommand == 'M' || cCommand == 'L') {
      arPoints.emplace_back(arNumbers.at(0) + 0.5, arNumbers.at(1) + 0.5);
    } else if (!arPoints.empty()) {
      auto [x, y] = arPoints.back();
      x += cCommand == 'h' || cCommand == 'l' ? arNumbers.at(0) : 0.0;
      y += cCommand == 'v' ? arNumbers.at(0) : cCommand == 'l' ? arNumbers.at(1) : 0.0;
      arPoints.emplace_back(x, y);
    }
    arNumbers.clear();
  };
  for (auto it = oToken.globalMatch(sData); it.hasNext();) {
    const auto oMatch = it.next();
    if (!oMatch.captured(1).isEmpty()) {
      if (!cCommand.isNull()) {
        Take();
      }
      cCommand = oMatch.captured(1)[0];
    } else {
      arNumbers.push_back(oMatch.captured(2).toDouble());
    }
  }
  Take();
  return arPoints;
}

TSvgContent ReadSvg(const std::string& sSvg) {
  TSvgContent oContent;
  for (auto& arColumn : oContent.arCells) {
    std::fill(std::begin(arColumn), std::end(arColumn), TAlphaColors::White);
  }
  QXmlStreamReader oSvg(QByteArray::fromStdString(sSvg));
  std::vector<QString> arFills = {QString()};
  while (!oSvg.atEnd()) {
    const auto enToken = oSvg.readNext();
    if (enToken == QXmlStreamReader::EndElement && oSvg.name() == QLatin1String("g")) {
      arFills.pop_back();
    }
    if (enToken != QXmlStreamReader::StartElement) {
      continue;
    }
    const QXmlStreamAttributes oAttributes = oSvg.attributes();
    if (oSvg.name() == QLatin1String("svg")) {
      oContent.sViewBox = oAttributes.value("viewBox").toString();
    } else if (oSvg.name() == QLatin1String("g")) {
      arFills.push_back(oAttributes.hasAttribute("fill") ? oAttributes.value("fill").toString()
                                                         : arFills.back());
    } else if (oSvg.name() == QLatin1String("path")) {
      oContent.arPaths[oAttributes.value("id").toString()] =
          PathPoints(oAttributes.value("d").toString());
    } else if (oSvg.name() == QLatin1String("rect") && oAttributes.hasAttribute("x")) {
      ++oContent.iRects;
      const int x = oAttributes.value("x").toInt();
      const int y = oAttributes.value("y").toInt();
      const TAlphaColor oColor = 0xFF000000u | arFills.back().mid(1).toUInt(nullptr, 16);
      for (int ix = x + 1; ix <= x + oAttributes.value("width").toInt(); ++ix) {
        for (int iy = y + 1; iy <= y + oAttributes.value("height").toInt(); ++iy) {
          oContent.arCells[ix][iy] = oColor;
          ++oContent.arCover[ix][iy];
        }
      }
    }
  }
  EXPECT_FALSE(oSvg.hasError()) << oSvg.errorString().toStdString();
  return oContent;
}

}  // namespace

// The rectangles cover every visible cell that is not white exactly once, in its colour, and
// each polyline with points is the path "polyline-<index>" through its points; on patterns of
// every density, after each kind of algorithm.
TEST(RunSvg, RectanglesAndPathsGiveBackTheCellsAndPolylines) {
  for (const char* sKey : {"line1", "line2", "zhang-suen", "dfs"}) {
    for (const unsigned iPercent : {10u, 60u, 95u}) {
      SCOPED_TRACE(std::string(sKey) + " " + std::to_string(iPercent) + " %");
      const TPixelCellStore oPattern = RandomPattern(iPercent, iPercent);
      const TCellPair oStart = *DarkCellsOf(oPattern).begin();
      const TRunResult oResult = RunAlgorithm(sKey, oPattern, {}, {oStart.first, oStart.second});
      const TSvgContent oSvg = ReadSvg(RunSvg(oResult));
      EXPECT_EQ(oSvg.sViewBox, "0 0 40 30");
      for (int ix = 1; ix <= 40; ++ix) {
        for (int iy = 1; iy <= 30; ++iy) {
          const TAlphaColor oColor = oResult.oCells.GetPixelColor(ix, iy) | 0xFF000000u;
          ASSERT_EQ(oSvg.arCells[ix][iy], oColor) << ix << "," << iy;
          ASSERT_EQ(oSvg.arCover[ix][iy], oColor == TAlphaColors::White ? 0 : 1) << ix << "," << iy;
        }
      }
      std::size_t iDrawn = 0;
      for (const TRunPolyline& rLine : oResult.arPolylines) {
        if (rLine.iPointCount == 0) {
          continue;
        }
        ++iDrawn;
        const QString sId = QStringLiteral("polyline-%1").arg(rLine.iIndex);
        ASSERT_EQ(oSvg.arPaths.count(sId), 1u) << sId.toStdString();
        TPointList arExpected;
        for (std::size_t i = 0; i < rLine.iPointCount; ++i) {
          const Point& rPoint = oResult.arPoints[rLine.iFirstPoint + i];
          arExpected.emplace_back(rPoint.x, rPoint.y);
        }
        if (rLine.iPointCount == 1) {
          arExpected.push_back(arExpected.back());  // the dot: a step of length 0
        }
        EXPECT_EQ(oSvg.arPaths.at(sId), arExpected) << sId.toStdString();
      }
      if (oResult.oRobot) {
        ++iDrawn;
        TPointList arExpected;
        for (const auto& [x, y] : oResult.oRobot->arPath) {
          arExpected.emplace_back(x, y);
        }
        EXPECT_EQ(oSvg.arPaths.at("robot-path"), arExpected);
      }
      EXPECT_EQ(oSvg.arPaths.size(), iDrawn);
    }
  }
}

// Runs of equal cells make few rectangles: the SVG of the example "kreuz" and of a random
// pattern 60 % dark stay small; "paths" leaves the cells out.
TEST(RunSvg, MergedCellsKeepThePicturesSmall) {
  for (const TExamplePattern& rExample : ExamplePatterns()) {
    if (rExample.sFileName == "kreuz.bin") {
      const std::string sSvg = RunSvg(RunAlgorithm("line1", rExample.oCells));
      EXPECT_LE(sSvg.size(), 4096u);
      EXPECT_EQ(ReadSvg(sSvg).iRects, 3) << "the cross's arms: three rectangles";
    }
  }
  for (const char* sKey : {"line1", "line2"}) {
    for (const unsigned iSeed : {1u, 2u, 3u}) {
      const TRunResult oResult = RunAlgorithm(sKey, RandomPattern(iSeed, 60));
      EXPECT_LE(RunSvg(oResult).size(), 25u * 1024u) << sKey << " seed " << iSeed;
      const TSvgContent oPaths = ReadSvg(RunSvg(oResult, TSvgStyle::Paths));
      EXPECT_EQ(oPaths.iRects, 0);
      EXPECT_EQ(ReadSvg(RunSvg(oResult)).arPaths, oPaths.arPaths);
    }
  }
}

namespace {

// The picture rsvg-convert renders of an SVG with its <path> lines left out, so the cells alone:
// sSource is a shell command that writes the SVG.
QImage RenderCells(const QString& sSource, const QString& sPng) {
  QProcess oShell;
  oShell.start("bash", {"-c", "set -o pipefail; " + sSource +
                                  " | grep -v '^<path' | rsvg-convert -o " + sPng});
  EXPECT_TRUE(oShell.waitForFinished(60000));
  EXPECT_EQ(oShell.exitCode(), 0) << "rsvg-convert (Debian librsvg2-bin) is needed: "
                                  << oShell.readAllStandardError().toStdString();
  return QImage(sPng);
}

// The colour at each visible cell's centre of a render whose cells of fWidth x fHeight start at
// fMargin, one pixel per cell at the cell's own coordinates: the border's column and row 0 stay
// white. The colours' alpha is left out.
QImage CellCentres(const QImage& oRender, float fMargin, float fWidth, float fHeight) {
  const QImage oArgb = oRender.convertToFormat(QImage::Format_ARGB32);
  QImage oCells(41, 31, QImage::Format_ARGB32);
  oCells.fill(Qt::white);
  for (int ix = 1; ix <= 40; ++ix) {
    for (int iy = 1; iy <= 30; ++iy) {
      const QRgb c = oArgb.pixel(static_cast<int>(fMargin + (ix - 0.5f) * fWidth),
                                 static_cast<int>(fMargin + (iy - 0.5f) * fHeight));
      oCells.setPixel(ix, iy, qRgb(qRed(c), qGreen(c), qBlue(c)));
    }
  }
  return oCells;
}

}  // namespace

// The SVGs the runner wrote before it drew in cell coordinates (kept, compressed, in
// data/svg-before) and today's render to the same cells: each visible cell's centre has the same
// colour in both pictures. A one-point polyline's dot shows at its cell's centre.
TEST(RunSvg, RendersTheSameCellsAsThePictureInWindowUnits) {
  QTemporaryDir oDir;
  const struct {
    const char* sBefore;
    QStringList arArgs;
  } arCases[] = {
      {"shapes.line1", {"--algorithm", "line1", "shapes.txt"}},
      {"shapes.moore", {"--algorithm", "moore", "shapes.txt"}},
      {"random60.line1", {"--algorithm", "line1", "random60.txt"}},
      {"random60.line2", {"--algorithm", "line2", "random60.txt"}},
      {"ring.dfs", {"--algorithm", "dfs", "--start", "10,10", "ring.txt"}},
  };
  for (const auto& rCase : arCases) {
    SCOPED_TRACE(rCase.sBefore);
    const QString sNew = oDir.filePath(QString(rCase.sBefore) + ".svg");
    const TCliOutcome oRun = RunCli(rCase.arArgs + QStringList{"--svg", sNew}, CliDataDir());
    ASSERT_EQ(oRun.iExitCode, 0) << oRun.arErr.toStdString();
    const QImage oBefore =
        RenderCells("gzip -dc " + CliDataDir() + "/svg-before/" + rCase.sBefore + ".svg.gz",
                    oDir.filePath("before.png"));
    const QImage oNow = RenderCells("cat " + sNew, oDir.filePath("now.png"));
    ASSERT_EQ(oBefore.size(), QSize(809, 566));
    ASSERT_EQ(oNow.size(), QSize(800, 600));
    // Cells as pixels: a difference names its cell by the pixel's coordinates.
    ASSERT_TRUE(SamePicture(CellCentres(oNow, 0, 20, 20),
                            CellCentres(oBefore, 5, (809.0f - 10) / 40, (566.0f - 10) / 30),
                            QString(rCase.sBefore) + "-cells", QRect(), 3));
    // The dots, drawn: each one-point polyline's cell centre is the stroke's black.
    const QImage oFull = [&] {
      QProcess oRender;
      oRender.start("rsvg-convert", {"-o", oDir.filePath("full.png"), sNew});
      oRender.waitForFinished(60000);
      return QImage(oDir.filePath("full.png"));
    }();
    for (const auto& [sId, arPoints] : ReadSvg(ReadAll(sNew).toStdString()).arPaths) {
      if (sId.startsWith("polyline-") && arPoints.size() == 2 && arPoints[0] == arPoints[1]) {
        const QColor oDot = oFull.pixelColor(static_cast<int>((arPoints[0].first - 0.5) * 20),
                                             static_cast<int>((arPoints[0].second - 0.5) * 20));
        EXPECT_LT(oDot.lightness(), 60) << sId.toStdString();
      }
    }
  }
}
