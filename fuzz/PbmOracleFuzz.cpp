// SPDX-License-Identifier: MIT
// libFuzzer entry that reads every input with the runner's PBM reader and with netpbm's own
// library (libnetpbm, Debian libnetpbm-dev), and aborts where they differ: either both refuse,
// or both read the same size and pixels; a picture netpbm takes with a side outside
// 1..MaxPbmSide is refused by ours for its size. Each input also goes through CheckImportRead,
// the text board reader's checks among them. Run by hand, for long, not in the test command.

#include <netpbm/pbm.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ImportReadCheck.h"
#include "uImageImport.h"

namespace {

struct TNetpbmRead {
  bool lRead = false;
  int iWidth = 0;
  int iHeight = 0;
  std::vector<bool> arBlack;  // only for a size ours takes
};

std::jmp_buf g_oNetpbmError;

// netpbm ends a failed read with pm_error, which comes back here through the jump buffer.
TNetpbmRead NetpbmRead(const std::string& sBytes) {
  TNetpbmRead oRead;
  if (sBytes.empty()) {
    return oRead;  // fmemopen takes no empty buffer; netpbm refuses an empty file
  }
  FILE* volatile pFile = fmemopen(const_cast<char*>(sBytes.data()), sBytes.size(), "rb");
  bit* volatile pRow = nullptr;
  if (setjmp(g_oNetpbmError) == 0) {
    pm_setjmpbuf(&g_oNetpbmError);
    int iWidth = 0;
    int iHeight = 0;
    int iFormat = 0;
    pbm_readpbminit(pFile, &iWidth, &iHeight, &iFormat);
    oRead.iWidth = iWidth;
    oRead.iHeight = iHeight;
    if (iWidth >= 1 && iWidth <= MaxPbmSide && iHeight >= 1 && iHeight <= MaxPbmSide) {
      pRow = pbm_allocrow(iWidth);
      for (int y = 0; y < iHeight; ++y) {
        pbm_readpbmrow(pFile, pRow, iWidth, iFormat);
        for (int x = 0; x < iWidth; ++x) {
          oRead.arBlack.push_back(pRow[x] == PBM_BLACK);
        }
      }
    }
    oRead.lRead = true;
  }
  pm_setjmpbuf(nullptr);
  if (pRow != nullptr) {
    pbm_freerow(pRow);
  }
  std::fclose(pFile);
  return oRead;
}

std::string CompareWithNetpbm(const std::string& sBytes) {
  const TNetpbmRead oNetpbm = NetpbmRead(sBytes);
  TLumaImage oOurs;
  std::string sReason;
  const bool lOurs = ReadPbm(sBytes, oOurs, sReason);
  if (!oNetpbm.lRead) {
    return lOurs ? "netpbm refuses, ours reads it" : "";
  }
  if (oNetpbm.iWidth < 1 || oNetpbm.iWidth > MaxPbmSide || oNetpbm.iHeight < 1 ||
      oNetpbm.iHeight > MaxPbmSide) {
    return sReason.find("keine Größe") != std::string::npos
               ? ""
               : "netpbm takes " + std::to_string(oNetpbm.iWidth) + " x " +
                     std::to_string(oNetpbm.iHeight) + ", ours: " + sReason;
  }
  if (!lOurs) {
    return "netpbm reads it, ours refuses: " + sReason;
  }
  if (oOurs.iWidth != oNetpbm.iWidth || oOurs.iHeight != oNetpbm.iHeight) {
    return "sizes differ";
  }
  for (std::size_t i = 0; i < oNetpbm.arBlack.size(); ++i) {
    if ((oOurs.arLuma[i] == 0.0f) != oNetpbm.arBlack[i]) {
      return "pixel " + std::to_string(i) + " differs";
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pm_init("pbm_oracle_fuzz", 0);
  pm_setusererrormsgfn([](const char*) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t iSize) {
  const std::string sBytes(reinterpret_cast<const char*>(pData), iSize);
  std::string sFault = CompareWithNetpbm(sBytes);
  if (sFault.empty()) {
    sFault = CheckImportRead(sBytes);
  }
  if (!sFault.empty()) {
    std::fprintf(stderr, "PBM oracle check failed: %s\n", sFault.c_str());
    std::abort();
  }
  return 0;
}
