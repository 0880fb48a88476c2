// SPDX-License-Identifier: MIT
#pragma once

// The limits of the line tracers, shared by their descriptions and the code that draws or
// measures what they trace: which cells they trace, and how few they refuse.

// A cell is a trace pixel of the line tracers when its red component is at most this.
constexpr int TraceGreyscaleLimit = 127;
// A line trace needs more trace pixels than this; with fewer it is not started.
constexpr int MinTracePixels = 10;
