#pragma once

// What the stand-in's parts share among themselves, beyond the control interface.

#include <cstdint>

namespace platform
{

/// Puts the calling thread in console code for good (nuxhost's main thread).
void EnterConsoleCode();

/// The status the run ends with when the program returns normally (a module that could not be linked: 1).
void SetPendingExitStatus(int status);

/// The end of a run that returned normally: the end-of-run hooks, then the pending status.
void FinishRun();

/// Starts the operating system, once: the arena and the video timing.
void EnsureStarted();
/// Takes the console's memory from the host.
void StartArena();
/// Sets the first retrace.
void StartVideoTiming();

/// Saves pictures when the script or the end of the run asks for one.
void StartPicture();

/// The block of an OS heap that holds `address`: its start and size, or false when none does.
bool FindHeapBlock(const void* address, const unsigned char** start, uint32_t* size);

/// Gives the tail of an OS heap block back to its heap; the block keeps its place and its first `size` bytes.
/// False when `block` is not an OS heap block.
bool ShrinkHeapBlock(void* block, uint32_t size);

/// The size of an OS heap block, 0 when `block` is none.
uint32_t HeapBlockSize(const void* block);

/// Called by the video timing at every retrace, after the count has moved on and before the callbacks.
void RunScriptAt(uint32_t retraceCount);

/// The track player lets go of the stream the drive was told to cancel.
void StopTrackStreaming();

/// A disc track is playing: the drive is streaming it, whether or not it can read just now.
bool IsTrackStreaming();
/// The drive can no longer read (an open cover, a bad disc): the playing track falls silent and keeps its place.
void HoldTrackStream();
/// The drive can read again from `readyTick` on, once it has spun up: the track goes on from its place.
void ResumeTrackStream(uint64_t readyTick);

/// The current heap; OSHeap_Invalid before one is laid out.
int32_t CurrentHeap();

}  // namespace platform
