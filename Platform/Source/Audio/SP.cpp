/*
 * Converts a loaded table once, then hands out pointers into it and sets voices up from its
 * entries. SPInitSoundTable must run before the lookups, and once per loaded image, since a second
 * pass would read converted entries as big-endian data. After it, positions are absolute sample
 * indices in audio memory.
 */
#include <algorithm>

#include "AR.h"
#include "AX.h"
#include "SP.h"
#include "StandIn.h"

// Sound tables: the loaded big-endian image becomes native entries in place, each checked against the block
// that holds the table and against audio memory.

namespace
{

constexpr uint32_t c_bytesPerSample = 2;

uint32_t ReadWord(const unsigned char* bytes)
{
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

SPSoundEntry* Entries(SPSoundTable* table)
{
    return reinterpret_cast<SPSoundEntry*>(reinterpret_cast<unsigned char*>(table) + SPTableHeaderBytes);
}

}  // namespace

void SPInitSoundTable(SPSoundTable* table, uint32_t sampleAddress, uint32_t)
{
    if (table == nullptr)
    {
        return;
    }
    auto* bytes = reinterpret_cast<unsigned char*>(table);
    const uint32_t blockSize = platform::HeapBlockSize(table);
    // Must come before the subtraction below, which would wrap round for a block smaller than the
    // header.
    if (blockSize < SPTableHeaderBytes)
    {
        return;
    }
    // The image's own count is cut to the entries that fit in the block, so neither the loop nor a
    // later lookup leaves it.
    const uint32_t count = std::min(ReadWord(bytes), (blockSize - SPTableHeaderBytes) / SPEntryBytes);
    table->entryCount = count;
    SPSoundEntry* entries = Entries(table);
    const uint64_t memorySamples = ARMemorySize / c_bytesPerSample;
    for (uint32_t i = 0; i < count; ++i)
    {
        const unsigned char* word = bytes + SPTableHeaderBytes + size_t{i} * SPEntryBytes;
        const uint32_t type = ReadWord(word);
        const uint32_t rate = ReadWord(word + 4);
        // The file gives the start as a byte offset from sampleAddress, but the length and the
        // loop point in samples. Address 0x1000 with offset 0x200 gives sample 0x900. The 64-bit
        // sums cannot wrap, so an oversized value fails the check below.
        const uint64_t start = (uint64_t{sampleAddress} + ReadWord(word + 8)) / c_bytesPerSample;
        const uint64_t end = start + ReadWord(word + 12);
        const uint64_t loop = start + ReadWord(word + 16);
        // All five words are read before the entry is written, because it goes back into the same
        // table. An entry that fails the check keeps its type and rate but has zero start, end and
        // loop, and the indices of the others do not shift.
        SPSoundEntry entry{type, rate, 0, 0, 0};
        if (end <= memorySamples && loop <= end)
        {
            entry.start = static_cast<uint32_t>(start);
            entry.end = static_cast<uint32_t>(end);
            entry.loopStart = static_cast<uint32_t>(loop);
        }
        entries[i] = entry;
    }
}

SPSoundEntry* SPGetSoundEntry(SPSoundTable* table, uint32_t index)
{
    return table != nullptr && index < table->entryCount ? &Entries(table)[index] : nullptr;
}

void SPPrepareSound(SPSoundEntry* sound, AXVPB* voice, uint32_t sampleRate)
{
    if (sound == nullptr || voice == nullptr)
    {
        return;
    }
    AXVoiceSource source;
    source.format = AXFormat_PCM16;
    source.start = sound->start;
    source.end = sound->end;
    source.loopStart = sound->loopStart;
    source.looped = (sound->type & SPType_Looped) != 0;
    AXSetVoiceSource(voice, source);
    // The ratio is source samples per output sample: a sound at half the mixer's rate gets 0.5.
    // The rate is the caller's, not the one stored in the entry.
    AXSetVoiceSrcRatio(voice, static_cast<float>(sampleRate) / static_cast<float>(AXSampleRate));
}
