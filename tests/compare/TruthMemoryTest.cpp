// SPDX-License-Identifier: MIT
// The heap a large truth takes while it is read: a small constant per point, the file's text
// and the points, with no document built beside them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "uHeapCount.h"
#include "uTruth.h"

// A million points in one polyline, some 10 MB of text: read within 64 MB (the text once, the
// points at 16 bytes each and their array's growth).
TEST(TruthMemory, AMillionPointsTakeAFewDozenBytesEach) {
  if (!HeapCounted()) {
    GTEST_SKIP() << "the heap is not counted under the sanitizers";
  }
  constexpr int Points = 1000000;
  char arName[] = "/tmp/pt-truth-memory-XXXXXX";
  const std::string sFolder = mkdtemp(arName);
  const std::string sPath = sFolder + "/gross.truth.json";
  {
    std::ofstream oFile(sPath, std::ios::binary);
    oFile << "{\"polylines\": [[";
    for (int i = 0; i < Points; ++i) {
      oFile << (i > 0 ? ", " : "") << "[" << (i % 4000) / 100.0 << ", " << (i % 3000) / 100.0
            << "]";
    }
    oFile << "]]}\n";
  }
  const auto iFileBytes = std::filesystem::file_size(sPath);
  ResetHeapPeak();
  const std::size_t iBefore = HeapBytesNow();
  TTruth oTruth;
  std::string sError;
  ASSERT_TRUE(ReadTruthFile(sPath, oTruth, sError)) << sError;
  const std::size_t iPeak = HeapPeakBytes() - iBefore;
  std::filesystem::remove_all(sFolder);
  ASSERT_EQ(1u, oTruth.arPolylines.size());
  EXPECT_EQ(static_cast<std::size_t>(Points), oTruth.arPolylines[0].size());
  EXPECT_GT(iFileBytes, 9u << 20);
  EXPECT_LT(iPeak, 64u << 20) << iPeak;
  RecordProperty("peakBytes", std::to_string(iPeak));
  std::printf("Lesen von %zu Bytes: %.1f MB Heap\n", static_cast<std::size_t>(iFileBytes),
              iPeak / 1e6);
}
