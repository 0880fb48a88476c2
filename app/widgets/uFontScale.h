// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// oFont at dScale times the size of the application's font: in points where the application's
// font is given in points (a desktop's fonts are), so that a larger system font makes every text
// of the window larger alike; in pixels where it is given in pixels.
QFont FontOfScale(QFont oFont, qreal dScale);
