// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uWorkerChannel.h"

// One pixeltrace-worker as the host sees it: the process serving one plug-in file, its channel
// and its shared memory (uWorkerProtocol.h). Made by Start, which waits for its description.
class TWorkerProcess {
 public:
  ~TWorkerProcess();
  TWorkerProcess(const TWorkerProcess&) = delete;
  TWorkerProcess& operator=(const TWorkerProcess&) = delete;

  // Starts a worker for sFile (a script when lScript) and waits up to oDescribeTimeout for its
  // description, which rDescribed then holds (the Described record). Null with the German reason
  // in rsError, beginning with what went wrong: the worker missing, the file crashing or hanging
  // while it loads or describes itself.
  static std::unique_ptr<TWorkerProcess> Start(const std::string& sFile, bool lScript,
                                               std::chrono::milliseconds oDescribeTimeout,
                                               std::vector<char>& rDescribed, std::string& rsError);

  const std::string& File() const { return m_sFile; }
  TSharedMemory& Memory() { return m_oMemory; }
  TSharedControl& Control() { return m_oMemory.Control(); }

  // Sends a request; false when the worker has gone.
  bool Send(TMessage enType, const TWireWriter& oRecord);
  // Whether a message has been announced that is not read yet.
  bool HasMessage() const;
  // Reads the announced message; false when the worker has gone meanwhile.
  bool Receive(TMessageHead& rHead, std::vector<char>& rRecord);

  // Asks the question channel and waits up to oTimeout; false without an answer.
  bool Ask(const TWireWriter& oQuestion, std::vector<char>& rAnswer,
           std::chrono::milliseconds oTimeout);

  // Whether the process has ended (then reaped); rsWhy says how, in German.
  bool HasEnded(std::string& rsWhy);
  // Ends the process at once and reaps it.
  void Kill();
  bool IsAlive() const { return m_iPid > 0; }

  // Where the worker program lies: beside the program, in the installed module folder, or
  // where the build put it. Empty when none is there.
  static std::string ProgramFile();

 private:
  TWorkerProcess() = default;
  // "ist abgestürzt: Speicherzugriffsfehler (Signal 11)", "hat sich beendet (Status 3)".
  static std::string EndText(int iStatus);

  std::string m_sFile;
  pid_t m_iPid = -1;
  int m_iSocket = -1;
  int m_iQuestions = -1;
  TSharedMemory m_oMemory;
  std::uint32_t m_iMessagesSeen = 0;
  std::string m_sEnd;  // how it ended, once reaped
};

// The plug-in file's name for the user: its last part, in quotes („x.so“).
std::string QuotedPluginName(const std::string& sFile);
