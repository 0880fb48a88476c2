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

// Answers --help and --version, which need no display, before the window's application (which
// needs one) is made. Returns true when it has answered and the program ends. Other mistakes on
// the command line wait for that application: it takes out Qt's own options first.
bool AnsweredWithoutWindow(int& argc, char** argv) {
  QCoreApplication oApp(argc, argv);
  InstallGermanTranslations(oApp);
  const TCommandLine oCommandLine = ParseCommandLine(QCoreApplication::arguments());
  if (oCommandLine.enAction != TCommandLine::TAction::Print) {
    return false;
  }
  Print(oCommandLine.sText, stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A save beyond a file size limit then fails with an error box instead of ending the program.
  IgnoreFileSizeLimitSignal();
  if (AnsweredWithoutWindow(argc, argv)) {
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("PixelTrace"));
  QApplication::setApplicationVersion(QLatin1String(AppVersion));
  QGuiApplication::setDesktopFileName(QLatin1String(AppId));
  InstallGermanTranslations(app);
  const TCommandLine oCommandLine = ParseCommandLine(QCoreApplication::arguments());
  if (oCommandLine.enAction == TCommandLine::TAction::Fail) {
    Print(oCommandLine.sText, stderr);
    return 1;
  }
  // The plug-ins' algorithms join the list before the window lays out a page for each.
  const std::vector<std::string> arPluginErrors =
      LoadPluginFolders(PluginFolders(), AlgorithmRegistry());
  TfrmMain oMainForm;
  oMainForm.show();
  if (!oCommandLine.sPatternFile.isEmpty()) {
    oMainForm.OpenStartupFile(oCommandLine.sPatternFile);
  }
  oMainForm.ReportProblems(arPluginErrors);
  return app.exec();
}
