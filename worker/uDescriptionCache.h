// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The descriptions of plug-in files kept from earlier starts, so that a start with plug-ins
// starts no worker: one file per plug-in in $XDG_CACHE_HOME/pixeltrace/plugins (by default
// ~/.cache/pixeltrace/plugins), valid while the plug-in file and the worker program keep their
// path, size and modification time. Only files that loaded are kept. Nothing here throws; a
// cache that cannot be read or written is passed over.

// The worker's Described record for sFile, when one is kept and still valid.
bool FindCachedDescription(const std::string& sFile, std::vector<char>& rRecord);
// Keeps arRecord for sFile.
void StoreCachedDescription(const std::string& sFile, const std::vector<char>& arRecord);
