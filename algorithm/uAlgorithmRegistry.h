// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "uAlgorithm.h"

// The algorithms the program offers, in the order of the window's list and the runner's help.
// Everything that lists, finds or shows algorithms reads them here.
class TAlgorithmRegistry {
 public:
  // The descriptions in order. Throws std::invalid_argument when two share an id or a key, or
  // one has no factory: such a list is a programming error, found at the first start.
  explicit TAlgorithmRegistry(std::vector<TAlgorithmInfo> arAlgorithms);

  const std::vector<TAlgorithmInfo>& All() const { return m_arAlgorithms; }
  std::size_t Size() const { return m_arAlgorithms.size(); }
  const TAlgorithmInfo& At(std::size_t i) const { return m_arAlgorithms.at(i); }

  // The algorithm of that id or key, or null.
  const TAlgorithmInfo* FindById(int iId) const;
  const TAlgorithmInfo* FindByKey(const std::string& sKey) const;
  // Its place in the list, or -1 for one that is not listed here.
  int IndexOf(const TAlgorithmInfo& oAlgorithm) const;

  // The keys, in order, joined by sSeparator, the last two by sLast: "line1, line2 oder dfs".
  std::string KeyList(const std::string& sSeparator, const std::string& sLast) const;

 private:
  std::vector<TAlgorithmInfo> m_arAlgorithms;
};

// The program's algorithms.
const TAlgorithmRegistry& Algorithms();
