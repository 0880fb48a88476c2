// SPDX-License-Identifier: MIT
#pragma once

// The size of a run's pictures (PNG and GIF) in pixels: that of the window's grid when the window
// opens, so that a picture shows the run as the window showed it.
constexpr int RunPictureWidth = 809;
constexpr int RunPictureHeight = 450;
