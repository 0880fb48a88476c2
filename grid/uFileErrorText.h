#pragma once

#include <QString>

// The German reason shown after "konnte nicht ... werden:" for a failed file operation, chosen by
// the error number (errno). Error numbers without a text of their own fall back to the system's
// text, so a reason is never empty; 0 gives "Unbekannter Fehler".
QString FileErrorText(int iErrno);
