// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>
#include <vector>

// The frames of a GIF painted one over the other, as a viewer shows them; rScreen gets the
// GIF's screen size. A file giflib cannot read fails the test.
std::vector<QImage> DecodeFrames(const std::string& sGif, QSize& rScreen);
