// SPDX-License-Identifier: MIT
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator keeps this count; glibc's figures do not see it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes allocated on the heap, in every arena and in blocks of their own, and not yet freed.
// Exact only with glibc's per-thread cache off, which blocks in it would count as in use: the
// widget tests' main starts them so.
inline std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 oInfo = mallinfo2();
  return oInfo.uordblks + oInfo.hblkhd;
#endif
}
