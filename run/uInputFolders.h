// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uPatternInput.h"

// The pattern inputs a folder holds, appended to rInputs in name order (byte order): its files
// of a kind the runner reads by their name's ending (a .txt only where MayBeTextBoard says so),
// and with lRecursive the inputs of its subfolders in their place. Names starting with "." are
// passed over, files and folders alike, and so are the subfolders without lRecursive. A folder
// behind a symbolic link is read once, however many links lead to it; a link back to a folder
// being read (a loop) and a folder that cannot be read give an entry with an error in their
// place. Whatever is passed over goes to pPassedOver, where given, in name order. False, with
// nothing appended, when sFolder itself cannot be read.
bool AppendFolderInputs(const std::string& sFolder, bool lRecursive,
                        std::vector<TPatternInput>& rInputs,
                        std::vector<TPassedOver>* pPassedOver = nullptr);
