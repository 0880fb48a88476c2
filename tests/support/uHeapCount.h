// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// The heap a test program holds, counted by its own malloc family (which hands each call on to
// glibc's): the bytes held now and the most held since the last ResetHeapPeak, every thread and
// every library (Qt's picture buffers, libpng) included, as the allocator sizes the blocks.
// Under AddressSanitizer the sanitizer owns malloc and nothing is counted.

// False where nothing is counted.
bool HeapCounted();
std::size_t HeapBytesNow();
std::size_t HeapPeakBytes();
// Starts a new peak at what is held now.
void ResetHeapPeak();
