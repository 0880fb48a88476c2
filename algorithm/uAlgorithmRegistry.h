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

  // Appends an algorithm from outside the program (a plug-in's), with the next free id from
  // FirstAddedId on. An empty text when it was added; else why not, in German, and nothing
  // changes: a key already listed, an empty key or caption, no factory. Adding moves the
  // descriptions: the hosts add before they take any pointer into the list.
  std::string Add(TAlgorithmInfo oAlgorithm);
  static constexpr int FirstAddedId = 1000;

  // Whether the algorithm came from outside the program (a plug-in's): such a run may never end
  // by itself, and its failures name the plug-in.
  static bool IsAdded(const TAlgorithmInfo& oAlgorithm) { return oAlgorithm.iId >= FirstAddedId; }

 private:
  std::vector<TAlgorithmInfo> m_arAlgorithms;
};

// The program's algorithms.
const TAlgorithmRegistry& Algorithms();
// The same list, for adding the plug-ins' algorithms at start-up.
TAlgorithmRegistry& AlgorithmRegistry();
