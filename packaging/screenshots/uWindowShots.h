// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

class QPixmap;
class TfrmMain;
class TPixelGrid;

// What the picture programs share: the window driven as a user drives it, and the picture saved.
// Each failure is printed under the program's name and ends the program, as a picture that
// shows something else than it should is no picture.

// The program's name for its messages.
QString ShotProgram();

// The control named sName in oWindow; ends the program when there is none.
template <typename T>
T* FindControl(const QWidget& oWindow, const char* sName) {
  T* pWidget = oWindow.findChild<T*>(QLatin1String(sName));
  if (pWidget == nullptr) {
    std::fprintf(stderr, "%s: no control %s\n", ShotProgram().toLocal8Bit().constData(), sName);
    std::exit(1);
  }
  return pWidget;
}

// Clicks the algorithm captioned sCaption in the window's list, which opens its page.
void ChooseAlgorithm(const TfrmMain& oWindow, const QString& sCaption);

// Clicks the visible cell (ix, iy) of the grid.
void ClickCell(TPixelGrid& oGrid, int ix, int iy);

// Lets the last repaints through, then grabs oWidget (the part oArea of it, when given) and
// saves it as the PNG sFile. Every run's timeline in the picture shows a fixed algorithm's time:
// the measured one differs from run to run and from machine to machine, and a fixed one lets the
// same sources give the same pictures, so that a picture that changed shows a change of the
// window. False, with a message, when the file cannot be written.
bool SaveShot(QWidget& oWidget, const QString& sFile, const QRect& oArea = QRect());
