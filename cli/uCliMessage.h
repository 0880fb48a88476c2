// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A line of the runner's own for standard error: "pixeltrace-cli: " and sText, ending in "\n".
// Every message goes through here, so that each stays one line whatever a file name holds: a
// control character in sText (a name's line break or tab, an escape that would steer the
// terminal) is written as its C escape, "\n", "\t", "\r" or "\x1b".
std::string MessageLine(const std::string& sText);
