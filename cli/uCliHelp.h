// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The text of --help: what the runner does, its options as the option table has them, and the
// registered algorithms. Each list of options or algorithms is laid out in two columns from its
// longest entry.
std::string CliHelpText();
