// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The texts below oRoot (oRoot's own included) that do not show whole where they are: a label,
// button, check box, combo box, group box, table header section or list row whose text is wider
// than its room or cut by what shows it, a wrapped label higher than its room, a colour legend
// that cuts or wraps its entries, a window narrower than its title. Only what is visible counts.
// One line per text: the widget's class and name, the text, and what is wrong.
QStringList ClippedTexts(const QWidget& oRoot);
