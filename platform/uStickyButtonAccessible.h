// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader learns of a TStickyButton: a push button that stays pressed (a toggle
// button), with its text as its name, its checked state, and press and toggle as its actions; Qt's
// own interface would call any checkable button a check box.

// The accessibility factory Qt asks for each object; null for anything but a TStickyButton.
QAccessibleInterface* StickyButtonAccessibleFactory(const QString& sClassName, QObject* pObject);

// Installs the factory once per program; later calls do nothing.
void InstallStickyButtonAccessible();
