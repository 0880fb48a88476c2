// SPDX-License-Identifier: MIT
#include "uCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "uVersion.h"

namespace {

// Qt's options for the window system and the widgets, as its application takes them out: with
// one or two dashes; those in the first list take the next argument as their value, or a value
// after "=".
const QStringList QtOptionsWithValue = {"platform",        "platformpluginpath",
                                        "platformtheme",   "plugin",
                                        "qwindowgeometry", "geometry",
                                        "qwindowtitle",    "title",
                                        "qwindowicon",     "icon",
                                        "display",         "name",
                                        "visual",          "style",
                                        "stylesheet",      "session",
                                        "qmljsdebugger"};
const QStringList QtFlags = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

// arArgs without Qt's own options and their values; from "--" on everything stays.
QStringList WithoutQtOptions(const QStringList& arArgs) {
  QStringList arKept;
  for (int i = 0; i < arArgs.size(); ++i) {
    const QString& sArg = arArgs[i];
    if (sArg == QLatin1String("--")) {
      arKept += arArgs.mid(i);
      break;
    }
    if (i == 0 || !sArg.startsWith(QLatin1Char('-'))) {
      arKept << sArg;
      continue;
    }
    const QString sName = sArg.mid(sArg.startsWith(QLatin1String("--")) ? 2 : 1);
    const QString sBare = sName.section(QLatin1Char('='), 0, 0);
    if (QtOptionsWithValue.contains(sBare)) {
      i += sName.contains(QLatin1Char('=')) ? 0 : 1;  // its value
    } else if (!QtFlags.contains(sName)) {
      arKept << sArg;
    }
  }
  return arKept;
}

}  // namespace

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

  // "-reverse" is one option, not -r -e -v ...: a word after one dash is never read as letters.
  oParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const bool lParsed = oParser.parse(WithoutQtOptions(arArgs));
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
    // One line naming the program first, as the runner's messages do.
    oResult.enAction = TCommandLine::TAction::Fail;
    oResult.sText = QStringLiteral("PixelTrace: %1 \"--help\" zeigt, was der Aufruf kennt.\n")
                        .arg(sError.simplified());
    return oResult;
  }
  oResult.sPatternFile = arFiles.isEmpty() ? QString() : arFiles.constFirst();
  return oResult;
}
