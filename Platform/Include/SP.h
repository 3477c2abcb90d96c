#pragma once

// Sound tables. A table (".spt") describes the sounds whose 16-bit samples lie together in one sample file
// (".spd") loaded into audio memory. On the disc a table is big-endian:
//
//     word 0          entry count
//     then per entry  type, sample rate (Hz), byte offset in the sample file, sample count, loop start (sample)
//
// SPInitSoundTable turns the loaded image, in place, into the entries below, with audio-memory addresses.

#include <cstdint>

struct AXVPB;

/// Bit 0 of an entry's type: the sound loops from its loop start to its end.
inline constexpr uint32_t SPType_Looped = 1;

inline constexpr uint32_t SPTableHeaderBytes = 4;
inline constexpr uint32_t SPEntryBytes = 20;

struct SPSoundEntry
{
    uint32_t type = 0;
    uint32_t sampleRate = 0;
    uint32_t start = 0;  // audio-memory sample address of the first sample
    uint32_t end = 0;    // one past the last
    uint32_t loopStart = 0;
};

struct SPSoundTable
{
    uint32_t entryCount = 0;
    // followed by entryCount SPSoundEntry
};

extern "C"
{
    /// Prepares a table loaded from the disc into an OS heap block; `sampleAddress` is where its sample file lies in
    /// audio memory. Entries that the block does not hold are dropped; one whose samples leave audio memory or whose
    /// loop lies outside it plays nothing.
    void SPInitSoundTable(SPSoundTable* table, uint32_t sampleAddress, uint32_t zeroBufferAddress);

    /// Entry `index`, or null beyond the table.
    SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, uint32_t index);

    /// Points the voice at the sound, from its start, at `sampleRate`.
    void SPPrepareSound(SPSoundEntry* sound, AXVPB* voice, uint32_t sampleRate);
}
