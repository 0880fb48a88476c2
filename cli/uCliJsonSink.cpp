// SPDX-License-Identifier: MIT
#include "uCliJsonSink.h"

#include "uCliMessage.h"

// Sends run lines to the target that m_sTarget selects: nowhere when empty, standard output for
// "-", otherwise m_oFile. Failed prints the file's error and returns false, so that it can end the
// || chains in Open and Close.
bool TCliJsonSink::Open(const std::string& sTarget, std::FILE* pErrors) {
  m_sTarget = sTarget;
  m_pErrors = pErrors;
  return sTarget.empty() || sTarget == "-" || m_oFile.Open(sTarget) || Failed();
}

void TCliJsonSink::Write(const std::string& sLines) {
  if (m_sTarget == "-") {
    std::fwrite(sLines.data(), 1, sLines.size(), stdout);
  } else if (!m_sTarget.empty()) {
    m_oFile.Write(sLines);  // a failure is kept and reported at the end
  }
}

bool TCliJsonSink::Close() {
  return m_sTarget.empty() || m_sTarget == "-" || m_oFile.Close() || Failed();
}

bool TCliJsonSink::Failed() {
  std::fputs(
      MessageLine(m_sTarget + ": Datei kann nicht geschrieben werden: " + m_oFile.Error().sReason)
          .c_str(),
      m_pErrors);
  return false;
}
