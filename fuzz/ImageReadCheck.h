// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <string>

// Decodes arBytes as a picture of the format its first byte picks (PNG, BMP or JPEG, with no
// guessing from the content), as the runner reads a picture file, and checks the cells fitted
// from it: every visible cell black or white, the border white. A picture that does not decode
// is fine, and so is one of more than a million pixels (not decoded here). Returns an empty string
// when all holds, else a description of the first fault.
std::string CheckImageRead(const QByteArray& arBytes);
