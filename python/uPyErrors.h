// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

#include <pybind11/pybind11.h>

// The module's failures as C++ exceptions that reach Python as its own: a bad argument as
// ValueError (std::invalid_argument, which pybind11 translates itself), a file that cannot be
// read or written as OSError. Messages are the program's German texts.

// A file that could not be opened, read or written. With an error number Python makes the
// matching subclass of it (FileNotFoundError for ENOENT, PermissionError for EACCES).
class TPyOsError : public std::runtime_error {
 public:
  TPyOsError(const std::string& sMessage, int iErrno, std::string sFile)
      : std::runtime_error(sMessage), m_iErrno(iErrno), m_sFile(std::move(sFile)) {}

  int Errno() const { return m_iErrno; }
  const std::string& File() const { return m_sFile; }

 private:
  int m_iErrno;
  std::string m_sFile;
};

// Installs the translation of TPyOsError into OSError(errno, message, file).
void RegisterErrors();
