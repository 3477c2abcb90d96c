#pragma once

#include <cstdint>

class plCollisionEntity;
class plxSPAABB;

/// Two boxes of the sweep-and-prune broad phase that overlap on at least one axis. It lives in the list of one box
/// (its owner) and points at the other; only pairs that overlap on both axes are tested.
class plxSPAABBPair
{
public:
    static constexpr uint8_t c_overlapX = 0x1;
    static constexpr uint8_t c_overlapY = 0x2;
    static constexpr uint8_t c_overlapBoth = c_overlapX | c_overlapY;

    /// The pair test of the two entities, `ownerEntity` first; the collided flag and the early-out cache are kept
    /// here between ticks. True when the pass must repeat.
    bool Test(plCollisionEntity* ownerEntity);

    void AddToList(plxSPAABBPair*& head);
    /// Unlinks the pair after `previous`, or the head when `previous` is null, and clears its link.
    void RemoveFromList(plxSPAABBPair*& head, plxSPAABBPair* previous);

    plxSPAABB* m_otherBox = nullptr;
    plxSPAABBPair* m_next = nullptr;
    uint8_t m_overlap = 0;
    uint8_t m_collided = 0;
    int16_t m_earlyOutCache = 0;
};
