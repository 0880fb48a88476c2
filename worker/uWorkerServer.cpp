// SPDX-License-Identifier: MIT
#include "uWorkerServer.h"

#include <sys/resource.h>

#include <filesystem>
#include <new>
#include <thread>

#include "uPluginLibrary.h"
#include "uPluginRun.h"
#include "uSharedSignal.h"

// Runs one plug-in file's algorithms on behalf of a host, with which it shares a memory block and
// two message channels. Serve maps the memory, loads the file and sends its descriptions, then
// answers requests one by one: MakeRun builds a run on the shared cells, and Call and SendPreview
// act on the run made last. Each answer leaves through Send, which publishes cell changes first. A
// second thread answers questions about activity texts meanwhile, using its own mapping of the
// control block and the descriptions, which must be complete before it starts.
TWorkerServer::TWorkerServer(std::string sFile, bool lScript)
    : m_sFile(std::move(sFile)), m_lScript(lScript) {}

// Publishes staged cell changes before writing the record, so an answer does not overtake the
// changes that led to it. The host is signalled even when the write fails; the result tells only
// whether the record was written.
bool TWorkerServer::Send(TMessage enType, const TWireWriter& oRecord) {
  if (m_oCells) {
    m_oCells->Publish();
  }
  TSharedControl& rControl = m_oMemory.Control();
  const bool lSent = AnnouncedWrite(WorkerMessageFd, enType, oRecord, rControl.iMessagesSent);
  NotifySignal(rControl.iToHost, rControl.iHostSleeping);
  return lSent;
}

int TWorkerServer::Serve() {
  if (!m_oMemory.Map(WorkerMemoryFd, SharedControlBytes) ||
      !m_oControl.Map(WorkerMemoryFd, SharedControlBytes) || !Describe()) {
    return 1;
  }
  // Started only after Describe, since the thread reads m_arInfos without a lock. Without detach,
  // destroying the temporary thread object would terminate the process.
  std::thread(&TWorkerServer::ServeQuestions, this).detach();
  TMessageHead oHead{};
  std::vector<char> arRecord;
  while (WaitForRequest() && ReadMessage(WorkerMessageFd, oHead, arRecord)) {
    // Counted for every message read, however the wait ended, so that the difference to
    // iRequestsSent stays the number of requests still waiting.
    ++m_iRequestsSeen;
    if (!Handle(oHead, arRecord)) {
      return 1;
    }
  }
  return 0;  // the host has gone
}

// Most requests follow the answer to the one before within microseconds: spin on the counter a
// little, then sleep in the socket.
bool TWorkerServer::WaitForRequest() {
  TSharedControl& rControl = m_oMemory.Control();
  if (SpinUntil([&] {
        // The signed difference survives a wrap of the counters: with 1 sent and 0xFFFFFFFF seen
        // it is 2, so requests are waiting, where a plain comparison would say none.
        return static_cast<std::int32_t>(rControl.iRequestsSent.load(std::memory_order_acquire) -
                                         m_iRequestsSeen) > 0;
      })) {
    return true;
  }
  return WaitReadable(WorkerMessageFd, -1);
}

// A file that does not load is still answered, with the error text and a count of 0. The return
// value reports only the sending, so Serve goes on after a failed load.
bool TWorkerServer::Describe() {
  std::vector<TAlgorithmInfo> arInfos;
  std::string sError;
  const bool lLoaded = m_lScript ? OpenScriptFile(m_sFile, arInfos, sError)
                                 : OpenPluginLibrary(m_sFile, arInfos, sError);
  TWireWriter oOut;
  oOut.U32(WorkerProtocolVersion);
  oOut.Bool(lLoaded);
  oOut.Text(sError);
  oOut.U32(static_cast<std::uint32_t>(lLoaded ? arInfos.size() : 0));
  for (TAlgorithmInfo& rInfo : arInfos) {
    WriteDescription(oOut, rInfo);
    if (rInfo.fnMakeRun) {
      rInfo.fnMakeRun = GuardedFactory(std::move(rInfo.fnMakeRun));
    }
  }
  m_arInfos = std::move(arInfos);
  return Send(TMessage::Described, oOut);
}

// False makes Serve end the process with status 1; that covers an unknown message type and a
// record that does not read. A plug-in's own error during a call is sent as an answer instead.
bool TWorkerServer::Handle(const TMessageHead& oHead, const std::vector<char>& arRecord) {
  TWireReader oIn(arRecord);
  try {
    switch (static_cast<TMessage>(oHead.iType)) {
      case TMessage::MakeRun:
        return MakeRun(oIn);
      case TMessage::Run:
      case TMessage::SelectAt:
      case TMessage::AnswerClick:
        return Call(static_cast<TMessage>(oHead.iType), oIn);
      case TMessage::DrawPreview:
        return SendPreview();
      default:
        return false;
    }
  } catch (const TWireError&) {
    return false;
  }
}

void TWorkerServer::SetMemoryLimit(std::int64_t iBytes) {
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's shadow memory takes terabytes of addresses
  if (iBytes == m_iMemoryLimit) {
    return;
  }
  rlimit oLimit{};
  getrlimit(RLIMIT_AS, &oLimit);
  // Only the soft limit changes, so a later run can raise it again up to the hard one. Zero or
  // less asks for the hard limit itself; a request of 2 GiB under a hard limit of 1 GiB becomes 1
  // GiB.
  oLimit.rlim_cur = iBytes > 0 ? static_cast<rlim_t>(iBytes) : oLimit.rlim_max;
  if (oLimit.rlim_max != RLIM_INFINITY && oLimit.rlim_cur > oLimit.rlim_max) {
    oLimit.rlim_cur = oLimit.rlim_max;
  }
  setrlimit(RLIMIT_AS, &oLimit);
  m_iMemoryLimit = iBytes;
#else
  (void)iBytes;
#endif
}

bool TWorkerServer::MakeRun(TWireReader& rIn) {
  // The run goes before the cells it was built on, and both go before the shared memory may be
  // mapped anew below.
  m_oRun.reset();
  m_oCells.reset();
  const std::int32_t iAlgorithm = rIn.I32();
  // Fields are read in the order they were written, so the unused ones must still be consumed.
  rIn.I32();  // width and height: the control block has them
  rIn.I32();
  const std::int64_t iMemory = rIn.I64();
  const bool lFigures = rIn.Bool();
  rIn.U32();  // the stride: the control block has it
  const std::int64_t iShared = rIn.I64();
  const TOptionValues arValues = rIn.Ints();
  if (iAlgorithm < 0 || static_cast<std::size_t>(iAlgorithm) >= m_arInfos.size() ||
      (iShared > static_cast<std::int64_t>(m_oMemory.Bytes()) &&
       !m_oMemory.Map(WorkerMemoryFd, static_cast<std::size_t>(iShared)))) {
    return false;
  }
  // Set before the factory is called, so that what the plug-in allocates while making its run
  // counts too.
  SetMemoryLimit(iMemory);
  m_iAlgorithm = static_cast<std::size_t>(iAlgorithm);
  const TAlgorithmInfo& rInfo = m_arInfos[m_iAlgorithm];
  m_oCells = std::make_unique<TSharedCells>(m_oMemory, lFigures, rInfo.arFigures.size());
  // 0 means a run was made, 1 that the factory returned none, 2 that making it threw.
  std::int32_t iMade = 0;
  std::string sError;
  std::int32_t iPixels = 0;
  try {
    m_oRun = rInfo.fnMakeRun(*m_oCells, arValues);
    iMade = m_oRun ? 0 : 1;
    iPixels = m_oRun ? m_oRun->GetPixelCount() : 0;
  } catch (...) {
    bool lStopped = false;
    sError = ErrorText(std::current_exception(), lStopped);
    iMade = 2;
  }
  m_oCells->SetRun(m_oRun.get());
  TWireWriter oOut;
  oOut.I32(iMade);
  oOut.Text(sError);
  oOut.I32(iPixels);
  return Send(TMessage::Made, oOut);
}

std::string TWorkerServer::ErrorText(std::exception_ptr pError, bool& rlStopped) const {
  rlStopped = false;
  try {
    std::rethrow_exception(pError);
  } catch (const TStoppedByHost&) {
    // A stop leaves the text empty.
    rlStopped = true;
  } catch (const std::bad_alloc&) {
    // The limit is shown in whole units of 1048576 bytes: 2147483648 gives 2048. This handler must
    // precede the one for std::exception, the base class of bad_alloc.
    return "Das Plug-in „" + std::filesystem::path(m_sFile).filename().string() +
           "“ hat die Speichergrenze von " + std::to_string(m_iMemoryLimit >> 20) +
           " MB je Lauf erreicht.";
  } catch (const std::exception& oError) {
    // Any other standard exception counts as a stop if the host's stop flag is set by then, but
    // keeps its text.
    rlStopped = m_oMemory.Control().iStop.load() != 0;
    return oError.what();
  } catch (...) {
    return "Der Algorithmus brach mit einer unbekannten Ausnahme ab.";
  }
  return {};
}

bool TWorkerServer::Call(TMessage enCall, TWireReader& rIn) {
  TCallOutcome enOutcome = TCallOutcome::Returned;
  std::string sError;
  std::int32_t iValue = 0;
  TClickAnswer oAnswer;
  bool lHasOutput = enCall == TMessage::Run;
  if (!m_oRun) {
    return false;
  }
  try {
    if (enCall == TMessage::Run) {
      const bool lStart = rIn.Bool();
      // Braces guarantee left-to-right reading of the two coordinates, which parentheses would
      // not. They are read even when lStart is false.
      const TCell oStart{rIn.I32(), rIn.I32()};
      iValue = m_oRun->Run(lStart ? &oStart : nullptr) ? 1 : 0;
    } else {
      const TCell oCell{rIn.I32(), rIn.I32()};
      if (enCall == TMessage::SelectAt) {
        iValue = m_oRun->SelectAt(oCell);
      } else {
        oAnswer = m_oRun->AnswerClick(oCell);
        lHasOutput = oAnswer.lOutputChanged;
      }
    }
  } catch (const TWireError&) {
    // An unreadable request is passed on to Handle, which gives up the channel, instead of being
    // reported as the algorithm's error.
    throw;
  } catch (...) {
    bool lStopped = false;
    sError = ErrorText(std::current_exception(), lStopped);
    enOutcome = lStopped ? TCallOutcome::Stopped : TCallOutcome::Threw;
  }
  TWireWriter oOut;
  oOut.I32(static_cast<std::int32_t>(enOutcome));
  oOut.Text(sError);
  oOut.I32(iValue);
  oOut.Text(oAnswer.sStatus);
  oOut.Bool(oAnswer.lOutputChanged);
  oOut.Bool(lHasOutput);
  // For Run the flag was set before the call, so a stopped or failed run still delivers the output
  // it has so far. A click delivers output only if its answer says it changed.
  if (lHasOutput) {
    TRunOutput oOutput;
    m_oRun->CollectOutput(oOutput);
    WriteOutput(oOut, oOutput);
  }
  // ReadFigures gets a bare pointer without a length, so the buffer is sized from the algorithm's
  // description.
  std::vector<int> arFigures(m_arInfos[m_iAlgorithm].arFigures.size());
  if (!arFigures.empty()) {
    m_oRun->ReadFigures(arFigures.data());
  }
  oOut.Ints(arFigures);
  const TStepActivity oActivity = m_oRun->ReadActivity();
  oOut.I32(oActivity.iFirst);
  oOut.I32(oActivity.iSecond);
  oOut.I32(oActivity.iCell);
  return Send(TMessage::CallEnded, oOut);
}

// Without a run the answer is still sent, with nothing drawn into the box, so the host's request
// does not stay open.
bool TWorkerServer::SendPreview() {
  TRecordedPaintBox oBox;
  if (m_oRun) {
    m_oRun->DrawPreview(oBox);
  }
  TWireWriter oOut;
  oOut.U32(oBox.Count());
  oOut.Raw(oBox.Shapes().Bytes().data(), oBox.Shapes().Bytes().size());
  return Send(TMessage::Preview, oOut);
}

// On a thread of its own: the step detail asks while a run goes on. Between questions it tells
// the host of changes the run has not told yet, for a run that stops changing cells. The
// descriptions do not change once loaded, and their texts are plain functions of the activity.
void TWorkerServer::ServeQuestions() {
  TMessageHead oHead{};
  std::vector<char> arRecord;
  for (;;) {
    if (!WaitReadable(WorkerQuestionFd, 2)) {
      PublishStaged(m_oControl.Control());
      continue;
    }
    if (!ReadMessage(WorkerQuestionFd, oHead, arRecord)) {
      return;
    }
    std::string sText;
    try {
      TWireReader oIn(arRecord);
      const std::int32_t iAlgorithm = oIn.I32();
      TStepActivity oActivity;
      oActivity.iFirst = oIn.I32();
      oActivity.iSecond = oIn.I32();
      oActivity.iCell = oIn.I32();
      if (iAlgorithm >= 0 && static_cast<std::size_t>(iAlgorithm) < m_arInfos.size() &&
          m_arInfos[static_cast<std::size_t>(iAlgorithm)].fnActivityText) {
        sText = m_arInfos[static_cast<std::size_t>(iAlgorithm)].fnActivityText(oActivity);
      }
    } catch (...) {
      // Any failure becomes an empty text, since an exception leaving this thread would terminate
      // the process and the run with it.
      sText.clear();
    }
    TWireWriter oOut;
    oOut.Text(sText);
    if (!WriteMessage(WorkerQuestionFd, TMessage::ActivityTextIs, oOut)) {
      return;
    }
  }
}
