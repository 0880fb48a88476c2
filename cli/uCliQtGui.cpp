// The QtGui module of pixeltrace-cli: pictures in, PNGs out, without a window system.
#include "uCliModuleApi.h"
#include "uQtImageImport.h"
#include "uRunPng.h"

extern "C" __attribute__((visibility("default"))) const TCliQtGuiApi* PixelTraceCliQtGui() {
  static const TCliQtGuiApi oApi{&ReadImagePattern, &WriteRunPng};
  return &oApi;
}
