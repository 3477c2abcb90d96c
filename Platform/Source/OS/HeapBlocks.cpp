#include "HeapBlocks.h"

// Linear probing over a power-of-two table kept at most half full; a dropped block's place is filled
// by shifting back the blocks probed past it, so the table holds no tombstones.

namespace platform
{

namespace
{

constexpr unsigned c_alignmentBits = 5;  // the heaps' blocks are 32-byte aligned: those bits carry nothing

}  // namespace

size_t HeapBlocks::Home(uintptr_t address) const
{
    // A block's home is its address in units of the alignment: blocks that the host lays side by side
    // take neighbouring slots and never collide, and a program working through its memory works through
    // the table in the same order. Addresses further apart than the table share its slots.
    return static_cast<size_t>(address >> c_alignmentBits) & (m_slots.size() - 1);
}

size_t HeapBlocks::SlotOf(uintptr_t address) const
{
    const size_t mask = m_slots.size() - 1;
    const uintptr_t hiddenAddress = Hide(address);
    size_t index = Home(address);
    while (m_slots[index].hiddenAddress != hiddenAddress && m_slots[index].hiddenAddress != c_empty)
    {
        index = (index + 1) & mask;
    }
    return index;
}

HeapBlock* HeapBlocks::Find(uintptr_t address)
{
    if (m_count == 0 || address == 0)
    {
        return nullptr;
    }
    Slot& slot = m_slots[SlotOf(address)];
    return slot.hiddenAddress == Hide(address) ? &slot.block : nullptr;
}

void HeapBlocks::Insert(uintptr_t address, const HeapBlock& block)
{
    if ((m_count + 1) * 2 > m_slots.size())
    {
        Grow();
    }
    Slot& slot = m_slots[SlotOf(address)];
    slot.hiddenAddress = Hide(address);
    slot.block = block;
    ++m_count;
}

void HeapBlocks::Erase(uintptr_t address)
{
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(address);
    for (size_t next = (hole + 1) & mask; m_slots[next].hiddenAddress != c_empty; next = (next + 1) & mask)
    {
        // A block may move into the hole when the hole lies on its probe path, from its home to where it is.
        const size_t home = Home(Reveal(m_slots[next].hiddenAddress));
        const bool pastHome = ((hole - home) & mask) < ((next - home) & mask);
        if (pastHome)
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot{};
    --m_count;
}

bool HeapBlocks::FindContaining(uintptr_t address, uintptr_t* start, const HeapBlock** block) const
{
    // The host's blocks never overlap, so at most one holds the address.
    for (const Slot& slot : m_slots)
    {
        const uintptr_t first = Reveal(slot.hiddenAddress);
        if (slot.hiddenAddress == c_empty || address < first)
        {
            continue;
        }
        const uintptr_t offset = address - first;
        if (offset < slot.block.size || (offset == 0 && slot.block.size == 0))
        {
            *start = first;
            *block = &slot.block;
            return true;
        }
    }
    return false;
}

void HeapBlocks::Grow()
{
    std::vector<Slot> old(m_slots.empty() ? c_initialSlots : m_slots.size() * 2);
    old.swap(m_slots);
    m_count = 0;
    for (const Slot& slot : old)
    {
        if (slot.hiddenAddress != c_empty)
        {
            Insert(Reveal(slot.hiddenAddress), slot.block);
        }
    }
}

}  // namespace platform
