// SPDX-License-Identifier: MIT
#include "uShard.h"

#include "uCliOptionTable.h"

// Reads the shard option and cuts the input list down to that shard's run. The text is parsed into
// a local shard, so rShard keeps its old value on failure.
bool ParseShard(const std::string& sText, TShard& rShard, std::string& sError) {
  const std::size_t iSlash = sText.find('/');
  TShard oShard;
  if (iSlash == std::string::npos || !ParseWholeNumber(sText.substr(0, iSlash), oShard.iIndex) ||
      !ParseWholeNumber(sText.substr(iSlash + 1), oShard.iCount) || oShard.iCount < 1 ||
      oShard.iIndex < 1 || oShard.iIndex > oShard.iCount) {
    sError = "'" + sText + "' ist kein Teil I/N mit ganzen Zahlen 1 <= I <= N";
    return false;
  }
  rShard = oShard;
  return true;
}

std::pair<std::size_t, std::size_t> ShardRange(std::size_t iInputs, const TShard& oShard) {
  // Multiplies before dividing: 10 inputs in 3 shards give bounds 0, 3, 6 and 10. One shard's end
  // is the next one's start, so no input is lost or taken twice.
  const auto Bound = [&](int iShards) {
    return static_cast<std::size_t>(static_cast<unsigned long long>(iInputs) *
                                    static_cast<unsigned long long>(iShards) /
                                    static_cast<unsigned long long>(oShard.iCount));
  };
  return {Bound(oShard.iIndex - 1), Bound(oShard.iIndex)};
}

void KeepShard(std::vector<TPatternInput>& rInputs, const TShard& oShard) {
  const auto [iFirst, iEnd] = ShardRange(rInputs.size(), oShard);
  // The tail goes first; erasing the front first would shift iEnd.
  rInputs.erase(rInputs.begin() + static_cast<std::ptrdiff_t>(iEnd), rInputs.end());
  rInputs.erase(rInputs.begin(), rInputs.begin() + static_cast<std::ptrdiff_t>(iFirst));
}
