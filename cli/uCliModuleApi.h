#pragma once

#include <string>

#include "uPixelCellStore.h"

// What the runner's Qt modules offer. The program itself links no Qt, so it starts as fast as a
// plain program; it loads a module only when an input or output needs it. Program and modules
// are built together, so they share this layout and the C++ types in it.

// pixeltrace-cli-qtcore: pattern files through the program's own loader (QtCore).
struct TCliQtCoreApi {
  bool (*LoadPatternFile)(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason);
};

// pixeltrace-cli-qtgui: pictures and PNGs (QtGui, no window system).
struct TCliQtGuiApi {
  bool (*ReadPicture)(const std::string& sPath, TPixelCellStore& oCells, std::string& sReason);
  bool (*WritePng)(const std::string& sPath, const TPixelCellStore& oCells);
};

// The one symbol each module exports, returning its table.
#define PT_CLI_QTCORE_ENTRY "PixelTraceCliQtCore"
#define PT_CLI_QTGUI_ENTRY "PixelTraceCliQtGui"
extern "C" const TCliQtCoreApi* PixelTraceCliQtCore();
extern "C" const TCliQtGuiApi* PixelTraceCliQtGui();
