#include "uOrderedJobs.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

void RunOrderedJobs(std::size_t iCount, int iThreads,
                    const std::function<void(std::size_t, TJobOutput&)>& fnJob,
                    const std::function<void(TJobOutput&)>& fnEmit) {
  if (iThreads <= 1 || iCount <= 1) {
    // One output, emptied for each job, keeps its storage: no allocation per job.
    TJobOutput oOutput;
    for (std::size_t i = 0; i < iCount; ++i) {
      oOutput.sJson.clear();
      oOutput.sErrors.clear();
      oOutput.iStatus = 0;
      fnJob(i, oOutput);
      fnEmit(oOutput);
    }
    return;
  }

  // Job i waits in slot i % iWindow; a worker takes job i only when its slot is free, that is
  // once job i - iWindow has been emitted.
  const std::size_t iWindow = static_cast<std::size_t>(iThreads) * 4;
  std::vector<TJobOutput> arSlots(iWindow);
  std::vector<char> arReady(iWindow, 0);
  std::mutex oMutex;
  std::condition_variable oReadyChanged;
  std::condition_variable oSlotFreed;
  std::size_t iNext = 0;
  std::size_t iEmitted = 0;

  const auto Work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> oLock(oMutex);
        oSlotFreed.wait(oLock, [&] { return iNext >= iCount || iNext < iEmitted + iWindow; });
        if (iNext >= iCount) {
          return;
        }
        i = iNext++;
      }
      TJobOutput oOutput;
      fnJob(i, oOutput);
      {
        std::lock_guard<std::mutex> oLock(oMutex);
        arSlots[i % iWindow] = std::move(oOutput);
        arReady[i % iWindow] = 1;
      }
      oReadyChanged.notify_one();
    }
  };

  std::vector<std::thread> arWorkers;
  for (int t = 0; t < iThreads; ++t) {
    arWorkers.emplace_back(Work);
  }
  for (std::size_t i = 0; i < iCount; ++i) {
    TJobOutput oOutput;
    {
      std::unique_lock<std::mutex> oLock(oMutex);
      oReadyChanged.wait(oLock, [&] { return arReady[i % iWindow] != 0; });
      oOutput = std::move(arSlots[i % iWindow]);
      arReady[i % iWindow] = 0;
      ++iEmitted;
    }
    oSlotFreed.notify_all();
    fnEmit(oOutput);
  }
  for (std::thread& oWorker : arWorkers) {
    oWorker.join();
  }
}
