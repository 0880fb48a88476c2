// SPDX-License-Identifier: MIT
// The QtGui module of pixeltrace-cli: pictures in, PNGs and GIFs out, without a window system.
#include <QImageReader>
#include <QImageWriter>

#include "uCliModuleApi.h"
#include "uQtImageImport.h"
#include "uRunGif.h"
#include "uRunPng.h"

namespace {

// Qt loads its picture format plugins when a reader or writer first needs them. The runs read
// and write in several threads at once, and Qt's first loading of the plugins with no application
// object is not safe from several threads: it is done here, once, on the thread that loads the
// module, before any run starts.
void LoadImagePlugins() {
  QImageReader::supportedImageFormats();
  QImageWriter::supportedImageFormats();
}

// The runner's GIF: the cells alone, as its PNG has them.
bool EncodeGif(const TPixelCellStore& oStart, const TStepRecord& oRecord, const TGifPace& oPace,
               std::string& sGif, std::string& sReason) {
  return EncodeRunGif(oStart, oRecord, oPace, nullptr, sGif, sReason);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const TCliQtGuiApi* PixelTraceCliQtGui() {
  static const TCliQtGuiApi oApi = [] {
    LoadImagePlugins();
    return TCliQtGuiApi{&ReadImagePattern, &EncodeRunPng, &EncodeGif, &EncodeCellsPng};
  }();
  return &oApi;
}
