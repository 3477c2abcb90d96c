#pragma once

// Relocatable game modules. A module file starts with a header of big-endian 32-bit words; the
// fields below are at these byte offsets. Read them byte by byte: the image has no alignment promise
// beyond 32 and its words are big-endian on every processor.

#include <cstdint>

inline constexpr uint32_t OSModuleHeader_Id = 0x00;                // the module's number
inline constexpr uint32_t OSModuleHeader_Version = 0x1C;           // OSModuleVersion
inline constexpr uint32_t OSModuleHeader_BssSize = 0x20;           // bytes of zero-initialised data
inline constexpr uint32_t OSModuleHeader_RelocationOffset = 0x24;  // the image is not needed from here on once linked
inline constexpr uint32_t OSModuleHeader_RelocationSize = 0x28;    // bytes of relocation data from that offset
inline constexpr uint32_t OSModuleHeader_Prolog = 0x34;            // the start routine's address, once linked
inline constexpr uint32_t OSModuleHeader_Epilog = 0x38;            // the end routine's address, once linked (0: none)
inline constexpr uint32_t OSModuleHeader_Size = 0x40;              // a file shorter than this is no module

inline constexpr uint32_t OSModuleVersion = 1;

/// A module's start and end routines take nothing and return nothing.
using OSModuleRoutine = void (*)();

extern "C"
{
    /// Links the module whose image starts at `module` (aligned to 32, the whole file) and gives it `bss`
    /// (zero-filled, the header's bss size) as its data. On success the header's prolog and epilog words hold
    /// the routines' addresses. On failure it says why on the debug output, returns false and marks the run
    /// as failed: the console stops with status 1 when the program ends.
    bool OSLink(void* module, void* bss);

    /// The routine at an address that OSLink wrote into a header; null for an address no module gave.
    OSModuleRoutine OSGetModuleRoutine(uint32_t address);
}
