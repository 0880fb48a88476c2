// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// What the documentation tests read of a Markdown file: its lines, numbered as an editor shows
// them, so that a failure names the line to mend.
struct TDocLine {
  int iNumber = 0;  // from 1
  std::string sText;
};

// The lines of the file at sPath below the project's folder; an empty list when it cannot be read.
std::vector<TDocLine> ReadDocLines(const std::string& sPath);

// The lines as one text, each run of white space (line ends included) as one space: a phrase
// wrapped across lines reads as it does in the rendered page.
std::string JoinedText(const std::vector<TDocLine>& arLines);
