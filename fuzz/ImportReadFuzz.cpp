// SPDX-License-Identifier: MIT
// libFuzzer entry for the runner's text board and PBM readers: every input is read both ways and
// checked by CheckImportRead; a failed check aborts, so libFuzzer keeps the input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ImportReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t iSize) {
  const std::string sFault =
      CheckImportRead(std::string(reinterpret_cast<const char*>(pData), iSize));
  if (!sFault.empty()) {
    std::fprintf(stderr, "import read check failed: %s\n", sFault.c_str());
    std::abort();
  }
  return 0;
}
