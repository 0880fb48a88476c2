// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Qt's own lines and those of the decoders it wraps (libpng, libjpeg: "Corrupt JPEG data ...",
// "libpng error: Read Error", "Rejecting image as it exceeds ...") kept off standard error while a
// picture is read or written on this thread: the caller turns what they say into its one German
// line. Lines of other threads, and of this one outside a capture, go where they went before.
class TQtMessageCapture {
 public:
  TQtMessageCapture();
  ~TQtMessageCapture();
  TQtMessageCapture(const TQtMessageCapture&) = delete;
  TQtMessageCapture& operator=(const TQtMessageCapture&) = delete;

  // Whether a warning or worse came while this capture was active: the decoder met data it had
  // to repair or give up on. Information and debug lines (libpng's warnings about colour
  // profiles, say) do not count.
  bool HasWarning() const { return m_lWarning; }
  // The first warning's text, in Qt's words (English), for telling causes apart.
  const std::string& FirstWarning() const { return m_sFirstWarning; }

  // Takes one line; called by the message handler on this capture's thread.
  void Take(bool lWarning, const std::string& sText);

 private:
  TQtMessageCapture* m_pOuter;
  bool m_lWarning = false;
  std::string m_sFirstWarning;
};
