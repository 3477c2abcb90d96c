/*
 * Finds boxes that overlap in x and y by keeping their ends sorted on each axis, highest first,
 * and watching which ends pass each other. A minimum and a maximum that cross make RecordOverlap
 * set or clear that axis in the boxes' shared pair, which is created at the first overlapping axis
 * and released when neither is left. The lists end in an entry without a box, and everything
 * relies on Startup having allocated them and the pair pool. Boxes should have refreshed their
 * bounds before Update, which reads them during the sort.
 */
#include "PLX_SPManager.h"

#include "PLX_SPAABB.h"
#include "PLX_SPAABBPair.h"

#include <utility>

constinit std::unique_ptr<plxSPManager::ExtentEntry[]> plxSPManager::s_extentListArray[c_axisCount];
constinit int plxSPManager::s_extentCountArray[c_axisCount] = {};
constinit std::unique_ptr<plxSPTestPairManager> plxSPManager::s_pairManager;

namespace
{

float EndOf(const plxSPAABB& box, int axis, bool maximum)
{
    const mlVector3D& end = maximum ? box.m_maximum : box.m_minimum;
    return axis == 0 ? end.x : end.y;
}

// Intervals are apart when one starts at or beyond the other's end: 0 to 2 and 3 to 5 are apart
// because 3 >= 2.
bool Overlap(const plxSPAABB& a, const plxSPAABB& b, int axis)
{
    return !(EndOf(a, axis, false) >= EndOf(b, axis, true) || EndOf(b, axis, false) >= EndOf(a, axis, true));
}

// One direction is enough: type 2 with mask 4 matches type 1 with mask 2, because the second box
// tests for type 2.
bool BoxesMatch(const plxSPAABB& a, const plxSPAABB& b)
{
    return ((a.m_type & b.m_testMask) | (b.m_type & a.m_testMask)) != 0;
}

/// The box whose list holds the pair of `a` and `b`: the one the pair does not point at.
plxSPAABB* OwnerOf(const plxSPAABBPair& pair, plxSPAABB* a, plxSPAABB* b)
{
    return pair.m_otherBox == a ? b : a;
}

/// The overlap of two boxes on `axis` after one's end passed the other's: made, kept or released in their pair.
void RecordOverlap(plxSPAABB* forward, plxSPAABB* back, int axis)
{
    if (forward == back || !BoxesMatch(*forward, *back))
    {
        return;
    }
    plxSPTestPairManager& pairs = *plxSPManager::s_pairManager;
    const auto axisBit = static_cast<uint8_t>(axis == 0 ? plxSPAABBPair::c_overlapX : plxSPAABBPair::c_overlapY);
    plxSPAABBPair* pair = pairs.FindPair(forward, back);
    if (Overlap(*forward, *back, axis))
    {
        if (pair == nullptr)
        {
            // CreatePair returns nullptr once the pool is used up, and this overlap then goes
            // unrecorded.
            pair = pairs.CreatePair(forward, back);
        }
        if (pair != nullptr && (pair->m_overlap & axisBit) == 0)
        {
            pair->m_overlap |= axisBit;
            // The owner counts only pairs that overlap on both axes. The bit check above keeps a
            // repeated crossing from counting twice.
            if (pair->m_overlap == plxSPAABBPair::c_overlapBoth)
            {
                ++OwnerOf(*pair, forward, back)->m_overlappingPairCount;
            }
        }
    }
    else if (pair != nullptr && (pair->m_overlap & axisBit) != 0)
    {
        plxSPAABB* const owner = OwnerOf(*pair, forward, back);
        if (pair->m_overlap == plxSPAABBPair::c_overlapBoth)
        {
            --owner->m_overlappingPairCount;
        }
        pair->m_overlap &= static_cast<uint8_t>(~axisBit);
        if (pair->m_overlap == 0)
        {
            pairs.ReleasePair(pair, owner);
        }
    }
}

}  // namespace

void plxSPManager::Startup(int maxPairs, int maxEntities)
{
    // Two ends per box plus the terminator: maxEntities 3 gives 7 entries. A negative number
    // counts as 0.
    const int entries = 2 * (maxEntities > 0 ? maxEntities : 0) + 1;
    s_pairManager = std::make_unique<plxSPTestPairManager>(maxPairs);
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        s_extentListArray[axis] = std::make_unique<ExtentEntry[]>(entries);
        s_extentCountArray[axis] = 0;
    }
}

void plxSPManager::Shutdown()
{
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        s_extentListArray[axis].reset();
        s_extentCountArray[axis] = 0;
    }
    s_pairManager.reset();
}

int plxSPManager::GetPairCount()
{
    return s_pairManager != nullptr ? s_pairManager->GetCount() : 0;
}

void plxSPManager::Update()
{
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        SortAxis(axis);
    }
}

// An insertion sort, cheap when the order has hardly changed since the last call. Entries before
// `index` are already refreshed and in order. A crossing only triggers the overlap check, which
// reads the boxes' current bounds rather than the list values.
void plxSPManager::SortAxis(int axis)
{
    ExtentEntry* const entries = s_extentListArray[axis].get();
    for (int index = 0; entries[index].m_box != nullptr; ++index)
    {
        ExtentEntry& refreshed = entries[index];
        // The old value's marker bit tells which end this entry stands for, so it has to be read
        // before the value is replaced.
        refreshed.m_value = EndOf(*refreshed.m_box, axis, plxSPAABB::IsMaximum(refreshed.m_value));
        // Sift towards the front while the entry before is lower. Two ends of one kind pass each other freely;
        // a minimum and a maximum that cross change the two boxes' overlap on this axis.
        for (int at = index; at > 0 && entries[at - 1].m_value < entries[at].m_value; --at)
        {
            std::swap(entries[at - 1], entries[at]);
            const ExtentEntry& forward = entries[at - 1];
            const ExtentEntry& back = entries[at];
            if (plxSPAABB::IsMaximum(forward.m_value) != plxSPAABB::IsMaximum(back.m_value))
            {
                RecordOverlap(forward.m_box, back.m_box, axis);
            }
        }
    }
}

void plxSPManager::InsertSpaabbExtents(plxSPAABB* box)
{
    if (s_pairManager == nullptr)
    {
        return;
    }
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        ExtentEntry* const entries = s_extentListArray[axis].get();
        int& count = s_extentCountArray[axis];
        // New ends go in at the low end of the list. As the maximum then sifts forward it passes
        // the minimum of each box it overlaps, so existing overlaps are found like any other
        // crossing.
        entries[count++] = {box, EndOf(*box, axis, false)};
        entries[count++] = {box, EndOf(*box, axis, true)};
        entries[count] = {};
    }
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        SortAxis(axis);
    }
}

void plxSPManager::ReleasePairsWith(plxSPAABB* box)
{
    plxSPTestPairManager& pairs = *s_pairManager;
    // Each inserted box has entries on both axes, so walking one axis reaches every owner.
    const ExtentEntry* const entries = s_extentListArray[0].get();
    for (int index = 0; entries[index].m_box != nullptr; ++index)
    {
        plxSPAABB* const owner = entries[index].m_box;
        if (plxSPAABB::IsMaximum(entries[index].m_value))
        {
            continue;  // one visit per box, at its minimum end
        }
        plxSPAABBPair* pair = owner->m_pairList;
        while (pair != nullptr)
        {
            // Read before the release, which relinks m_next into the free list.
            plxSPAABBPair* const next = pair->m_next;
            if (owner == box || pair->m_otherBox == box)
            {
                if (pair->m_overlap == plxSPAABBPair::c_overlapBoth)
                {
                    --owner->m_overlappingPairCount;
                }
                pairs.ReleasePair(pair, owner);
            }
            pair = next;
        }
    }
}

void plxSPManager::ReleaseSpaabbExtents(plxSPAABB* box)
{
    if (s_pairManager == nullptr)
    {
        return;
    }
    // Comes before the entries are removed, because the owners, this box included, are found
    // through the list.
    ReleasePairsWith(box);
    for (int axis = 0; axis < c_axisCount; ++axis)
    {
        ExtentEntry* const entries = s_extentListArray[axis].get();
        int kept = 0;
        for (int index = 0; index < s_extentCountArray[axis]; ++index)
        {
            if (entries[index].m_box != box)
            {
                // Closing the gaps in order leaves the list sorted, so no crossing is missed or
                // invented.
                entries[kept++] = entries[index];
            }
        }
        s_extentCountArray[axis] = kept;
        entries[kept] = {};
    }
}
