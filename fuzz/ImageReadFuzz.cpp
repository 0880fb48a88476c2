// SPDX-License-Identifier: MIT
// libFuzzer entry for the runner's picture reading: the first byte picks PNG, BMP or JPEG, the
// rest is decoded by Qt's reader of that format and fitted to the cells, checked by
// CheckImageRead. Qt's decoders are not instrumented; the fuzzer steers by the fitting code and
// ASan watches every buffer the decoders hand over.

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ImageReadCheck.h"

// The decoders warn about every damaged picture; printing millions of such lines would cost the
// fuzzer more than the decoding does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t iSize) {
  const std::string sFault = CheckImageRead(
      QByteArray::fromRawData(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(iSize)));
  if (!sFault.empty()) {
    std::fprintf(stderr, "image read check failed: %s\n", sFault.c_str());
    std::abort();
  }
  return 0;
}
