#include "PLX_SPTestPairManager.h"

#include "PLX_SPAABB.h"
#include "PLX_SPAABBPair.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace
{

/// Odd multipliers that spread a pointer's bits over the whole word (the first is 2^64 over the golden ratio), and
/// the shift that folds the high bits back into the low ones that pick a position.
constexpr uint64_t c_lowMultiplier = 0x9E3779B97F4A7C15ull;
constexpr uint64_t c_highMultiplier = 0xC2B2AE3D27D4EB4Full;
constexpr int c_foldShift = 29;

/// The two pointers mixed into one index position; only how fast a look-up is depends on it.
size_t Hash(const plxSPAABB* low, const plxSPAABB* high)
{
    const uint64_t key = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(low)) * c_lowMultiplier) ^
                         (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(high)) * c_highMultiplier);
    return static_cast<size_t>(key ^ (key >> c_foldShift));
}

void Order(const plxSPAABB*& a, const plxSPAABB*& b)
{
    if (std::less<const plxSPAABB*>()(b, a))
    {
        std::swap(a, b);
    }
}

}  // namespace

plxSPTestPairManager::plxSPTestPairManager(int capacity)
    : m_capacity(capacity > 0 ? capacity : 0), m_pairs(std::make_unique<plxSPAABBPair[]>(m_capacity))
{
    size_t slots = 1;
    while (slots < 2 * static_cast<size_t>(m_capacity))
    {
        slots *= 2;
    }
    m_index = std::make_unique<IndexSlot[]>(slots);
    m_indexMask = slots - 1;
    for (int slot = 0; slot < m_capacity; ++slot)
    {
        m_pairs[slot].AddToList(m_free);
    }
}

plxSPTestPairManager::~plxSPTestPairManager() = default;

plxSPAABBPair* plxSPTestPairManager::CreatePair(plxSPAABB* owner, plxSPAABB* other)
{
    plxSPAABBPair* const pair = m_free;
    if (pair == nullptr)
    {
        return nullptr;
    }
    pair->RemoveFromList(m_free, nullptr);
    ++m_count;
    pair->m_otherBox = other;
    pair->m_overlap = 0;
    pair->m_collided = 0;
    pair->m_earlyOutCache = 0;
    pair->AddToList(owner->m_pairList);
    Index(owner, other, pair);
    return pair;
}

plxSPAABBPair* plxSPTestPairManager::FindPair(const plxSPAABB* a, const plxSPAABB* b) const
{
    Order(a, b);
    return m_index[FindSlot(a, b)].m_pair;
}

size_t plxSPTestPairManager::FindSlot(const plxSPAABB* low, const plxSPAABB* high) const
{
    size_t slot = Hash(low, high) & m_indexMask;
    while (m_index[slot].m_low != nullptr && (m_index[slot].m_low != low || m_index[slot].m_high != high))
    {
        slot = (slot + 1) & m_indexMask;
    }
    return slot;
}

void plxSPTestPairManager::Index(const plxSPAABB* a, const plxSPAABB* b, plxSPAABBPair* pair)
{
    Order(a, b);
    m_index[FindSlot(a, b)] = {a, b, pair};
}

void plxSPTestPairManager::Unindex(const plxSPAABB* a, const plxSPAABB* b)
{
    Order(a, b);
    size_t hole = FindSlot(a, b);
    if (m_index[hole].m_low == nullptr)
    {
        return;
    }
    // Linear probing without markers: the entries after the hole that could sit in it move back.
    for (size_t next = (hole + 1) & m_indexMask; m_index[next].m_low != nullptr; next = (next + 1) & m_indexMask)
    {
        const size_t home = Hash(m_index[next].m_low, m_index[next].m_high) & m_indexMask;
        if (((next - home) & m_indexMask) >= ((next - hole) & m_indexMask))
        {
            m_index[hole] = m_index[next];
            hole = next;
        }
    }
    m_index[hole] = {};
}

void plxSPTestPairManager::ReleasePair(plxSPAABBPair* pair, plxSPAABB* owner)
{
    plxSPAABBPair* previous = nullptr;
    for (plxSPAABBPair* walk = owner->m_pairList; walk != pair; walk = walk->m_next)
    {
        if (walk == nullptr)
        {
            return;  // not in this owner's list
        }
        previous = walk;
    }
    --m_count;
    Unindex(owner, pair->m_otherBox);
    pair->RemoveFromList(owner->m_pairList, previous);
    pair->AddToList(m_free);
}
