// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "uOrderedJobs.h"

namespace {

struct TJobsCase {
  std::size_t iCount;
  int iThreads;
};

class OrderedJobs : public ::testing::TestWithParam<TJobsCase> {};

// Jobs finish out of order (every third one dawdles); the outputs must still come out in index
// order, each exactly once, each job must start from an empty output, and the finished outputs
// waiting to be emitted must stay within a few blocks per thread however many jobs there are.
TEST_P(OrderedJobs, EmitsEveryOutputOnceInIndexOrderWithFewWaiting) {
  const auto [iCount, iThreads] = GetParam();
  std::atomic<int> iWaiting{0};
  std::atomic<int> iMostWaiting{0};
  std::atomic<int> iDirtyOutputs{0};
  std::vector<std::size_t> arEmitted;

  RunOrderedJobs(
      iCount, iThreads,
      [&](std::size_t i, TJobOutput& rOutput) {
        if (!rOutput.sJson.empty() || !rOutput.sErrors.empty() || rOutput.iStatus != 0) {
          ++iDirtyOutputs;
        }
        if (i % 3 == 0) {
          std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        rOutput.sJson = std::to_string(i);
        rOutput.sErrors = "e";
        rOutput.iStatus = 1;
        const int iNow = ++iWaiting;
        int iMost = iMostWaiting.load();
        while (iNow > iMost && !iMostWaiting.compare_exchange_weak(iMost, iNow)) {
        }
      },
      [&](TJobOutput& rOutput) {
        --iWaiting;
        arEmitted.push_back(std::stoul(rOutput.sJson));
      });

  std::vector<std::size_t> arExpected(iCount);
  for (std::size_t i = 0; i < iCount; ++i) {
    arExpected[i] = i;
  }
  EXPECT_EQ(arEmitted, arExpected);
  EXPECT_EQ(iDirtyOutputs.load(), 0);
  const std::size_t iBlocksHeld = 3 * static_cast<std::size_t>(std::max(iThreads, 1)) + 1;
  EXPECT_LE(static_cast<std::size_t>(iMostWaiting.load()),
            iBlocksHeld * JobBlockSize(iCount, iThreads));
}

INSTANTIATE_TEST_SUITE_P(Counts, OrderedJobs,
                         ::testing::Values(TJobsCase{0, 2}, TJobsCase{1, 4}, TJobsCase{7, 1},
                                           TJobsCase{7, 4}, TJobsCase{33, 2}, TJobsCase{1000, 2},
                                           TJobsCase{2001, 3}));

TEST(JobBlockSize, GivesEveryThreadWorkAndStaysSmall) {
  EXPECT_EQ(JobBlockSize(0, 2), 1u);
  EXPECT_EQ(JobBlockSize(31, 2), 1u);  // fewer than 16 blocks per thread otherwise
  EXPECT_EQ(JobBlockSize(160, 2), 5u);
  EXPECT_EQ(JobBlockSize(10000, 2), 8u);
  EXPECT_EQ(JobBlockSize(10000, 0), 8u);
}

// Many threads must not cost more than their work: a freed slot wakes the one worker that can
// take the next block, not every waiting worker. Counted in voluntary context switches (every
// wake-up of a thread that then finds nothing to do and waits again is one): with all waiting
// workers woken per block this is some 64 per block, with one some 2 to 3.
TEST(OrderedJobs, ManyThreadsWakeOnlyTheWorkerAFreedSlotConcerns) {
  constexpr std::size_t Count = 4000;
  constexpr int Threads = 64;
  const std::size_t iBlocks =
      (Count + JobBlockSize(Count, Threads) - 1) / JobBlockSize(Count, Threads);
  rusage oBefore{};
  getrusage(RUSAGE_SELF, &oBefore);
  std::size_t iEmitted = 0;
  RunOrderedJobs(
      Count, Threads, [](std::size_t i, TJobOutput& rOutput) { rOutput.iStatus = int(i % 2); },
      [&](TJobOutput&) { ++iEmitted; });
  rusage oAfter{};
  getrusage(RUSAGE_SELF, &oAfter);
  EXPECT_EQ(iEmitted, Count);
  const long iSwitches = oAfter.ru_nvcsw - oBefore.ru_nvcsw;
  EXPECT_LT(iSwitches, static_cast<long>(8 * iBlocks + 4 * Threads))
      << iBlocks << " blocks on " << Threads << " threads";
}

TEST(WorkerCount, AtMostTheInputsAndFourPerCore) {
  const struct {
    int iJobs;  // as asked, 0 for the default
    std::size_t iInputs;
    unsigned iCores;
    int iWorkers;
  } arCases[] = {
      {8, 10000, 2, 8}, {1000, 10000, 2, 8}, {1000, 10000, 16, 64},
      {0, 10000, 6, 6}, {0, 10000, 0, 1},    {4, 3, 2, 3},
      {1000, 0, 2, 1},  {1, 10000, 8, 1},    {0, 2, 8, 2},
  };
  for (const auto& rCase : arCases) {
    EXPECT_EQ(WorkerCount(rCase.iJobs, rCase.iInputs, rCase.iCores), rCase.iWorkers)
        << rCase.iJobs << " jobs, " << rCase.iInputs << " inputs, " << rCase.iCores << " cores";
  }
}

}  // namespace
