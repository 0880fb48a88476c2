// SPDX-License-Identifier: MIT
// The views of a finished run: the drawing over the grid and its switch, the polyline table, the
// paint box's preview, the SVG export and the colour legend.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableView>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <memory>
#include <string>
#include <vector>

#include "uAsciiPattern.h"
#include "uColorLegend.h"
#include "uImageLineTrace1.h"
#include "uImageLineTrace2.h"
#include "uMainFormFixture.h"
#include "uPatternFile.h"
#include "uPolylineTableModel.h"
#include "uRobotPathOverlay.h"
#include "uTraceOverlay.h"

namespace {

struct Tracer {
  const char* sItem;
  int iNumber;
};
const Tracer Tracers[] = {{"Linientrace 1", 1}, {"Linientrace 2", 2}};

// A straight line of 20 cells in row 10, from column 5 on.
TPixelCellStore StraightLine() {
  return PatternFromAscii({"####################"}, 5, 10);
}

// Boards with several polylines each: strokes, a frame and a random scatter.
std::vector<TPixelCellStore> Boards() {
  return {
      PatternFromAscii({"##########......#", "#..........#....#", "#...........#...#",
                        "#............#..#", "#.............#.#", "##########......#"},
                       3, 4),
      PatternFromAscii({"###############", "#.............#", "#.............#", "###############",
                        "......#........", "......#........", "......#........"},
                       10, 12),
      RandomPattern(11, 30)};
}

// The polylines a tracer builds on the board, computed without a window; the tracer stays for
// reading them.
std::unique_ptr<TImageLineTraceBase> TraceAlone(int iNumber, TPixelCellStore& oCells) {
  std::unique_ptr<TImageLineTraceBase> oTracer;
  if (iNumber == 1) {
    oTracer = std::make_unique<TImageLineTrace1>(&oCells, 127);
  } else {
    oTracer = std::make_unique<TImageLineTrace2>(&oCells, 127);
  }
  oTracer->DoTrace();
  return oTracer;
}

const TTracePath& PathAt(const TImageLineTraceBase& oTracer, int i) {
  return dynamic_cast<const TTracePath&>(*oTracer.GetListOfTraceObjects()->at(i));
}

QString Text(const QAbstractItemModel& oModel, int iRow, int iColumn) {
  return oModel.data(oModel.index(iRow, iColumn)).toString();
}

// Counts, in an SVG document, the elements named sName whose own or inherited fill is "none":
// the stroked lines, apart from the filled cells.
struct SvgCount {
  bool lValid = false;
  int iUnfilledPaths = 0;
  QStringList lstTexts;
};

SvgCount CountSvg(const QByteArray& arSvg) {
  SvgCount oCount;
  QXmlStreamReader oReader(arSvg);
  std::vector<QString> arFill{QString()};
  while (!oReader.atEnd()) {
    oReader.readNext();
    if (oReader.isStartElement()) {
      const QString sFill = oReader.attributes().hasAttribute("fill")
                                ? oReader.attributes().value("fill").toString()
                                : arFill.back();
      arFill.push_back(sFill);
      if (oReader.name() == QLatin1String("path") && sFill == QLatin1String("none")) {
        ++oCount.iUnfilledPaths;
      }
      if (oReader.name() == QLatin1String("text")) {
        oCount.lstTexts << oReader.readElementText().trimmed();
        arFill.pop_back();
      }
    } else if (oReader.isEndElement()) {
      arFill.pop_back();
    }
  }
  oCount.lValid = !oReader.hasError();
  return oCount;
}

bool Near(QRgb a, QRgb b, int iTolerance) {
  return std::abs(qRed(a) - qRed(b)) <= iTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= iTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= iTolerance;
}

}  // namespace

class RunOverlay : public MainFormFixture {
 protected:
  void Trace(const char* sItem, const TPixelCellStore& oPattern) {
    SetPattern(oPattern);
    SetDelay(0);
    ChooseItem(QString::fromUtf8(sItem));
    Click("btnTraceStart");
    ASSERT_TRUE(m_oDialogs->arErrors.empty()) << m_oDialogs->LastError().toStdString();
  }

  QString Suffix(int iNumber) const { return iNumber == 0 ? "Robot" : QString::number(iNumber); }
  QCheckBox* ShowSwitch(int iNumber) {
    return Find<QCheckBox>(("cbxShowOverlay" + Suffix(iNumber)).toLatin1().constData());
  }
  QTableView* Table(int iNumber) {
    return Find<QTableView>(("tblPolylines" + Suffix(iNumber)).toLatin1().constData());
  }
  QGraphicsView* Preview(int iNumber) {
    return Find<QGraphicsView>(("gvPreview" + Suffix(iNumber)).toLatin1().constData());
  }
  QPushButton* SaveButton(int iNumber) {
    return Find<QPushButton>(("btnSaveSvg" + Suffix(iNumber)).toLatin1().constData());
  }

  // Chooses a row as the user does, with a click on it.
  void ClickRow(int iNumber, int iRow) {
    QTableView* pTable = Table(iNumber);
    const QModelIndex oCell = pTable->model()->index(iRow, 0);
    pTable->scrollTo(oCell);
    QTest::mouseClick(pTable->viewport(), Qt::LeftButton, {}, pTable->visualRect(oCell).center());
  }

  // Saves the picture through the button, the dialog answering sAnswer.
  QByteArray SaveSvg(int iNumber, const QString& sAnswer, const QString& sWritten) {
    m_oDialogs->arFileAnswers.push_back(sAnswer);
    QTest::mouseClick(SaveButton(iNumber), Qt::LeftButton);
    QFile oFile(sWritten);
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
  }
};

// The drawing is only painted: with or without it, every run and selection leaves the same cells.
TEST_F(RunOverlay, SwitchingTheDrawingLeavesEveryCellAlone) {
  const TPixelCellStore oBoard = Boards()[0];
  for (const Tracer& t : Tracers) {
    SCOPED_TRACE(t.sItem);
    for (const bool lShown : {true, false}) {
      RestartForm();
      ShowSwitch(t.iNumber)->setChecked(lShown);
      Trace(t.sItem, oBoard);
      EXPECT_EQ(Grid().GetOverlay() != nullptr, lShown);
      ClickCell(3, 6);
      const TPixelCellStore oCells = Cells();
      ShowSwitch(t.iNumber)->setChecked(!lShown);
      EXPECT_EQ(Grid().GetOverlay() != nullptr, !lShown);
      EXPECT_EQ(Cells(), oCells);
      // The same run with the drawing the other way round from the start.
      Click("btnReset");
      Click("btnTraceStart");
      ClickCell(3, 6);
      EXPECT_EQ(Cells(), oCells) << AsciiFromCells(Cells());
    }
  }
  // The robot's page switches its path the same way.
  RestartForm();
  SetPattern(oBoard);
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(3, 4);
  ASSERT_NE(dynamic_cast<const TRobotPathOverlay*>(Grid().GetOverlay()), nullptr);
  const TPixelCellStore oRobotCells = Cells();
  ShowSwitch(0)->setChecked(false);
  EXPECT_EQ(Grid().GetOverlay(), nullptr);
  EXPECT_EQ(Cells(), oRobotCells);
  Click("btnReset");
  ShowSwitch(0)->setChecked(true);
  EXPECT_EQ(Grid().GetOverlay(), nullptr) << "a reset forgets the path";
}

// The table against the polylines the tracer builds on the same board without a window.
TEST_F(RunOverlay, TableHasOneRowPerPolylineWithItsFigures) {
  for (const Tracer& t : Tracers) {
    for (const TPixelCellStore& oBoard : Boards()) {
      SCOPED_TRACE(t.sItem);
      RestartForm();
      Trace(t.sItem, oBoard);
      TPixelCellStore oAlone = oBoard;
      const auto oTracer = TraceAlone(t.iNumber, oAlone);
      const TListOfTraceObjects& lstPaths = *oTracer->GetListOfTraceObjects();
      const QAbstractItemModel& oModel = *Table(t.iNumber)->model();
      ASSERT_EQ(oModel.rowCount(), static_cast<int>(lstPaths.size()));
      for (int r = 0; r < oModel.rowCount(); ++r) {
        const TTracePath& rPath = PathAt(*oTracer, r);
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColIndex), QString::number(r));
        if (rPath.m_iLastIdx < 0) {
          EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColPoints), "0");
          EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColStart), "–");
          continue;
        }
        const Point oFirst = rPath.m_arPt[0];
        const Point oLast = rPath.m_arPt[rPath.m_iLastIdx];
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColPoints),
                  QString::number(rPath.m_iLastIdx + 1));
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColStart),
                  QString("%1,%2").arg(oFirst.x).arg(oFirst.y));
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColEnd),
                  QString("%1,%2").arg(oLast.x).arg(oLast.y));
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColBox), QString("%1,%2–%3,%4")
                                                                    .arg(rPath.m_oMinPnt.x)
                                                                    .arg(rPath.m_oMinPnt.y)
                                                                    .arg(rPath.m_oMaxPnt.x)
                                                                    .arg(rPath.m_oMaxPnt.y));
        EXPECT_EQ(Text(oModel, r, TPolylineTableModel::ColWidth),
                  QString::number(rPath.m_bLineWidth));
      }
    }
  }
  // A straight line, figured by hand: one polyline of 20 cells, 19 cells long.
  RestartForm();
  Trace("Linientrace 1", StraightLine());
  const QAbstractItemModel& oModel = *Table(1)->model();
  ASSERT_EQ(oModel.rowCount(), 1);
  EXPECT_EQ(Text(oModel, 0, TPolylineTableModel::ColPoints), "20");
  EXPECT_EQ(Text(oModel, 0, TPolylineTableModel::ColStart), "5,10");
  EXPECT_EQ(Text(oModel, 0, TPolylineTableModel::ColEnd), "24,10");
  EXPECT_EQ(Text(oModel, 0, TPolylineTableModel::ColLength), "19,0");
  EXPECT_EQ(Text(oModel, 0, TPolylineTableModel::ColBox), "5,10–24,10");
}

// Choosing a row and clicking the polyline's first cell select alike: the same cells, the same
// status line, the same polyline drawn thicker; and a click marks the polyline's row.
TEST_F(RunOverlay, RowChoiceAndCellClickSelectAlike) {
  for (const Tracer& t : Tracers) {
    SCOPED_TRACE(t.sItem);
    RestartForm();
    const TPixelCellStore oBoard = Boards()[1];
    Trace(t.sItem, oBoard);
    TPixelCellStore oAlone = oBoard;
    const auto oTracer = TraceAlone(t.iNumber, oAlone);
    const int iRows = Table(t.iNumber)->model()->rowCount();
    ASSERT_GE(iRows, t.iNumber == 1 ? 2 : 1);
    const auto* pOverlay = dynamic_cast<const TTraceOverlay*>(Grid().GetOverlay());
    ASSERT_NE(pOverlay, nullptr);
    for (int r = iRows - 1; r >= 0; --r) {
      ClickRow(t.iNumber, r);
      const QString sByRow = Status();
      const TPixelCellStore oByRow = Cells();
      EXPECT_EQ(pOverlay->GetSelected(), r);
      EXPECT_TRUE(sByRow.contains(QString(" - Polyline %1: ").arg(r))) << sByRow.toStdString();

      ClickCell(1, 1);  // no polyline: the selection stays, and says so
      const Point oFirst = PathAt(*oTracer, r).m_arPt[0];
      ClickCell(static_cast<int>(oFirst.x), static_cast<int>(oFirst.y));
      EXPECT_EQ(Status(), sByRow);
      EXPECT_EQ(Cells(), oByRow);
      EXPECT_EQ(pOverlay->GetSelected(), r);
    }
    // A click on a later point of another polyline marks that polyline's row.
    const int iOther = iRows - 1;
    const TTracePath& rOther = PathAt(*oTracer, iOther);
    const Point oLast = rOther.m_arPt[rOther.m_iLastIdx];
    ClickRow(t.iNumber, 0);
    ClickCell(static_cast<int>(oLast.x), static_cast<int>(oLast.y));
    const QModelIndexList lstMarked = Table(t.iNumber)->selectionModel()->selectedRows();
    ASSERT_EQ(lstMarked.size(), 1);
    EXPECT_EQ(lstMarked.front().row(), iOther);
  }
}

// The picture parses, shows the grid's cells and holds one unfilled path per polyline; a name
// without extension gets ".svg"; a file that cannot be written gets the pattern files' error box.
TEST_F(RunOverlay, SvgHoldsOnePathPerPolylineAndReportsFailures) {
  for (const Tracer& t : Tracers) {
    SCOPED_TRACE(t.sItem);
    RestartForm();
    EXPECT_FALSE(SaveButton(t.iNumber)->isEnabled()) << "nothing to save before a run";
    Trace(t.sItem, Boards()[0]);
    ASSERT_TRUE(SaveButton(t.iNumber)->isEnabled());
    const QString sBase = StartDir() + QString("/trace%1").arg(t.iNumber);
    const QByteArray arSvg = SaveSvg(t.iNumber, sBase, sBase + ".svg");
    ASSERT_FALSE(arSvg.isEmpty());
    EXPECT_EQ(m_oDialogs->arSaveRequests.back().sFilter, "SVG-Grafik (*.svg)");
    const SvgCount oCount = CountSvg(arSvg);
    EXPECT_TRUE(oCount.lValid);
    EXPECT_EQ(oCount.iUnfilledPaths, Table(t.iNumber)->model()->rowCount());
    EXPECT_TRUE(arSvg.contains("#add8e6")) << "the light blue cells";
  }

  const QString sMissing = StartDir() + "/missing/trace.svg";
  EXPECT_TRUE(SaveSvg(2, sMissing, sMissing).isEmpty());
  ASSERT_EQ(m_oDialogs->arErrors.size(), 1u);
  EXPECT_TRUE(m_oDialogs->LastError().startsWith(
      QString("Die Datei \"%1\" konnte nicht gespeichert werden: ").arg(sMissing)))
      << m_oDialogs->LastError().toStdString();
  EXPECT_FALSE(QFile::exists(sMissing));
}

// The SVG export asks with a dialog of its own (title, filter, suffix), and the picture names the
// pattern and the algorithm in its title and description.
TEST_F(RunOverlay, SvgDialogAndPictureNameThePatternAndTheAlgorithm) {
  const QString sPattern = StartDir() + "/strich.bin";
  ASSERT_TRUE(SavePatternFile(sPattern, StraightLine()).IsOk());
  m_oForm->OpenPatternFile(sPattern);
  ChooseItem("Linientrace 1");
  Click("btnTraceStart");
  const QString sFile = StartDir() + "/bild.svg";
  const QByteArray arSvg = SaveSvg(1, sFile, sFile);
  ASSERT_FALSE(m_oDialogs->arSaveRequests.empty());
  const TFileDialogRequest& rRequest = m_oDialogs->arSaveRequests.back();
  EXPECT_EQ(rRequest.sCaption, "Als SVG speichern");
  EXPECT_EQ(rRequest.sFilter, "SVG-Grafik (*.svg)");
  EXPECT_EQ(rRequest.sDefaultSuffix, "svg");

  QXmlStreamReader oReader(arSvg);
  QString sTitle;
  QString sDescription;
  while (!oReader.atEnd()) {
    if (oReader.readNext() == QXmlStreamReader::StartElement) {
      if (oReader.name() == QLatin1String("title")) {
        sTitle = oReader.readElementText();
      } else if (oReader.name() == QLatin1String("desc")) {
        sDescription = oReader.readElementText();
      }
    }
  }
  EXPECT_EQ(sTitle, "strich.bin – Linientrace 1");
  EXPECT_TRUE(sDescription.contains("strich.bin")) << sDescription.toStdString();
  EXPECT_TRUE(sDescription.contains("Linientrace 1")) << sDescription.toStdString();
  EXPECT_FALSE(sDescription.contains("Qt")) << sDescription.toStdString();
}

// The picture has a ground of its own: drawn onto a transparent image, its margin around the
// cells is opaque white, as on the screen, not whatever a viewer puts behind it.
TEST_F(RunOverlay, SvgHasAWhiteGround) {
  Trace("Linientrace 1", StraightLine());
  const QString sFile = StartDir() + "/ground.svg";
  QSvgRenderer oRenderer(SaveSvg(1, sFile, sFile));
  ASSERT_TRUE(oRenderer.isValid());
  QImage oImage(oRenderer.defaultSize(), QImage::Format_ARGB32);
  oImage.fill(Qt::transparent);
  {
    QPainter oCanvas(&oImage);
    oRenderer.render(&oCanvas);
  }
  for (const QPoint oMargin : {QPoint(1, 1), QPoint(oImage.width() - 2, oImage.height() - 2)}) {
    EXPECT_EQ(oImage.pixel(oMargin), 0xFFFFFFFFu) << oMargin.x() << "," << oMargin.y();
  }
}

// The robot's picture holds its path as one line, numbered every 10th step. Counted by hand: from
// the left end of a row of 16 cells the robot makes 15 moves to the right end and 15 back.
TEST_F(RunOverlay, RobotSvgNumbersEveryTenthStep) {
  SetPattern(PatternFromAscii({"################"}, 5, 5));
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(5, 5);
  ASSERT_NE(dynamic_cast<const TRobotPathOverlay*>(Grid().GetOverlay()), nullptr);
  const QString sFile = StartDir() + "/robot.svg";
  const SvgCount oCount = CountSvg(SaveSvg(0, sFile, sFile));
  EXPECT_TRUE(oCount.lValid);
  EXPECT_EQ(oCount.iUnfilledPaths, 1);
  EXPECT_EQ(oCount.lstTexts, QStringList({"10", "20", "30"}));
}

// The preview shows Draw2DObjects' drawing on the white panel; a reset leaves the white panel.
TEST_F(RunOverlay, PreviewIsEmptyAfterAReset) {
  const auto Count = [](QGraphicsView* pView, int iType) {
    int n = 0;
    for (const QGraphicsItem* pItem : pView->scene()->items()) {
      n += pItem->type() == iType ? 1 : 0;
    }
    return n;
  };
  for (const Tracer& t : Tracers) {
    SCOPED_TRACE(t.sItem);
    RestartForm();
    Trace(t.sItem, Boards()[1]);
    QGraphicsView* pPreview = Preview(t.iNumber);
    EXPECT_GE(Count(pPreview, QGraphicsPathItem::Type), 1);
    EXPECT_EQ(Count(pPreview, QGraphicsRectItem::Type), 1);
    Click("btnReset");
    EXPECT_EQ(Count(pPreview, QGraphicsPathItem::Type), 0);
    EXPECT_EQ(Count(pPreview, QGraphicsRectItem::Type), 1);
    EXPECT_EQ(Table(t.iNumber)->model()->rowCount(), 0);
    EXPECT_FALSE(SaveButton(t.iNumber)->isEnabled());
    EXPECT_EQ(Grid().GetOverlay(), nullptr);
  }
}

// The cross: a column of 23 cells and a row of 25 crossing it. Line trace 1 makes its right arm
// of one-point polylines.
TPixelCellStore Cross() {
  TPixelCellStore oCells = PatternFromAscii({"#########################"}, 8, 15);
  for (int iy = 4; iy <= 26; ++iy) {
    oCells.SetPixelColor(20, iy, cBlack);
  }
  return oCells;
}

// A dark palette for the whole application while it lives.
class TDarkPalette {
 public:
  TDarkPalette() : m_oBefore(QApplication::palette()) {
    QPalette oDark(QColor(53, 53, 53), QColor(40, 40, 40));
    oDark.setColor(QPalette::Base, QColor(35, 35, 35));
    oDark.setColor(QPalette::Text, Qt::white);
    oDark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(oDark);
  }
  ~TDarkPalette() { QApplication::setPalette(m_oBefore); }
  TDarkPalette(const TDarkPalette&) = delete;
  TDarkPalette& operator=(const TDarkPalette&) = delete;

 private:
  QPalette m_oBefore;
};

// The preview on the screen is a picture of the polylines and of nothing else, in a dark theme
// too: each point shows the line's ink (a lone point as a dot), everything painted lies within
// the points and their strokes, inside the frame with room to spare, and the page around the
// drawing is white.
TEST_F(RunOverlay, PreviewPaintsEveryPolylineAndNothingElseInsideItsFrame) {
  const TDarkPalette oDark;
  for (const Tracer& t : Tracers) {
    for (const TPixelCellStore& oBoard : {Cross(), Boards()[1]}) {
      SCOPED_TRACE(t.sItem);
      RestartForm();
      Trace(t.sItem, oBoard);
      QGraphicsView* pPreview = Preview(t.iNumber);
      QCoreApplication::processEvents();
      const QImage oShot = pPreview->viewport()->grab().toImage();
      TPixelCellStore oAlone = oBoard;
      const auto oTracer = TraceAlone(t.iNumber, oAlone);

      const qreal dScale = pPreview->transform().m11();
      QRectF oExpected;
      int iPoints = 0;
      for (const auto& pObject : *oTracer->GetListOfTraceObjects()) {
        const auto* pPath = dynamic_cast<const TTracePath*>(pObject.get());
        for (int i = 0; pPath != nullptr && i <= pPath->m_iLastIdx; ++i, ++iPoints) {
          const QPointF oAt =
              pPreview->mapFromScene(QPointF(pPath->m_arPt[i].x, pPath->m_arPt[i].y));
          const qreal dReach = pPath->m_bLineWidth * dScale / 2 + 2;
          oExpected |= QRectF(oAt, oAt).adjusted(-dReach, -dReach, dReach, dReach);
          const QRgb iPixel = oShot.pixel(oAt.toPoint());
          EXPECT_LT(qGray(iPixel), 100) << "point " << i << " at " << oAt.x() << "," << oAt.y();
        }
      }
      ASSERT_GT(iPoints, 0);
      QRect oInk;
      for (int y = 0; y < oShot.height(); ++y) {
        for (int x = 0; x < oShot.width(); ++x) {
          if (oShot.pixel(x, y) != 0xFFFFFFFFu) {
            oInk |= QRect(x, y, 1, 1);
          }
        }
      }
      EXPECT_TRUE(oExpected.toAlignedRect().contains(oInk))
          << "painted " << oInk.x() << "," << oInk.y() << " " << oInk.width() << "x"
          << oInk.height();
      EXPECT_TRUE(oShot.rect().adjusted(2, 2, -2, -2).contains(oInk)) << "cut at the frame";
      EXPECT_EQ(oShot.pixel(0, 0), 0xFFFFFFFFu);
      EXPECT_EQ(oShot.pixel(oShot.width() - 1, oShot.height() - 1), 0xFFFFFFFFu);
    }
  }
}

// The preview shows the polylines as large as its frame allows, undistorted: the view's transform
// scales the drawing, which stays as the tracer made it.
TEST_F(RunOverlay, PreviewFillsItsFrameKeepingTheAspectRatio) {
  for (const Tracer& t : Tracers) {
    SCOPED_TRACE(t.sItem);
    RestartForm();
    Trace(t.sItem, Boards()[1]);
    QGraphicsView* pPreview = Preview(t.iNumber);
    QCoreApplication::processEvents();
    QRectF oDrawn;
    for (const QGraphicsItem* pItem : pPreview->scene()->items()) {
      if (pItem->type() == QGraphicsPathItem::Type) {
        oDrawn |= pItem->sceneBoundingRect();
      }
    }
    ASSERT_FALSE(oDrawn.isEmpty());
    const QRectF oOnScreen = pPreview->mapFromScene(oDrawn).boundingRect();
    const QRect oFrame = pPreview->viewport()->rect();
    EXPECT_TRUE(oFrame.adjusted(-1, -1, 1, 1).contains(oOnScreen.toRect()));
    EXPECT_TRUE(oOnScreen.width() >= 0.85 * oFrame.width() ||
                oOnScreen.height() >= 0.85 * oFrame.height())
        << oOnScreen.width() << " x " << oOnScreen.height() << " in " << oFrame.width() << " x "
        << oFrame.height();
    EXPECT_DOUBLE_EQ(pPreview->transform().m11(), pPreview->transform().m22());
  }
}

// On the screen: along a straight polyline the pixels between the cell centres show the line's
// colour, and the cells' own colour once the drawing is switched off. With PT_SCREENSHOT_DIR set,
// the window is saved there as PNGs for a look by eye.
TEST_F(RunOverlay, ScreenshotShowsTheLineThroughTheCellCentres) {
  Trace("Linientrace 1", StraightLine());
  const auto Sample = [this](const QImage& oImage) {
    std::vector<QRgb> arPixels;
    for (int ix = 5; ix < 24; ++ix) {
      const QPoint a = CellCentre(ix, 10);
      const QPoint b = CellCentre(ix + 1, 10);
      arPixels.push_back(oImage.pixel((a.x() + b.x()) / 2, a.y()));
    }
    return arPixels;
  };
  const QImage oShown = Grid().grab().toImage();
  for (const QRgb iPixel : Sample(oShown)) {
    EXPECT_TRUE(Near(iPixel, TTraceOverlay::LineColor, 60)) << std::hex << iPixel;
  }
  ShowSwitch(1)->setChecked(false);
  for (const QRgb iPixel : Sample(Grid().grab().toImage())) {
    EXPECT_EQ(iPixel, cLightBlue) << std::hex << iPixel;
  }

  const QString sDir = qEnvironmentVariable("PT_SCREENSHOT_DIR");
  if (sDir.isEmpty()) {
    return;
  }
  const auto Save = [this, &sDir](const char* sName) {
    QCoreApplication::processEvents();
    m_oForm->grab().save(sDir + "/" + sName);
  };
  ShowSwitch(1)->setChecked(true);
  Save("overlay-line.png");
  for (const Tracer& t : Tracers) {
    RestartForm();
    Trace(t.sItem, Boards()[1]);
    ClickRow(t.iNumber, 0);
    Save(t.iNumber == 1 ? "overlay-trace1.png" : "overlay-trace2.png");
    const QString sSvg = sDir + QString("/overlay-trace%1.svg").arg(t.iNumber);
    SaveSvg(t.iNumber, sSvg, sSvg);
  }
  RestartForm();
  SetPattern(Boards()[1]);
  ChooseItem("DFS");
  Click("btnTraceStart");
  ClickCell(10, 12);
  Save("overlay-robot.png");
}

// The legend names the colours of the algorithm chosen in the list.
TEST_F(RunOverlay, LegendNamesTheChosenAlgorithmsColours) {
  const struct {
    const char* sItem;
    const char* sFirst;
  } arCases[] = {
      {"Linientrace 1", "in Polylinie"}, {"Linientrace 2", "in Polylinie"}, {"DFS", "1 Besuch"}};
  for (const auto& rCase : arCases) {
    ChooseItem(rCase.sItem);
    const QString sText = Find<TColorLegend>("ColorLegend")->GetText();
    EXPECT_TRUE(sText.startsWith(rCase.sFirst)) << sText.toStdString();
    ClickBack();
  }
}

// Short of room the legend wraps onto a second line where its height holds two, and then leaves
// out whole entries from the end behind an ellipsis; its tool tip names them all.
TEST(ColorLegend, WrapsThenCutsWholeEntriesWhenNarrow) {
  TColorLegend oLegend;
  const std::vector<TLegendEntry> arEntries = {{{cLightGreen}, "1 Besuch"},
                                               {{cGreen}, "2 Besuche"},
                                               {{cDarkGreen}, "3+ Besuche"},
                                               {{cDarkRed}, "Startzelle"}};
  oLegend.ShowEntries(arEntries);
  const QSize oOneLine = oLegend.sizeHint();
  const int iTwoLines = 2 * oLegend.fontMetrics().height() + 2;
  oLegend.resize(oOneLine.width(), iTwoLines);
  EXPECT_EQ(oLegend.GetShownCount(), 4);
  EXPECT_EQ(oLegend.GetLineCount(), 1);
  oLegend.resize(oOneLine.width() * 2 / 3, iTwoLines);
  EXPECT_EQ(oLegend.GetShownCount(), 4);
  EXPECT_EQ(oLegend.GetLineCount(), 2);
  oLegend.resize(oOneLine.width() * 2 / 3, oOneLine.height());
  EXPECT_LT(oLegend.GetShownCount(), 4) << "one line only";
  EXPECT_GE(oLegend.GetShownCount(), 1);
  oLegend.resize(oLegend.minimumSizeHint());
  EXPECT_EQ(oLegend.GetShownCount(), 0);
  EXPECT_EQ(oLegend.GetLineCount(), 1) << "the ellipsis";
  QTextDocument oTip;
  oTip.setHtml(oLegend.toolTip());  // wrapped as rich text
  EXPECT_TRUE(oTip.toPlainText().endsWith("3+ Besuche, Startzelle"))
      << oLegend.toolTip().toStdString();
}
