#include "uFileErrorText.h"

#include <cerrno>

QString FileErrorText(int iErrno) {
  switch (iErrno) {
    case 0:
      return QStringLiteral("Unbekannter Fehler");
    case EACCES:
    case EPERM:
      return QStringLiteral("Zugriff verweigert");
    case ENOENT:
      return QStringLiteral("Datei oder Ordner nicht gefunden");
    case ENOSPC:
      return QStringLiteral("Kein Speicherplatz mehr auf dem Datenträger");
    case EDQUOT:
      return QStringLiteral("Speicherplatzkontingent überschritten");
    case EFBIG:
      return QStringLiteral("Datei zu groß");
    case ENAMETOOLONG:
      return QStringLiteral("Dateiname zu lang");
    case EROFS:
      return QStringLiteral("Datenträger ist schreibgeschützt");
    case EISDIR:
      return QStringLiteral("Ist ein Ordner");
    case ENOTDIR:
      return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case EEXIST:
      return QStringLiteral("Datei existiert bereits");
    case EIO:
      return QStringLiteral("Ein-/Ausgabefehler");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("Zu viele offene Dateien");
    case ELOOP:
      return QStringLiteral("Zu viele Ebenen symbolischer Verknüpfungen");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("Datei oder Gerät wird gerade verwendet");
    case ENOMEM:
      return QStringLiteral("Nicht genügend Arbeitsspeicher");
    default:
      return qt_error_string(iErrno);
  }
}
