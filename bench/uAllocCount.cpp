// SPDX-License-Identifier: MIT
// The global allocation functions, replaced by counting ones. Every form of operator new ends in
// one of the two counting functions; the matching deletes free with std::free.
#include "uAllocCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Keeps one process-wide tally of requests to the global operator new and hands it out through
// HeapAllocationCount. Each form of new goes through one of two helpers that raise the tally and
// then ask the C library for memory; the throwing forms add OrThrow, the nothrow forms return the
// helper's result unchanged. Deletes leave the tally alone, so it only grows. It is
// constant-initialised, so allocations made by static constructors elsewhere are counted too.
std::atomic<std::uint64_t> g_iAllocations{0};

void* CountedAlloc(std::size_t iSize) {
  // Counted before malloc is tried, so a failed request counts as well. Relaxed order is enough
  // because no other data is published through the counter.
  g_iAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which OrThrow would report as out of memory.
  return std::malloc(iSize == 0 ? 1 : iSize);
}

void* CountedAlignedAlloc(std::size_t iSize, std::align_val_t iAlign) {
  g_iAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto iAlignment = static_cast<std::size_t>(iAlign);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t iRounded = (iSize + iAlignment - 1) / iAlignment * iAlignment;
  // With alignment 64, 40 bytes become 64 and 130 become 192; a request for 0 bytes rounds to 0
  // and takes one full alignment unit instead.
  return std::aligned_alloc(iAlignment, iRounded == 0 ? iAlignment : iRounded);
}

void* OrThrow(void* p) {
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

std::uint64_t HeapAllocationCount() {
  return g_iAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t iSize) {
  return OrThrow(CountedAlloc(iSize));
}
void* operator new[](std::size_t iSize) {
  return OrThrow(CountedAlloc(iSize));
}
// Must not go through OrThrow: an exception leaving a noexcept function would end the program.
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
  return CountedAlloc(iSize);
}
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {
  return CountedAlloc(iSize);
}
void* operator new(std::size_t iSize, std::align_val_t iAlign) {
  return OrThrow(CountedAlignedAlloc(iSize, iAlign));
}
void* operator new[](std::size_t iSize, std::align_val_t iAlign) {
  return OrThrow(CountedAlignedAlloc(iSize, iAlign));
}
void* operator new(std::size_t iSize, std::align_val_t iAlign, const std::nothrow_t&) noexcept {
  return CountedAlignedAlloc(iSize, iAlign);
}
void* operator new[](std::size_t iSize, std::align_val_t iAlign, const std::nothrow_t&) noexcept {
  return CountedAlignedAlloc(iSize, iAlign);
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
