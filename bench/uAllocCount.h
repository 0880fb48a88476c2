// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Heap allocations made through the global operator new since the program started. The bench
// binary that links uAllocCount.cpp replaces the global operator new to count them; the count
// covers every thread.
std::uint64_t HeapAllocationCount();
