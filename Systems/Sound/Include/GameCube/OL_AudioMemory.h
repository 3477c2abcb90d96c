#pragma once

#include <cstdint>

/// Audio memory for sound banks, as a stack over the device's region: a block of zeroes at the bottom, then each
/// bank's sample file, released in the reverse order of loading.

inline constexpr uint32_t c_olAMSlots = 16;
inline constexpr uint32_t c_olAMZeroBufferSize = 256;

void olAMInit(uint32_t base, uint32_t size);
uint32_t olAMGetZeroBuffer();
/// Releases the top file; never the zero block.
void olAMPop();
/// Copies the disc file on top of the stack through `buffer`; its audio-memory address, or 0.
uint32_t olAMPushBuffered(const char* path, void* buffer, uint32_t bufferSize);
/// The whole disc file, its length rounded up to 32, in a block of the current OS heap; null when it cannot be read.
void* olAMLoadFile(const char* path, uint32_t* size);

/// The top index and free bytes of the stack.
uint32_t olAMGetStackLocation();
uint32_t olAMGetFreeBytes();
uint32_t olAMGetStackEntry(uint32_t index);
