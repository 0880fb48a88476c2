// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The pieces the algorithms' panels are laid out with: fixed places, as on the first panels.

// A label with sText at (x, y) of pParent.
QLabel* PlaceLabel(QWidget* pParent, const QString& sText, int x, int y);

// A panel of the list's detail view: named, sized, with its bold title on top.
QWidget* NewPanel(const QString& sName, int iWidth, int iHeight, const QString& sTitle);

// A detail panel's controls have their places but no layout: the panel asks for the room they
// take, so that no window size cuts one. Controls only moved get the size of their texts.
void FitPanelToControls(QWidget* pPanel);
