// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The German reason shown after "konnte nicht ... werden:" for a failed file operation, chosen by
// the error number (errno), in UTF-8. Error numbers without a text of their own fall back to the
// system's text, so a reason is never empty; 0 gives "Unbekannter Fehler". No Qt.
std::string FileErrorText(int iErrno);
