// SPDX-License-Identifier: MIT
#include "uHeapCount.h"

#if defined(__SANITIZE_ADDRESS__)

// Counts the heap bytes the process holds, and their peak, by defining the malloc family on top of
// glibc's own functions. Each successful allocation adds its block's usable size and each free
// subtracts it, in atomics that the queries read. ResetHeapPeak lowers the peak to the current
// count, so a measurement starts with it. In AddressSanitizer builds the family is not replaced
// and the figures are 0, which HeapCounted tells apart from a real count.
bool HeapCounted() {
  return false;
}
std::size_t HeapBytesNow() {
  return 0;
}
std::size_t HeapPeakBytes() {
  return 0;
}
void ResetHeapPeak() {}

#else

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

extern "C" {
// Calling these instead of malloc keeps the replacements below from calling themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

// Signed, so that a block freed here that some path allocated uncounted cannot wrap the count.
std::atomic<long long> g_iNow{0};
std::atomic<long long> g_iPeak{0};

void Held(std::size_t iSize) {
  const auto iMore = static_cast<long long>(iSize);
  const long long iNow = g_iNow.fetch_add(iMore, std::memory_order_relaxed) + iMore;
  long long iPeak = g_iPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads iPeak, so the loop ends once this thread or another has raised the
  // peak to at least iNow.
  while (iNow > iPeak && !g_iPeak.compare_exchange_weak(iPeak, iNow, std::memory_order_relaxed)) {
  }
}

void Released(std::size_t iSize) {
  g_iNow.fetch_sub(static_cast<long long>(iSize), std::memory_order_relaxed);
}

void* Taken(void* p) {
  if (p != nullptr) {
    // The usable size, not the requested one, because free gets only the pointer and must subtract
    // the same figure.
    Held(malloc_usable_size(p));
  }
  return p;
}

void Given(void* p) {
  if (p != nullptr) {
    Released(malloc_usable_size(p));
  }
}

}  // namespace

bool HeapCounted() {
  return true;
}
std::size_t HeapBytesNow() {
  return static_cast<std::size_t>(std::max(0LL, g_iNow.load(std::memory_order_relaxed)));
}
std::size_t HeapPeakBytes() {
  return static_cast<std::size_t>(std::max(0LL, g_iPeak.load(std::memory_order_relaxed)));
}
void ResetHeapPeak() {
  g_iPeak.store(g_iNow.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// The program's own malloc family: every library's allocations pass here.
extern "C" {

void* malloc(std::size_t iSize) {
  return Taken(__libc_malloc(iSize));
}

void* calloc(std::size_t iCount, std::size_t iSize) {
  return Taken(__libc_calloc(iCount, iSize));
}

void* realloc(void* p, std::size_t iSize) {
  // Read first, since p may no longer be valid after the call.
  const std::size_t iOld = p != nullptr ? malloc_usable_size(p) : 0;
  void* pNew = __libc_realloc(p, iSize);
  // Releasing before holding keeps old and new size from adding up in the peak. If a non-zero
  // request fails, the old block lives on and the count stays.
  if (pNew != nullptr) {
    Released(iOld);
    Held(malloc_usable_size(pNew));
  } else if (iSize == 0) {
    Released(iOld);  // freed
  }
  return pNew;
}

void free(void* p) {
  // The size can only be read while the block is still allocated.
  Given(p);
  __libc_free(p);
}

void* memalign(std::size_t iAlign, std::size_t iSize) {
  return Taken(__libc_memalign(iAlign, iSize));
}

void* aligned_alloc(std::size_t iAlign, std::size_t iSize) {
  return Taken(__libc_memalign(iAlign, iSize));
}

int posix_memalign(void** pp, std::size_t iAlign, std::size_t iSize) {
  // A power of two shares no bit with its predecessor: 16 & 15 is 0, but 24 & 23 is 16 and is
  // refused.
  if (iAlign < sizeof(void*) || (iAlign & (iAlign - 1)) != 0) {
    return EINVAL;
  }
  void* p = Taken(__libc_memalign(iAlign, iSize));
  if (p == nullptr) {
    return ENOMEM;
  }
  *pp = p;
  return 0;
}

void* valloc(std::size_t iSize) {
  return Taken(__libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), iSize));
}

void* pvalloc(std::size_t iSize) {
  const auto iPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192.
  return Taken(__libc_memalign(iPage, (iSize + iPage - 1) / iPage * iPage));
}

}  // extern "C"

#endif
