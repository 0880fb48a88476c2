// SPDX-License-Identifier: MIT
#include "uOrderedJobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Empties an output for the next job, keeping its storage.
void Clear(TJobOutput& rOutput) {
  rOutput.sJson.clear();
  rOutput.sOut.clear();
  rOutput.sErrors.clear();
  rOutput.iStatus = 0;
  rOutput.sMetrics.clear();
  rOutput.arMeasured.clear();
  rOutput.arStored.clear();
}

// The outputs of one block of consecutive jobs. A worker fills a free slot on its own; once it
// marks the slot ready, only the emitting thread touches it until it frees it again.
struct TBlockSlot {
  std::vector<TJobOutput> arOutputs;
  bool lReady = false;
};

}  // namespace

std::size_t JobBlockSize(std::size_t iCount, int iThreads) {
  // Sixteen blocks per thread at least keep the threads evenly busy to the end; more than 8 jobs
  // per block would only hold more finished outputs in memory (a run's line is some 30 kB).
  const std::size_t iPerThread = iCount / (static_cast<std::size_t>(std::max(iThreads, 1)) * 16);
  return std::clamp<std::size_t>(iPerThread, 1, 8);
}

int WorkerCount(int iJobs, std::size_t iInputs, unsigned iCores) {
  const std::size_t iPerCore = 4;
  const std::size_t iCoreCount = std::max(iCores, 1u);
  const std::size_t iAsked = iJobs > 0 ? static_cast<std::size_t>(iJobs) : iCoreCount;
  return static_cast<int>(
      std::max<std::size_t>(1, std::min({iAsked, iInputs, iPerCore * iCoreCount})));
}

void RunOrderedJobs(std::size_t iCount, int iThreads,
                    const std::function<void(std::size_t, TJobOutput&)>& fnJob,
                    const std::function<void(TJobOutput&)>& fnEmit) {
  if (iThreads <= 1 || iCount <= 1) {
    // One output, emptied for each job, keeps its storage: no allocation per job.
    TJobOutput oOutput;
    for (std::size_t i = 0; i < iCount; ++i) {
      Clear(oOutput);
      fnJob(i, oOutput);
      fnEmit(oOutput);
    }
    return;
  }

  // Jobs go out in blocks of consecutive indices, so the hand-over (a lock and a wake-up) is paid
  // once per block, not once per job. Block b waits in slot b % iWindow; a worker takes block b
  // only once block b - iWindow has been emitted, which keeps memory flat.
  const std::size_t iBlock = JobBlockSize(iCount, iThreads);
  const std::size_t iBlocks = (iCount + iBlock - 1) / iBlock;
  const std::size_t iWindow = static_cast<std::size_t>(iThreads) * 2;
  std::vector<TBlockSlot> arSlots(iWindow);
  std::mutex oMutex;
  std::condition_variable oReadyChanged;
  std::condition_variable oSlotFreed;
  std::size_t iNextBlock = 0;
  std::size_t iEmitted = 0;

  const auto Work = [&] {
    for (;;) {
      std::size_t b = 0;
      {
        std::unique_lock<std::mutex> oLock(oMutex);
        oSlotFreed.wait(oLock,
                        [&] { return iNextBlock >= iBlocks || iNextBlock < iEmitted + iWindow; });
        if (iNextBlock >= iBlocks) {
          return;
        }
        b = iNextBlock++;
        if (iNextBlock == iBlocks) {
          // No block left: the waiting workers may end, all of them, once.
          oSlotFreed.notify_all();
        }
      }
      TBlockSlot& rSlot = arSlots[b % iWindow];
      const std::size_t iFirst = b * iBlock;
      rSlot.arOutputs.resize(std::min(iBlock, iCount - iFirst));
      for (std::size_t k = 0; k < rSlot.arOutputs.size(); ++k) {
        Clear(rSlot.arOutputs[k]);
        fnJob(iFirst + k, rSlot.arOutputs[k]);
      }
      {
        std::lock_guard<std::mutex> oLock(oMutex);
        rSlot.lReady = true;
      }
      oReadyChanged.notify_one();
    }
  };

  std::vector<std::thread> arWorkers;
  for (int t = 0; t < iThreads; ++t) {
    arWorkers.emplace_back(Work);
  }
  for (std::size_t b = 0; b < iBlocks; ++b) {
    TBlockSlot& rSlot = arSlots[b % iWindow];
    {
      std::unique_lock<std::mutex> oLock(oMutex);
      oReadyChanged.wait(oLock, [&] { return rSlot.lReady; });
    }
    for (TJobOutput& rOutput : rSlot.arOutputs) {
      fnEmit(rOutput);
    }
    {
      std::lock_guard<std::mutex> oLock(oMutex);
      rSlot.lReady = false;
      ++iEmitted;
    }
    // A freed slot lets exactly one more block go out: waking every waiting worker for it would
    // have all but one of them wake for nothing, which with hundreds of threads costs more than
    // the work.
    oSlotFreed.notify_one();
  }
  for (std::thread& oWorker : arWorkers) {
    oWorker.join();
  }
}
