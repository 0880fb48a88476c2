// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// The number of leading bytes IsImageFileHead needs to recognise every format it knows.
constexpr int ImageSignatureLength = 18;

// Whether the iSize bytes at pHead, the first bytes of a file (ImageSignatureLength or fewer),
// start like a PNG, JPEG, GIF or BMP picture. Pattern files carry no signature of their own, so
// this tells a picture chosen by mistake from a pattern: the signatures cannot open a pattern that
// declares the usual 40 x 30, and a BMP is recognised only with the size of one of its known
// headers at byte 14, not by its two letters alone. No Qt.
bool IsImageFileHead(const unsigned char* pHead, std::size_t iSize);
