// SPDX-License-Identifier: MIT
#include "uImageSignature.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// The size is tested first, so memcmp never reads past the iSize bytes at hand; a head shorter
// than the prefix does not match.
bool StartsWith(const unsigned char* pHead, std::size_t iSize, std::string_view sPrefix) {
  return iSize >= sPrefix.size() && std::memcmp(pHead, sPrefix.data(), sPrefix.size()) == 0;
}

bool IsBmpHead(const unsigned char* pHead, std::size_t iSize) {
  // Bytes 14 to 17 are read below, so all 18 bytes must be there.
  if (iSize < ImageSignatureLength || !StartsWith(pHead, iSize, "BM")) {
    return false;
  }
  // The sizes of the info headers of the BMP variants (core, v1 to v5, OS/2 2), little-endian.
  const std::uint32_t iInfoSize =
      pHead[14] | pHead[15] << 8 | pHead[16] << 16 | static_cast<std::uint32_t>(pHead[17]) << 24;
  // A head with 28 00 00 00 (hex) at byte 14 gives 40 and matches; any value outside this list is
  // refused despite the "BM".
  for (std::uint32_t iKnown : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (iInfoSize == iKnown) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsImageFileHead(const unsigned char* pHead, std::size_t iSize) {
  using namespace std::string_view_literals;
  return StartsWith(pHead, iSize, "\x89PNG\r\n\x1a\n"sv) ||
         StartsWith(pHead, iSize, "\xff\xd8\xff"sv) || StartsWith(pHead, iSize, "GIF87a"sv) ||
         StartsWith(pHead, iSize, "GIF89a"sv) || IsBmpHead(pHead, iSize);
}
