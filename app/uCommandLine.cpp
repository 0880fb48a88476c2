// SPDX-License-Identifier: MIT
#include "uCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "uVersion.h"

TCommandLine ParseCommandLine(const QStringList& arArgs) {
  QCommandLineParser oParser;
  oParser.setApplicationDescription(
      QStringLiteral("Testumgebung für Pixel-Trace-Algorithmen auf einem Raster von 40 × 30 "
                     "Zellen."));
  // Own options instead of addHelpOption/addVersionOption: their descriptions are English.
  const QCommandLineOption oHelp({QStringLiteral("h"), QStringLiteral("help")},
                                 QStringLiteral("Zeigt diese Hilfe an."));
  const QCommandLineOption oVersion({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Zeigt die Versionsnummer an."));
  oParser.addOption(oHelp);
  oParser.addOption(oVersion);
  oParser.addPositionalArgument(QStringLiteral("datei"),
                                QStringLiteral("Pixelmuster (.bin), das beim Start geladen wird, "
                                               "wie mit \"Pixelmuster laden ...\", oder Bild "
                                               "(PNG, JPEG, BMP, GIF), das wie mit \"Bild "
                                               "importieren ...\" übernommen wird."),
                                QStringLiteral("[datei]"));

  const bool lParsed = oParser.parse(arArgs);
  TCommandLine oResult;
  if (oParser.isSet(oHelp)) {
    oResult.enAction = TCommandLine::TAction::Print;
    oResult.sText = oParser.helpText();
    return oResult;
  }
  if (oParser.isSet(oVersion)) {
    oResult.enAction = TCommandLine::TAction::Print;
    oResult.sText = QStringLiteral("PixelTrace %1\n%2")
                        .arg(QLatin1String(AppVersion), QString::fromUtf8(AppLicenseNotice));
    return oResult;
  }
  const QStringList arFiles = oParser.positionalArguments();
  QString sError;
  if (!lParsed) {
    sError = oParser.errorText();
  } else if (arFiles.size() > 1) {
    sError = QStringLiteral("Es kann nur ein Pixelmuster geöffnet werden.");
  }
  if (!sError.isEmpty()) {
    oResult.enAction = TCommandLine::TAction::Fail;
    oResult.sText = sError + QStringLiteral("\n\"--help\" zeigt, was der Aufruf kennt.\n");
    return oResult;
  }
  oResult.sPatternFile = arFiles.isEmpty() ? QString() : arFiles.constFirst();
  return oResult;
}
