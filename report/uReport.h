// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Writes the report page of the results database sDb into the folder sFolder (made where
// needed): index.html (uReportPage.h) and laeufe/ID.svg, the picture of each run the page shows.
// The page opens in a browser from the folder, without a server and without a network. Pictures
// go first and the page last, each file whole or not at all, so that a page never names a
// picture that is not there. False with a German line naming the file at fault.
bool WriteReport(const std::string& sDb, const std::string& sFolder, std::string& sError);
