// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <vector>

// Whether two long sequences (colour writes, path cells, polylines) are equal, naming the first
// place where they differ and their lengths: a failure prints that much, not a million entries.
// The entries must print with operator<<.
template <typename TEntry>
::testing::AssertionResult SameSequence(const std::vector<TEntry>& arActual,
                                        const std::vector<TEntry>& arExpected) {
  const std::size_t iCommon =
      arActual.size() < arExpected.size() ? arActual.size() : arExpected.size();
  std::size_t i = 0;
  while (i < iCommon && arActual[i] == arExpected[i]) {
    ++i;
  }
  if (i == iCommon && arActual.size() == arExpected.size()) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream os;
  os << "lengths " << arActual.size() << " and " << arExpected.size() << ", first difference at "
     << i << ":";
  if (i < arActual.size()) {
    os << " actual " << arActual[i];
  }
  if (i < arExpected.size()) {
    os << " expected " << arExpected[i];
  }
  return ::testing::AssertionFailure() << os.str();
}
