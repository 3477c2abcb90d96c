#pragma once

#include <cstddef>
#include <cstdint>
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

/// The live blocks of the OS heaps by address: an open-addressed table, so that finding, adding and
/// dropping a block costs no allocation of its own and no walk of a tree. Only the table's growth
/// allocates, from the host's allocator: call Insert in host code.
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
        for (Slot& slot : m_slots)
        {
            if (slot.hiddenAddress != c_empty)
            {
                visit(slot.block);
            }
        }
    }

private:
    /// A block's address is kept hidden, its bits inverted, so that a leak checker that looks through the host's
    /// memory for pointers does not take the table for one holding every block.
    struct Slot
    {
        uintptr_t hiddenAddress = c_empty;
        HeapBlock block;
    };

    static constexpr uintptr_t c_empty = 0;  // the hidden form of an address at the top of memory, never a block
    static constexpr uintptr_t Hide(uintptr_t address) { return ~address; }
    static constexpr uintptr_t Reveal(uintptr_t hiddenAddress) { return ~hiddenAddress; }
    static constexpr size_t c_initialSlots = 1024;

    size_t Home(uintptr_t address) const;
    size_t SlotOf(uintptr_t address) const;
    void Grow();

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

}  // namespace platform
