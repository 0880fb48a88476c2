// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest/QTest>

#include "uAsciiPattern.h"
#include "uMainFormFixture.h"
#include "uPatternEdits.h"
#include "uPatternFile.h"

// The window in pattern-definition mode, with the mouse, keys and files that edit its pattern.
class EditingFixture : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    Click("btnPixelpatternDefMode");
  }

  void SendMouse(QEvent::Type enType, int ix, int iy, Qt::MouseButton enButton,
                 Qt::MouseButtons enHeld) {
    const QPointF oAt = CellCentre(ix, iy);
    QMouseEvent oEvent(enType, oAt, Grid().mapToGlobal(oAt), enButton, enHeld, Qt::NoModifier);
    QApplication::sendEvent(&Grid(), &oEvent);
  }
  // A stroke with the left button through the cells, pressed on the first, released on the last.
  void Stroke(const std::vector<QPoint>& arCells) {
    SendMouse(QEvent::MouseButtonPress, arCells.front().x(), arCells.front().y(), Qt::LeftButton,
              Qt::LeftButton);
    for (const QPoint& oCell : arCells) {
      SendMouse(QEvent::MouseMove, oCell.x(), oCell.y(), Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(QEvent::MouseButtonRelease, arCells.back().x(), arCells.back().y(), Qt::LeftButton,
              Qt::NoButton);
  }

  void Undo() { QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() {
    QTest::keyClick(m_oForm.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  void RedoByY() { QTest::keyClick(m_oForm.get(), Qt::Key_Y, Qt::ControlModifier); }

  TPatternHistory& History() const { return m_oForm->GetPatternHistory(); }
  std::string Ascii() const { return AsciiFromCells(Grid()); }

  QString SavePattern(const char* sName, const TPixelCellStore& oCells) {
    const QString sPath = StartDir() + "/" + sName;
    EXPECT_TRUE(SavePatternFile(sPath, oCells).IsOk());
    return sPath;
  }
  // A white picture of the size with a black rectangle on it, saved in the format.
  QString SaveImage(const char* sName, QSize oSize, QRect oBlack, const char* sFormat) {
    QImage oImage(oSize, QImage::Format_RGB32);
    oImage.fill(Qt::white);
    QPainter(&oImage).fillRect(oBlack, Qt::black);
    const QString sPath = StartDir() + "/" + sName;
    EXPECT_TRUE(oImage.save(sPath, sFormat)) << sName;
    return sPath;
  }
  // Chooses the picture in the import's file dialog and waits until it has been read (the
  // import's dialog answers as TFakeDialogs is told).
  void Import(const QString& sPath) {
    m_oDialogs->arFileAnswers.push_back(sPath);
    m_oForm->findChild<QAction*>("actImportImage")->trigger();
    WaitForImport();
  }
  // Lets the window's event loop run until no import is reading its picture, also one that the
  // events already queued start (a drop opens its file from the event loop).
  void WaitForImport() {
    QCoreApplication::processEvents();
    QDeadlineTimer oDeadline(30000);
    while (m_oForm->IsImportRunning() && !oDeadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_FALSE(m_oForm->IsImportRunning()) << "the import never finished";
    QCoreApplication::processEvents();
    // The busy box took the activation; the offscreen platform has no window manager to hand it
    // back to the window when the box closes, and the window's keys need it.
    m_oForm->activateWindow();
    QCoreApplication::processEvents();
  }
  void Load(const QString& sPath) {
    m_oDialogs->arFileAnswers.push_back(sPath);
    Click("btnLoadPixelPattern");
  }
};
