#pragma once

#include <memory>

class plxSPAABB;
class plxSPAABBPair;

/// The fixed pool of the broad phase's pairs. A full pool makes no pair and says nothing: the two boxes are not
/// tested until their ends cross again (games rely on it).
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
    int m_capacity = 0;
    std::unique_ptr<plxSPAABBPair[]> m_pairs;
    int m_count = 0;
    plxSPAABBPair* m_free = nullptr;
};
