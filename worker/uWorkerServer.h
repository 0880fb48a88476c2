// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uAlgorithm.h"
#include "uSharedCells.h"
#include "uWorkerChannel.h"

// The worker's side of uWorkerProtocol.h: loads its one plug-in file, tells the host what it
// holds, then makes and runs that file's algorithms as the host asks, one run at a time.
class TWorkerServer {
 public:
  TWorkerServer(std::string sFile, bool lScript);

  // Serves until the host closes the channel; the process's exit status.
  int Serve();

 private:
  bool Describe();
  bool Handle(const TMessageHead& oHead, const std::vector<char>& arRecord);
  bool MakeRun(TWireReader& rIn);
  bool Call(TMessage enCall, TWireReader& rIn);
  bool SendPreview();
  bool WaitForRequest();
  void SetMemoryLimit(std::int64_t iBytes);
  // The German text of what a call threw; the host's stop is no error.
  std::string ErrorText(std::exception_ptr pError, bool& rlStopped) const;
  void ServeQuestions();
  bool Send(TMessage enType, const TWireWriter& oRecord);

  std::string m_sFile;
  bool m_lScript;
  std::vector<TAlgorithmInfo> m_arInfos;  // their factories guarded
  TSharedMemory m_oMemory;
  // The control block alone, mapped once for good: the question thread's, while the main
  // thread maps the whole memory anew when it grows.
  TSharedMemory m_oControl;
  std::int64_t m_iMemoryLimit = 0;
  std::uint32_t m_iRequestsSeen = 0;
  // The run made last, its cells and its algorithm.
  std::unique_ptr<TSharedCells> m_oCells;
  std::unique_ptr<IAlgorithmRun> m_oRun;
  std::size_t m_iAlgorithm = 0;
};
