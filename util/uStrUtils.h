// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// sPath with the platform's directory separator appended, unless it is empty or already ends
// with that separator.
QString AddPathSeparator(const QString& sPath);
