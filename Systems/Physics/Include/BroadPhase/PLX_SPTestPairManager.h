#pragma once

#include <cstddef>
#include <memory>

class plxSPAABB;
class plxSPAABBPair;

/// The fixed pool of the broad phase's pairs. A full pool makes no pair and says nothing: the two boxes are not
/// tested until their ends cross again (games rely on it).
///
/// Each pair lives in its owner's list; beside the lists an open-addressed index of the two boxes finds a pair in
/// constant time, since every crossing of two ends looks one up. The index is sized with the pool, at most half
/// full, and allocates nothing after construction.
class plxSPTestPairManager
{
public:
    explicit plxSPTestPairManager(int capacity);
    ~plxSPTestPairManager();
    plxSPTestPairManager(const plxSPTestPairManager&) = delete;
    plxSPTestPairManager& operator=(const plxSPTestPairManager&) = delete;

    /// A cleared pair at the head of `owner`'s list, pointing at `other`; null when the pool is empty.
    plxSPAABBPair* CreatePair(plxSPAABB* owner, plxSPAABB* other);
    /// The pair of the two boxes, whichever owns it, or null.
    plxSPAABBPair* FindPair(const plxSPAABB* a, const plxSPAABB* b) const;
    /// Takes the pair out of `owner`'s list and back into the pool.
    void ReleasePair(plxSPAABBPair* pair, plxSPAABB* owner);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

private:
    struct IndexSlot
    {
        const plxSPAABB* m_low = nullptr;  ///< the two boxes in address order; null marks a free slot
        const plxSPAABB* m_high = nullptr;
        plxSPAABBPair* m_pair = nullptr;
    };

    size_t FindSlot(const plxSPAABB* low, const plxSPAABB* high) const;
    void Index(const plxSPAABB* a, const plxSPAABB* b, plxSPAABBPair* pair);
    void Unindex(const plxSPAABB* a, const plxSPAABB* b);

    int m_capacity = 0;
    std::unique_ptr<plxSPAABBPair[]> m_pairs;
    int m_count = 0;
    plxSPAABBPair* m_free = nullptr;
    std::unique_ptr<IndexSlot[]> m_index;
    size_t m_indexMask = 0;  ///< the index's size less one, a power of two less one
};
