// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The inputs a list names (--files-from): one path per line, or with lNulSeparated one per
// NUL-ended entry, as find -print0 writes them; "-" reads the list from standard input. Empty
// entries are passed over; a line's "\r" before its end belongs to the name. The names are
// appended to rNames as they stand, relative ones to the working folder. False with one German
// line naming the list when it cannot be read.
bool ReadInputList(const std::string& sList, bool lNulSeparated, std::vector<std::string>& rNames,
                   std::string& sError);
