// SPDX-License-Identifier: MIT
#include "uFileErrorText.h"

#include <cerrno>
#include <cstring>

// Maps an error number to a fixed German text through one switch, with related numbers sharing a
// case, and leaves the rest to the C library. The number comes in as an argument and errno itself
// is not read, so a caller can save it first.
std::string FileErrorText(int iErrno) {
  switch (iErrno) {
    case 0:
      return "Unbekannter Fehler";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case ENOENT:
      return "Datei oder Ordner nicht gefunden";
    case ENOSPC:
      return "Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT:
      return "Speicherplatzkontingent überschritten";
    case EFBIG:
      return "Datei zu groß";
    case ENAMETOOLONG:
      return "Dateiname zu lang";
    case EROFS:
      return "Datenträger ist schreibgeschützt";
    case EISDIR:
      return "Ist ein Ordner";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case EEXIST:
      return "Datei existiert bereits";
    case EIO:
      return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien";
    case ELOOP:
      return "Zu viele Ebenen symbolischer Verknüpfungen";
    case EBUSY:
    case ETXTBSY:
      return "Datei oder Gerät wird gerade verwendet";
    case ENOMEM:
      return "Nicht genügend Arbeitsspeicher";
    default:
      // The GNU strerror_r returns its text, which need not be in the buffer; safe in threads.
      char arBuffer[256];
      // The returned pointer may point into arBuffer, so it must become the std::string result
      // before the buffer goes out of scope.
      return strerror_r(iErrno, arBuffer, sizeof arBuffer);
  }
}
