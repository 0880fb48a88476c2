// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>

#include "uCommandLine.h"
#include "uFileIO.h"
#include "uMainForm.h"
#include "uPluginLoader.h"
#include "uTranslations.h"
#include "uVersion.h"

namespace {

void Print(const QString& sText, std::FILE* pStream) {
  std::fputs(sText.toLocal8Bit().constData(), pStream);
}

// Reads the command line before the window's application (which needs a display) is made, so
// that help, version and every mistake are answered with or without one.
TCommandLine ReadCommandLine(int& argc, char** argv) {
  QCoreApplication oApp(argc, argv);
  InstallGermanTranslations(oApp);
  return ParseCommandLine(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
  // A save beyond a file size limit then fails with an error box instead of ending the program.
  IgnoreFileSizeLimitSignal();
  const TCommandLine oCommandLine = ReadCommandLine(argc, argv);
  if (oCommandLine.enAction == TCommandLine::TAction::Print) {
    Print(oCommandLine.sText, stdout);
    return 0;
  }
  if (oCommandLine.enAction == TCommandLine::TAction::Fail) {
    Print(oCommandLine.sText, stderr);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("PixelTrace"));
  QApplication::setApplicationVersion(QLatin1String(AppVersion));
  QGuiApplication::setDesktopFileName(QLatin1String(AppId));
  InstallGermanTranslations(app);
  // The plug-ins' algorithms join the list before the window lays out a page for each.
  const std::vector<std::string> arPluginErrors =
      LoadPluginFolders(PluginFolders(), AlgorithmRegistry());
  TfrmMain oMainForm;
  oMainForm.RestoreSettings();
  oMainForm.show();
  if (!oCommandLine.sPatternFile.isEmpty()) {
    oMainForm.OpenStartupFile(oCommandLine.sPatternFile);
  }
  oMainForm.ReportProblems(arPluginErrors);
  return app.exec();
}
