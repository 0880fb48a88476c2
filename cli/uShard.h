// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "uPatternInput.h"

// One process's part of a batch, "--shard I/N", for job arrays and parallel runs on several
// machines: the inputs, listed and sorted as without it, are cut into N runs of consecutive
// inputs, as equal in length as whole inputs allow, and shard I (from 1) takes the I-th. The
// shards' outputs one after another in shard order are the output of one process over all
// inputs.
struct TShard {
  int iIndex = 1;  // from 1 to iCount
  int iCount = 1;
};

// Reads "I/N" (whole numbers, 1 <= I <= N); false with a German reason.
bool ParseShard(const std::string& sText, TShard& rShard, std::string& sError);

// The places [first, second) of shard oShard's inputs among iInputs: from floor((I - 1) * n / N)
// up to floor(I * n / N).
std::pair<std::size_t, std::size_t> ShardRange(std::size_t iInputs, const TShard& oShard);

// Keeps the inputs of shard oShard, in their order.
void KeepShard(std::vector<TPatternInput>& rInputs, const TShard& oShard);
