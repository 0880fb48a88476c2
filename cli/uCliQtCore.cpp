// The QtCore module of pixeltrace-cli: pattern files through the program's own loader.
#include <QFile>

#include "uCliModuleApi.h"
#include "uPatternFile.h"

namespace {

bool LoadPatternFileCells(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason) {
  const TPatternFileResult oResult = LoadPatternFile(QFile::decodeName(sPath.c_str()), oCells);
  sReason = oResult.sMessage.toStdString();
  return oResult.IsOk();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const TCliQtCoreApi* PixelTraceCliQtCore() {
  static const TCliQtCoreApi oApi{&LoadPatternFileCells};
  return &oApi;
}
