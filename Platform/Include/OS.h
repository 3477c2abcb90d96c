#pragma once

// The console's operating system: start-up, diagnostics, interrupts, the arena, reset and settings.
// Heaps, time and modules have headers of their own, included here as the console's programs expect.

#include <cstdint>

#include "OSAlloc.h"
#include "OSModule.h"
#include "OSTime.h"

/// The console's main memory unless the host says otherwise (`--memory`).
inline constexpr uint32_t OSDefaultMemorySize = 24u * 1024u * 1024u;

/// Reset kinds for OSResetSystem.
inline constexpr int32_t OSReset_Restart = 0;
inline constexpr int32_t OSReset_HotReset = 1;

/// Console languages, as OSGetLanguage gives them.
inline constexpr uint8_t OSLanguage_English = 0;
inline constexpr uint8_t OSLanguage_German = 1;
inline constexpr uint8_t OSLanguage_French = 2;
inline constexpr uint8_t OSLanguage_Spanish = 3;
inline constexpr uint8_t OSLanguage_Italian = 4;

extern "C"
{
    /// Starts the operating system. The start code calls it before any static initialiser; later calls change nothing.
    void OSInit();

    /// printf-style text on the debug output.
    void OSReport(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Reports the source position and the message, then stops the console (the run ends with status 1).
    [[noreturn]] void OSPanic(const char* file, int line, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    /// The free part of main memory, [lo, hi). Both are 32-byte aligned at start-up.
    void* OSGetArenaLo();
    void* OSGetArenaHi();
    void OSSetArenaLo(void* address);
    void OSSetArenaHi(void* address);

    /// Interrupts. Each returns whether they were enabled before, for OSRestoreInterrupts.
    /// Callbacks run only when the main thread waits (VIWaitForRetrace, OSYieldThread) with interrupts enabled.
    bool OSDisableInterrupts();
    bool OSEnableInterrupts();
    bool OSRestoreInterrupts(bool enabled);

    /// Gives the processor to whatever else runs: lets time pass and runs the interrupt callbacks that are due.
    /// Every busy wait calls it once a turn.
    void OSYieldThread();

    /// Resets the console: `reset` is OSReset_Restart or OSReset_HotReset. Ends the run with status 0.
    [[noreturn]] void OSResetSystem(int32_t reset, uint32_t resetCode, bool forceMenu);

    /// Whether the reset button is held down now.
    bool OSGetResetButtonState();

    /// The console's language setting (OSLanguage_...).
    uint8_t OSGetLanguage();
}
