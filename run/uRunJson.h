// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPatternRun.h"

// The runner's JSON Lines, written straight into a string: a run's outcome as one line, and a
// run's colour changes one line each. Keys and spacing are fixed, so outputs diff cleanly.

// Which cells a run's line holds: none (null), the visible H rows of W, all H + 1 rows of W + 1
// with the border column and row, or the visible cells in run-length form (uCellRuns.h); Auto is
// Visible for patterns up to 40 x 30 and Runs for larger ones, whose hex strings would be
// megabytes.
enum class TRunCells { None, Visible, All, Runs, Auto };

// An output of a run that could not be written: which one ("svg", "png", ...), its file, and the
// German reason standard error gives after the file's name.
struct TOutputError {
  std::string sOutput;
  std::string sFile;
  std::string sMessage;
};

// One run as one line, ending in "\n":
// {"pattern": ..., "algorithm": KEY, "start": [x, y]|null, "options": {...}, "pixelCount": N,
//  "ok": ..., "message": ...|null, "polylines": [...], "robot": {...}|null,
//  "cells": ["AARRGGBB..." per row]|{run-length form}|null, "steps": N,
//  "figures": {NAME: N|[x, y], ...}
//  [, "scenario": {"bucket": N, "map": ..., "goal": [x, y], "optimal": L, "success": ...,
//                  "length": L|null, "suboptimality": S|null}]
//  [, "outputErrors": [{"output": ..., "file": ..., "message": ...}, ...]]}
// Each row of cells is one string of 8 hex digits (AARRGGBB) per cell, without separators.
// "start" is the start cell of an algorithm that waits for one, else null. "options" holds the
// run's own algorithm's options and nothing else, in their declared order, each by its JSON name
// with its number or its choice's key; {} for an algorithm without options. "scenario" only for
// a run of a benchmark scenario, scored by ScoreScenario. "robot" only for a
// robot's walk, "dirs90" only in polylines with side directions, "outputErrors" only when some
// output of the run failed ("ok" stays the run's own outcome). sPattern is UTF-8.
void AppendRunJson(std::string& rOut, const std::string& sPattern, const TRunSetup& oSetup,
                   const TRunResult& oResult, TRunCells enCells = TRunCells::Auto,
                   const std::vector<TOutputError>& arOutputErrors = {});

// The "options" object of the run's line alone, as AppendRunJson writes it.
void AppendOptionsJson(std::string& rOut, const TRunSetup& oSetup);

// An input that gave no run, as one line ending in "\n", so that every input has a line:
// {"pattern": ..., "ok": false, "error": "<the German reason>"}.
void AppendFailedInputJson(std::string& rOut, const std::string& sPattern,
                           const std::string& sError);

// The recorded changes, one line each: {"i": k, "x": ix, "y": iy, "from": "FF000000", "to": ...}.
void AppendStepsJson(std::string& rOut, const TStepRecord& oRecord);

// sText as a JSON string, quotes included. Valid UTF-8 is passed through but for the characters
// JSON requires escaped (quote, backslash and every control character below 0x20). A byte that
// is not part of a valid UTF-8 sequence (a file name in another encoding) is written as the
// Latin-1 character of its value, "\u00e9" for 0xE9, so every line is valid UTF-8 and JSON.
void AppendJsonString(std::string& rOut, const std::string& sText);

// A colour as 8 upper-case hex digits, alpha first.
void AppendHexColor(std::string& rOut, TAlphaColor oColor);
