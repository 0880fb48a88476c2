// SPDX-License-Identifier: MIT
#include "uAlgorithmRegistry.h"

#include <set>
#include <stdexcept>

// Keeps the algorithm descriptions in one vector and finds them by linear search, by id, key or
// address. The constructor and Add both see to it that ids and keys are unique and that each entry
// has a factory; the constructor throws on a breach, while Add chooses the id itself and returns a
// text for the rest. The find methods return pointers into the vector, so they hold only until the
// next Add.
TAlgorithmRegistry::TAlgorithmRegistry(std::vector<TAlgorithmInfo> arAlgorithms)
    : m_arAlgorithms(std::move(arAlgorithms)) {
  std::set<int> arIds;
  std::set<std::string> arKeys;
  for (const TAlgorithmInfo& rAlgorithm : m_arAlgorithms) {
    // The message gives the later entry's key, even when it is the id that clashes.
    if (!arIds.insert(rAlgorithm.iId).second || !arKeys.insert(rAlgorithm.sKey).second) {
      throw std::invalid_argument("two algorithms named " + rAlgorithm.sKey);
    }
    if (!rAlgorithm.fnMakeRun) {
      throw std::invalid_argument("algorithm " + rAlgorithm.sKey + " makes no run");
    }
  }
}

const TAlgorithmInfo* TAlgorithmRegistry::FindById(int iId) const {
  for (const TAlgorithmInfo& rAlgorithm : m_arAlgorithms) {
    if (rAlgorithm.iId == iId) {
      return &rAlgorithm;
    }
  }
  return nullptr;
}

const TAlgorithmInfo* TAlgorithmRegistry::FindByKey(const std::string& sKey) const {
  for (const TAlgorithmInfo& rAlgorithm : m_arAlgorithms) {
    if (rAlgorithm.sKey == sKey) {
      return &rAlgorithm;
    }
  }
  return nullptr;
}

int TAlgorithmRegistry::IndexOf(const TAlgorithmInfo& oAlgorithm) const {
  for (std::size_t i = 0; i < m_arAlgorithms.size(); ++i) {
    // Compares addresses, not keys, so a copy of a listed description gives -1.
    if (&m_arAlgorithms[i] == &oAlgorithm) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::string TAlgorithmRegistry::KeyList(const std::string& sSeparator,
                                        const std::string& sLast) const {
  std::string sList;
  for (std::size_t i = 0; i < m_arAlgorithms.size(); ++i) {
    if (i > 0) {
      // With two keys only sLast appears between them; a single key gets no separator.
      sList += i + 1 == m_arAlgorithms.size() ? sLast : sSeparator;
    }
    sList += m_arAlgorithms[i].sKey;
  }
  return sList;
}

std::string TAlgorithmRegistry::Add(TAlgorithmInfo oAlgorithm) {
  if (oAlgorithm.sKey.empty() || oAlgorithm.sCaption.empty()) {
    return "ein Algorithmus ohne Schlüssel oder Namen wird nicht geladen";
  }
  const std::string sQuoted = "„" + oAlgorithm.sKey + "“";
  if (FindByKey(oAlgorithm.sKey) != nullptr) {
    return "der Algorithmus " + sQuoted + " ist schon vorhanden; dieser wird nicht geladen";
  }
  if (!oAlgorithm.fnMakeRun) {
    return "der Algorithmus " + sQuoted + " macht keinen Lauf (fnMakeRun fehlt)";
  }
  // Any id the description brought is overwritten: with 1000 and 1001 taken, the new entry gets
  // 1002.
  int iId = FirstAddedId;
  while (FindById(iId) != nullptr) {
    ++iId;
  }
  oAlgorithm.iId = iId;
  m_arAlgorithms.push_back(std::move(oAlgorithm));
  return {};
}
