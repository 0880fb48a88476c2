// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class TPixelGrid;

// What a screen reader learns of the pixel grid: a canvas with the grid's name that tells the
// keyboard cursor's cell and what it holds ("Zelle x=3, y=4: Musterzelle"), anew each time the
// cursor moves or its cell changes.

// The accessibility factory Qt asks for each object; null for anything but a TPixelGrid.
QAccessibleInterface* PixelGridAccessibleFactory(const QString& sClassName, QObject* pObject);

// Tells a listening screen reader the cursor's cell anew.
void NotifyPixelGridCursor(TPixelGrid& oGrid);

// Installs the factory once per program; later calls do nothing.
void InstallPixelGridAccessible();
