#include <QApplication>

#include "uFileIO.h"
#include "uMainForm.h"
#include "uTranslations.h"

int main(int argc, char** argv) {
  // A save beyond a file size limit then fails with an error box instead of ending the program.
  IgnoreFileSizeLimitSignal();
  QApplication app(argc, argv);
  InstallGermanTranslations(app);
  TfrmMain oMainForm;
  oMainForm.show();
  return app.exec();
}
