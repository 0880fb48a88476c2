// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

#include "uLineFile.h"

// Where the run lines go (--json): standard output, a file that gets each input's lines as its
// turn comes, or nowhere.
class TCliJsonSink {
 public:
  // sTarget: a file, "-" for standard output, empty for none. False with a line on pErrors when
  // the file cannot be written.
  bool Open(const std::string& sTarget, std::FILE* pErrors);
  // The lines of one input, in input order: to standard output, or into the file at once.
  void Write(const std::string& sLines);
  // Closes the file; false with a line on pErrors when a line could not be written.
  bool Close();

 private:
  bool Failed();

  std::string m_sTarget;
  std::FILE* m_pErrors = stderr;
  TLineFile m_oFile;
};
