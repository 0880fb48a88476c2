// SPDX-License-Identifier: MIT
#include "uWorkerRun.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "uSharedSignal.h"
#include "uWorkerProcess.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds PollPeriod{20};

TPluginRunSettings& Settings() {
  static TPluginRunSettings oSettings;
  return oSettings;
}

// Which algorithm of which file a run is of.
struct TSlot {
  std::string sFile;
  bool lScript = false;
  int iIndex = 0;
  std::string sKey;
  std::size_t iFigures = 0;
};

// This thread's workers, by file: those free for the next run, and those a run holds now.
class TWorkerPool {
 public:
  // A free worker of the slot's file that still runs, or a new one; null with the German reason.
  std::unique_ptr<TWorkerProcess> Take(const TSlot& oSlot, std::string& rsError);
  void GiveBack(std::unique_ptr<TWorkerProcess> oWorker);
  void Keep(std::unique_ptr<TWorkerProcess> oWorker) { GiveBack(std::move(oWorker)); }
  void Hold(TWorkerProcess* pWorker) { m_arHeld.push_back(pWorker); }
  void Release(TWorkerProcess* pWorker) {
    m_arHeld.erase(std::remove(m_arHeld.begin(), m_arHeld.end(), pWorker), m_arHeld.end());
  }
  // A worker of sFile to ask a question, free or held; null when none runs.
  TWorkerProcess* AnyOf(const std::string& sFile);
  void Clear() { m_arFree.clear(); }

 private:
  std::map<std::string, std::vector<std::unique_ptr<TWorkerProcess>>> m_arFree;
  std::vector<TWorkerProcess*> m_arHeld;
};

TWorkerPool& Pool() {
  thread_local TWorkerPool oPool;
  return oPool;
}

bool ReadDescribed(const std::string& sFile, bool lScript, const std::vector<char>& arRecord,
                   std::vector<TAlgorithmInfo>& rInfos, std::string& rsError);

std::unique_ptr<TWorkerProcess> TWorkerPool::Take(const TSlot& oSlot, std::string& rsError) {
  std::vector<std::unique_ptr<TWorkerProcess>>& arFree = m_arFree[oSlot.sFile];
  // A free worker ended its last call and serves on: only a crash or a kill ends a worker, and
  // such a one is not given back.
  if (!arFree.empty()) {
    std::unique_ptr<TWorkerProcess> oWorker = std::move(arFree.back());
    arFree.pop_back();
    return oWorker;
  }
  std::vector<char> arRecord;
  std::unique_ptr<TWorkerProcess> oWorker = TWorkerProcess::Start(
      oSlot.sFile, oSlot.lScript, Settings().oDescribeTimeout, arRecord, rsError);
  std::vector<TAlgorithmInfo> arInfos;
  if (oWorker && !ReadDescribed(oSlot.sFile, oSlot.lScript, arRecord, arInfos, rsError)) {
    oWorker.reset();
  }
  if (oWorker && (oSlot.iIndex >= static_cast<int>(arInfos.size()) ||
                  arInfos[static_cast<std::size_t>(oSlot.iIndex)].sKey != oSlot.sKey)) {
    rsError = "hat sich seit dem Start des Programms geändert; bitte neu starten";
    oWorker.reset();
  }
  return oWorker;
}

void TWorkerPool::GiveBack(std::unique_ptr<TWorkerProcess> oWorker) {
  if (oWorker && oWorker->IsAlive()) {
    m_arFree[oWorker->File()].push_back(std::move(oWorker));
  }
}

TWorkerProcess* TWorkerPool::AnyOf(const std::string& sFile) {
  for (TWorkerProcess* pWorker : m_arHeld) {
    if (pWorker->File() == sFile && pWorker->IsAlive()) {
      return pWorker;
    }
  }
  auto it = m_arFree.find(sFile);
  return it != m_arFree.end() && !it->second.empty() ? it->second.back().get() : nullptr;
}

// The German text of the run's end by the worker's: "Das Plug-in „x.so“ ist abgestürzt: ...".
std::string LostText(const std::string& sFile, const std::string& sWhy) {
  return "Das Plug-in " + QuotedPluginName(sFile) + " " + sWhy + ".";
}

// One run of a plug-in's algorithm in a worker, as the host sees it.
class TWorkerRun final : public IAlgorithmRun {
 public:
  TWorkerRun(std::unique_ptr<TWorkerProcess> oWorker, TSlot oSlot, IPixelCells& oCells)
      : m_oWorker(std::move(oWorker)),
        m_oSlot(std::move(oSlot)),
        m_rCells(oCells),
        m_lFigures(Settings().lFiguresPerChange),
        m_arFigures(m_oSlot.iFigures, 0) {
    Pool().Hold(m_oWorker.get());
  }
  ~TWorkerRun() override {
    // The worker frees its run at the next MakeRun.
    Pool().Release(m_oWorker.get());
    Pool().GiveBack(std::move(m_oWorker));
  }

  // Makes the run in the worker: 0 made, 1 the factory made nothing, 2 it threw (rsError).
  int Make(const TOptionValues& arValues, std::string& rsError);

  int GetPixelCount() const override { return m_iPixelCount; }
  bool Run(const TCell* pStart) override {
    TWireWriter oOut;
    oOut.Bool(pStart != nullptr);
    oOut.I32(pStart != nullptr ? pStart->ix : 0);
    oOut.I32(pStart != nullptr ? pStart->iy : 0);
    return Call(TMessage::Run, oOut) != 0;
  }
  void StepRecorded(std::size_t, const TCellChange&) override {}
  void ReadFigures(int* arValues) const override {
    std::copy(m_arFigures.begin(), m_arFigures.end(), arValues);
  }
  TStepActivity ReadActivity() const override { return m_oActivity; }
  void CollectOutput(TRunOutput& rOutput) const override;
  int SelectAt(const TCell& oCell) override {
    CopyCellsIn();
    return Call(TMessage::SelectAt, CellRecord(oCell));
  }
  TClickAnswer AnswerClick(const TCell& oCell) override {
    CopyCellsIn();
    Call(TMessage::AnswerClick, CellRecord(oCell));
    return m_oAnswer;
  }
  void DrawPreview(IPaintBox2D& oBox) const override;

 private:
  static TWireWriter CellRecord(const TCell& oCell) {
    TWireWriter oOut;
    oOut.I32(oCell.ix);
    oOut.I32(oCell.iy);
    return oOut;
  }
  std::uint32_t Stride() const {
    return m_lFigures
               ? RingHeadWords + RingActivityWords + static_cast<std::uint32_t>(m_arFigures.size())
               : RingHeadWords;
  }
  void CopyCellsIn() const;
  // Sends the call and pumps its changes until it ends; its value. Throws its error, the host's
  // stop or limit, or the worker's end.
  int Call(TMessage enCall, const TWireWriter& oRecord);
  // Pumps the changes until the worker's next message, which it returns; throws as Call.
  std::vector<char> Await(TMessage enAnswer) const;
  // Applies the entries the worker has told of; lStaged: all it has written (it has ended).
  void Drain(bool lStaged = false) const;
  void PollHost() const;
  void StopWorker() const;
  [[noreturn]] void Lost(const std::string& sWhy) const;
  // The worker's channel has closed or its process has ended: its last changes are applied,
  // told or not, and the run ends with how the process ended.
  [[noreturn]] void Vanished() const;
  TWorkerProcess& Worker() const;

  mutable std::unique_ptr<TWorkerProcess> m_oWorker;
  TSlot m_oSlot;
  IPixelCells& m_rCells;
  bool m_lFigures;
  mutable std::vector<int> m_arFigures;
  mutable TStepActivity m_oActivity;
  int m_iPixelCount = 0;
  TRunOutput m_oOutput;
  TClickAnswer m_oAnswer;
  mutable std::uint64_t m_iRead = 0;
};

TWorkerProcess& TWorkerRun::Worker() const {
  if (!m_oWorker) {
    throw std::runtime_error("Das Plug-in " + QuotedPluginName(m_oSlot.sFile) +
                             " läuft nicht mehr; der Lauf ist beendet.");
  }
  return *m_oWorker;
}

void TWorkerRun::CopyCellsIn() const {
  TWorkerProcess& rWorker = Worker();
  const int iWidth = m_rCells.GetGridWidth();
  const int iHeight = m_rCells.GetGridHeight();
  if (!rWorker.Memory().Reserve(TSharedMemory::BytesFor(iWidth, iHeight, Stride()))) {
    throw std::runtime_error("Für das Plug-in " + QuotedPluginName(m_oSlot.sFile) +
                             " fehlt gemeinsamer Speicher.");
  }
  TSharedControl& rControl = rWorker.Control();
  rControl.iWidth = iWidth;
  rControl.iHeight = iHeight;
  rControl.iRingSlots = RingSlots;
  rControl.iStride = Stride();
  std::uint32_t* pCell = rWorker.Memory().Cells();
  for (int ix = 0; ix <= iWidth; ++ix) {
    for (int iy = 0; iy <= iHeight; ++iy) {
      *pCell++ = m_rCells.GetPixelColor(ix, iy);
    }
  }
  m_iRead = rControl.iWritten.load();
  rControl.iRead.store(m_iRead);
}

int TWorkerRun::Make(const TOptionValues& arValues, std::string& rsError) {
  CopyCellsIn();
  TWireWriter oOut;
  oOut.I32(m_oSlot.iIndex);
  oOut.I32(m_rCells.GetGridWidth());
  oOut.I32(m_rCells.GetGridHeight());
  oOut.I64(Settings().iMaxMemoryBytes);
  oOut.Bool(m_lFigures);
  oOut.U32(Stride());
  oOut.I64(static_cast<std::int64_t>(Worker().Memory().Bytes()));
  oOut.Ints(arValues);
  Worker().Control().iStop.store(0);
  if (!Worker().Send(TMessage::MakeRun, oOut)) {
    Lost("antwortet nicht mehr");
  }
  const std::vector<char> arMade = Await(TMessage::Made);
  TWireReader oIn(arMade);
  const int iMade = oIn.I32();
  rsError = oIn.Text();
  m_iPixelCount = oIn.I32();
  return iMade;
}

int TWorkerRun::Call(TMessage enCall, const TWireWriter& oRecord) {
  Worker().Control().iStop.store(0);
  if (!Worker().Send(enCall, oRecord)) {
    Lost("antwortet nicht mehr");
  }
  const std::vector<char> arEnd = Await(TMessage::CallEnded);
  TWireReader oIn(arEnd);
  const auto enOutcome = static_cast<TCallOutcome>(oIn.I32());
  const std::string sError = oIn.Text();
  const int iValue = oIn.I32();
  m_oAnswer.sStatus = oIn.Text();
  m_oAnswer.lOutputChanged = oIn.Bool();
  if (oIn.Bool()) {
    m_oOutput = ReadOutput(oIn);
  }
  std::vector<int> arFigures = oIn.Ints();
  if (arFigures.size() == m_arFigures.size()) {
    m_arFigures = std::move(arFigures);
  }
  m_oActivity.iFirst = oIn.I32();
  m_oActivity.iSecond = oIn.I32();
  m_oActivity.iCell = oIn.I32();
  if (enOutcome != TCallOutcome::Returned) {
    throw std::runtime_error(
        enOutcome == TCallOutcome::Stopped ? "Der Lauf wurde vom Programm beendet." : sError);
  }
  return iValue;
}

std::vector<char> TWorkerRun::Await(TMessage enAnswer) const {
  TSharedControl& rControl = Worker().Control();
  auto tPolled = TClock::now();
  try {
    for (;;) {
      Drain();
      if (Worker().HasMessage()) {
        TMessageHead oHead{};
        std::vector<char> arRecord;
        if (!Worker().Receive(oHead, arRecord)) {
          Vanished();
        }
        Drain();
        if (oHead.iType != static_cast<std::uint32_t>(enAnswer)) {
          Lost("antwortet nicht wie erwartet");
        }
        return arRecord;
      }
      if (TClock::now() - tPolled >= PollPeriod) {
        PollHost();
        tPolled = TClock::now();
        std::string sEnd;
        if (Worker().HasEnded(sEnd)) {
          Vanished();
        }
      }
      WaitSignal(rControl.iToHost, rControl.iHostSleeping, PollPeriod,
                 [&] { return rControl.iWritten.load() != m_iRead || Worker().HasMessage(); });
    }
  } catch (const TWireError&) {
    StopWorker();
    Lost("antwortet nicht wie erwartet");
  } catch (...) {
    // The host's stop or limit, or the worker's end: a worker still there is stopped.
    if (m_oWorker && m_oWorker->IsAlive()) {
      StopWorker();
    }
    throw;
  }
}

void TWorkerRun::Drain(bool lStaged) const {
  TSharedControl& rControl = Worker().Control();
  const std::uint64_t iWritten =
      (lStaged ? rControl.iStaged : rControl.iWritten).load(std::memory_order_acquire);
  if (iWritten == m_iRead) {
    return;
  }
  const std::int32_t* pRing = Worker().Memory().Ring(rControl.iWidth, rControl.iHeight);
  const std::uint32_t iStride = rControl.iStride;
  while (m_iRead < iWritten) {
    const std::int32_t* pEntry = pRing + (m_iRead % RingSlots) * iStride;
    if (m_lFigures) {
      m_oActivity = {pEntry[3], pEntry[4], pEntry[5]};
      std::copy(pEntry + RingHeadWords + RingActivityWords,
                pEntry + RingHeadWords + RingActivityWords + m_arFigures.size(),
                m_arFigures.begin());
    }
    m_rCells.SetPixelColor(pEntry[0], pEntry[1], static_cast<TAlphaColor>(pEntry[2]));
    ++m_iRead;
    if ((m_iRead & 1023u) == 0) {
      rControl.iRead.store(m_iRead, std::memory_order_release);
      NotifySignal(rControl.iToWorker, rControl.iWorkerSleeping);
    }
  }
  rControl.iRead.store(m_iRead, std::memory_order_release);
  NotifySignal(rControl.iToWorker, rControl.iWorkerSleeping);
}

// The host's cells are where its stop and its limits wait for a run: a few reads let them act
// while the worker computes without changing a cell.
void TWorkerRun::PollHost() const {
  for (int i = 0; i < 64; ++i) {
    m_rCells.GetPixelColor(0, 0);
  }
}

// Asks the worker to end its call; one that does not within the grace is killed. Its later
// changes are dropped.
void TWorkerRun::StopWorker() const {
  TSharedControl& rControl = m_oWorker->Control();
  rControl.iStop.store(1);
  rControl.iWorkerSleeping.store(1);
  NotifySignal(rControl.iToWorker, rControl.iWorkerSleeping);
  const auto tEnd = TClock::now() + Settings().oStopGrace;
  while (TClock::now() < tEnd) {
    m_iRead = rControl.iWritten.load();
    rControl.iRead.store(m_iRead);
    NotifySignal(rControl.iToWorker, rControl.iWorkerSleeping);
    std::string sEnd;
    if (m_oWorker->HasEnded(sEnd)) {
      break;
    }
    if (m_oWorker->HasMessage()) {
      TMessageHead oHead{};
      std::vector<char> arRecord;
      if (m_oWorker->Receive(oHead, arRecord)) {
        return;  // it ended its call and serves on
      }
      break;
    }
    WaitSignal(rControl.iToHost, rControl.iHostSleeping, std::chrono::milliseconds(5),
               [&] { return m_oWorker->HasMessage(); });
  }
  Pool().Release(m_oWorker.get());
  m_oWorker.reset();  // killed
}

void TWorkerRun::Vanished() const {
  Drain(true);
  std::string sEnd;
  for (int i = 0; i < 200 && !Worker().HasEnded(sEnd); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // its end follows at once
  }
  if (sEnd.empty()) {
    Worker().Kill();
    sEnd = "antwortet nicht mehr";
  }
  Lost(sEnd);
}

void TWorkerRun::Lost(const std::string& sWhy) const {
  if (m_oWorker) {
    Pool().Release(m_oWorker.get());
    m_oWorker.reset();
  }
  throw std::runtime_error(LostText(m_oSlot.sFile, sWhy));
}

void TWorkerRun::CollectOutput(TRunOutput& rOutput) const {
  AppendRunOutput(rOutput, m_oOutput);
}

// A preview the worker cannot draw any more stays blank, as one that throws.
void TWorkerRun::DrawPreview(IPaintBox2D& oBox) const {
  try {
    if (!Worker().Send(TMessage::DrawPreview, TWireWriter())) {
      return;
    }
    const std::vector<char> arShapes = Await(TMessage::Preview);
    TWireReader oIn(arShapes);
    const std::uint32_t iCount = oIn.U32();
    ReplayShapes(oIn, iCount, oBox);
  } catch (...) {
  }
}

TRunFactory WorkerFactory(const TSlot& oSlot) {
  return [oSlot](IPixelCells& oCells,
                 const TOptionValues& arValues) -> std::unique_ptr<IAlgorithmRun> {
    std::string sError;
    std::unique_ptr<TWorkerProcess> oWorker = Pool().Take(oSlot, sError);
    if (!oWorker) {
      throw std::runtime_error("Das Plug-in " + QuotedPluginName(oSlot.sFile) + " " + sError + ".");
    }
    auto oRun = std::make_unique<TWorkerRun>(std::move(oWorker), oSlot, oCells);
    switch (oRun->Make(arValues, sError)) {
      case 0:
        return oRun;
      case 1:
        return nullptr;
      default:
        throw std::runtime_error(sError);
    }
  };
}

// Asks a worker of the file; the texts are kept, as the timeline shows the same steps again.
std::function<std::string(const TStepActivity&)> WorkerActivityText(const TSlot& oSlot) {
  auto pTexts = std::make_shared<std::map<std::tuple<int, int, int>, std::string>>();
  return [oSlot, pTexts](const TStepActivity& oActivity) -> std::string {
    const auto oKey = std::make_tuple(oActivity.iFirst, oActivity.iSecond, oActivity.iCell);
    if (auto it = pTexts->find(oKey); it != pTexts->end()) {
      return it->second;
    }
    TWorkerProcess* pWorker = Pool().AnyOf(oSlot.sFile);
    if (pWorker == nullptr) {
      std::string sError;
      Pool().Keep(Pool().Take(oSlot, sError));
      pWorker = Pool().AnyOf(oSlot.sFile);
    }
    TWireWriter oOut;
    oOut.I32(oSlot.iIndex);
    oOut.I32(oActivity.iFirst);
    oOut.I32(oActivity.iSecond);
    oOut.I32(oActivity.iCell);
    std::vector<char> arAnswer;
    if (pWorker == nullptr || !pWorker->Ask(oOut, arAnswer, std::chrono::milliseconds(200))) {
      return {};
    }
    try {
      TWireReader oIn(arAnswer);
      return (*pTexts)[oKey] = oIn.Text();
    } catch (const TWireError&) {
      return {};
    }
  };
}

bool ReadDescribed(const std::string& sFile, bool lScript, const std::vector<char>& arRecord,
                   std::vector<TAlgorithmInfo>& rInfos, std::string& rsError) {
  try {
    TWireReader oIn(arRecord);
    if (oIn.U32() != WorkerProtocolVersion) {
      rsError = "pixeltrace-worker gehört zu einer anderen Version des Programms";
      return false;
    }
    const bool lLoaded = oIn.Bool();
    rsError = oIn.Text();
    if (!lLoaded) {
      return false;
    }
    rInfos.resize(oIn.Count(1));
    for (std::size_t i = 0; i < rInfos.size(); ++i) {
      bool lFactory = false;
      bool lActivityText = false;
      rInfos[i] = ReadDescription(oIn, lFactory, lActivityText);
      const TSlot oSlot{sFile, lScript, static_cast<int>(i), rInfos[i].sKey,
                        rInfos[i].arFigures.size()};
      if (lFactory) {
        rInfos[i].fnMakeRun = WorkerFactory(oSlot);
      }
      if (lActivityText) {
        rInfos[i].fnActivityText = WorkerActivityText(oSlot);
      }
    }
    return true;
  } catch (const TWireError&) {
    rsError = "pixeltrace-worker antwortet nicht wie erwartet";
    rInfos.clear();
    return false;
  }
}

}  // namespace

void SetPluginRunSettings(const TPluginRunSettings& oSettings) {
  Settings() = oSettings;
}

const TPluginRunSettings& PluginRunSettings() {
  return Settings();
}

bool DescribeInWorker(const std::string& sFile, bool lScript, std::vector<TAlgorithmInfo>& rInfos,
                      std::string& rsError, std::vector<char>* pRecord) {
  std::vector<char> arRecord;
  std::unique_ptr<TWorkerProcess> oWorker =
      TWorkerProcess::Start(sFile, lScript, Settings().oDescribeTimeout, arRecord, rsError);
  if (!oWorker || !ReadDescribed(sFile, lScript, arRecord, rInfos, rsError)) {
    return false;
  }
  Pool().Keep(std::move(oWorker));  // for the first run
  if (pRecord != nullptr) {
    *pRecord = std::move(arRecord);
  }
  return true;
}

bool DescriptionsFromRecord(const std::string& sFile, bool lScript,
                            const std::vector<char>& arRecord, std::vector<TAlgorithmInfo>& rInfos,
                            std::string& rsError) {
  return ReadDescribed(sFile, lScript, arRecord, rInfos, rsError);
}

void EndThreadWorkers() {
  Pool().Clear();
}
