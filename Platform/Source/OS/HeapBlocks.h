#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "OS.h"

namespace platform
{

/// What the OS heaps know of one of their blocks.
struct HeapBlock
{
    uint32_t size = 0;        // bytes the caller may use, after any shrink; its cost to the heap follows from it
    uint32_t allocated = 0;   // bytes of the host's block
    uint32_t hostOffset = 0;  // from the host's block to this one, which starts on the heaps' alignment
    OSHeapHandle heap = OSHeap_Invalid;
};

/// The live blocks of the OS heaps by address. The records lie side by side in one array; each megabyte of the
/// host's address space that holds a block has a map with a place for every aligned address in it, which names
/// the record of the block starting there. Finding, adding and dropping a block take a fixed number of steps
/// whatever the number of blocks, and blocks side by side on the host use places side by side in the maps.
/// Adding allocates, from the host's allocator, when the array or a map is new or grows, and dropping a megabyte's
/// last block may grow the list of spare maps: call Insert and Erase in host code.
class HeapBlocks
{
public:
    /// The block that starts at `address`, or null. Valid until the next Insert or Erase.
    HeapBlock* Find(uintptr_t address);

    /// Records a block at `address`, which must not be one already.
    void Insert(uintptr_t address, const HeapBlock& block);

    /// Drops the block that starts at `address`, which must be one.
    void Erase(uintptr_t address);

    /// The block whose bytes hold `address` (a block of no bytes holds its own address): its start and
    /// record, or false. Asked only by the stand-in's checks, so it looks at every block.
    bool FindContaining(uintptr_t address, uintptr_t* start, const HeapBlock** block) const;

    /// Calls `visit` with every block's record.
    template <typename Visit>
    void ForEach(Visit visit)
    {
        for (Record& record : m_records)
        {
            visit(record.block);
        }
    }

private:
    /// A block's address is kept hidden, its bits inverted, so that a leak checker that looks through the host's
    /// memory for pointers does not take the records for ones holding every block.
    struct Record
    {
        uintptr_t hiddenAddress = 0;
        HeapBlock block;
    };
    static constexpr uintptr_t Hide(uintptr_t address) { return ~address; }
    static constexpr uintptr_t Reveal(uintptr_t hiddenAddress) { return ~hiddenAddress; }

    static constexpr unsigned c_alignmentBits = 5;  // the heaps' blocks are 32-byte aligned: those bits carry nothing
    static constexpr unsigned c_regionBits = 20;
    static constexpr size_t c_placesPerRegion = size_t{1} << (c_regionBits - c_alignmentBits);

    /// One megabyte's map: a record's index plus one at each place where a block starts, 0 elsewhere.
    struct Region
    {
        uint32_t places[c_placesPerRegion] = {};
        uint32_t blockCount = 0;
    };

    /// The map of the megabyte that holds `address`, or null; the last one asked for is kept at hand.
    Region* FindRegion(uintptr_t address);
    static uint32_t& PlaceOf(Region& region, uintptr_t address);

    std::vector<Record> m_records;
    std::unordered_map<uintptr_t, std::unique_ptr<Region>> m_regions;  // by address >> c_regionBits
    /// Maps that their megabyte no longer needed, all zeroes again, for the next megabytes that hold a block: a host
    /// allocator that spreads its blocks (the address sanitizer's does) would otherwise have a map made and cleared
    /// for nearly every block.
    std::vector<std::unique_ptr<Region>> m_spareRegions;
    static constexpr size_t c_spareRegions = 256;  // 32 MB of maps at most
    uintptr_t m_lastRegionKey = 0;
    Region* m_lastRegion = nullptr;
};

}  // namespace platform
