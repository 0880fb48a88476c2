#include <QApplication>

#include "uMainForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TfrmMain oMainForm;
  oMainForm.show();
  return app.exec();
}
