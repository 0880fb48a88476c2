// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "uAlgorithm.h"

// A plug-in's algorithm as the program runs it: the plug-in's run behind a guard that checks what
// it does and catches what it throws, so that a faulty plug-in ends its run with a German text
// and never takes the program with it.
//
// - Its colour changes: each must lie on a visible cell and be opaque; anything else ends the run
//   with the cell or colour named. (The worker's cells refuse a write outside the cells' array
//   the same way, before the guard hears of it.) The host must make the run the listener of its
//   cells' changes.
// - Its output: every polyline point must lie on the grid, every robot cell be visible; it is
//   checked, and kept, at the end of the run and after each click the run answers.
// - What it throws outside Run (while made, counted, read or asked) is kept and thrown again
//   from the next Run or click, where the host reports it; its figures then read 0.

// Wraps a plug-in algorithm's factory so that every run it makes is guarded as above.
TRunFactory GuardedFactory(TRunFactory fnMakeRun);
