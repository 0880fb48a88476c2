#include "uImageSignature.h"

#include <QtEndian>
#include <cstdint>

namespace {

bool IsBmpHead(const QByteArray& arHead) {
  if (arHead.size() < ImageSignatureLength || !arHead.startsWith("BM")) {
    return false;
  }
  // The sizes of the info headers of the BMP variants (core, v1 to v5, OS/2 2).
  const auto iInfoSize = qFromLittleEndian<std::uint32_t>(arHead.constData() + 14);
  for (std::uint32_t iKnown : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
    if (iInfoSize == iKnown) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsImageFileHead(const QByteArray& arHead) {
  return arHead.startsWith("\x89PNG\r\n\x1a\n") || arHead.startsWith("\xff\xd8\xff") ||
         arHead.startsWith("GIF87a") || arHead.startsWith("GIF89a") || IsBmpHead(arHead);
}
