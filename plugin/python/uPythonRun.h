// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "uAlgorithm.h"
#include "uPythonScript.h"

// One run of a script's algorithm: calls trace(cells, options, start) with the GIL held and turns
// what it returns into the run's output and figures.
//
// trace gets the cells (uPythonCells.h), the options as a dict from key to value and the start
// cell as (x, y) or None; it returns None or a dict with "polylines" (a list of point lists, each
// point (x, y)) or "robot" (the cells walked, start first) and "figures" (a dict from figure key
// to value, over what cells.figure reported). Its errors end the run with ScriptErrorText; what
// the host's cells threw (a stop, a limit) is thrown again as it was. While the script runs, a
// watchdog has the interpreter poll the host's cells every few milliseconds, so that a script
// computing without touching the cells is stopped as well.
std::unique_ptr<IAlgorithmRun> MakeScriptRun(const TScript& oScript, IPixelCells& oCells,
                                             const TOptionValues& arValues);
