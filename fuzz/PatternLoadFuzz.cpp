// SPDX-License-Identifier: MIT
// libFuzzer entry for the pixel pattern file loader: every input is loaded as a pattern file and
// checked by CheckPatternLoad; a failed check aborts, so libFuzzer keeps the input as a crash.
// Out-of-bounds access, undefined behaviour and hangs are caught by ASan, UBSan and -timeout.

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "PatternLoadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t iSize) {
  // No copy: the loader reads libFuzzer's exactly sized buffer, so ASan sees any overread.
  const QByteArray arBytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(iSize));
  const std::string sFault = CheckPatternLoad(arBytes);
  if (!sFault.empty()) {
    std::fprintf(stderr, "pattern load check failed: %s\n", sFault.c_str());
    std::abort();
  }
  return 0;
}
