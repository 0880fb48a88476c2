// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What the shell completion offers, from the option table as the registry holds it now (with the
// plug-ins loaded), for --completion-words: one line per spelling of each option, three fields
// split by tabs: the spelling; what follows it ("switch": nothing, "file": a file name, "value":
// a value); the values worth offering, split by spaces (a word ending in "=" begins a value, as
// "max-line-width=" for --sweep).
std::string CliCompletionWords();
