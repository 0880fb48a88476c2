// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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

}  // namespace
