// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include "uPixelCellStore.h"

class IGridOverlay;

// The grid as an SVG picture, painted as the window paints it: a white ground, the grid lines,
// the cells and, over them, pOverlay when it is not null. oSize is the picture's size in units,
// the grid control's size for the picture the user sees; an empty size gives an empty result.
// sTitle and sDescription become its <title> and <desc>.
QByteArray GridSvg(const TPixelCellStore& oCells, QSize oSize, const IGridOverlay* pOverlay,
                   const QString& sTitle, const QString& sDescription);

// The same written to sFileName through the atomic replace of uFileIO. An empty string on
// success, else the error box's text: "Die Datei "..." konnte nicht gespeichert werden: <reason>".
QString SaveGridSvg(const QString& sFileName, const TPixelCellStore& oCells, QSize oSize,
                    const IGridOverlay* pOverlay, const QString& sTitle,
                    const QString& sDescription);
