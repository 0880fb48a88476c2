// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Debian's chromium, headless, for the tests of pages: no first-run dialogs, no background
// connections, a profile of its own; as root without its sandbox, which does not start there.

// The browser's program: chromium on the path or /usr/bin/chromium; empty when there is none.
QString ChromiumProgram();

// The page at sUrl as the browser has it once loaded (--dump-dom), its scripts run; sProfile: an
// empty folder for the browser's profile. Empty, with a test failure, when the browser failed.
QByteArray DumpDom(const QString& sUrl, const QString& sProfile);
