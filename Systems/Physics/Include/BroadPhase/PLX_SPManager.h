#pragma once

#include "PLX_SPTestPairManager.h"

#include <memory>

class plxSPAABB;

/// The sweep-and-prune broad phase: the ends of every enabled box in one sorted list per horizontal axis, kept in
/// descending order by insertion sort. Each time a minimum and a maximum end of two boxes of matching materials
/// change places, the two boxes' overlap on that axis is tested and recorded in their pair.
///
/// Between ticks objects move little, so a re-sort costs about one comparison per end. Pairs are made and
/// released only where ends cross; entities of the same owner are paired like any others (games rely on it).
class plxSPManager
{
public:
    /// One end of a box on one axis: the box and a copy of the end's marked value. A null box ends the list.
    struct ExtentEntry
    {
        plxSPAABB* m_box = nullptr;
        float m_value = 0.0f;
    };
    static constexpr int c_axisCount = 2;

    /// A pool of `maxPairs` pairs and room for the ends of `maxEntities` boxes.
    static void Startup(int maxPairs, int maxEntities);
    static void Shutdown();
    /// Re-sorts both lists after the boxes moved; called at the start of the pair phase.
    static void Update();
    static void InsertSpaabbExtents(plxSPAABB* box);
    static void ReleaseSpaabbExtents(plxSPAABB* box);

    static int GetPairCount();
    static plxSPTestPairManager* GetPairManager() { return s_pairManager.get(); }

    /// x, then y; each with room for two ends per entity and the end marker.
    static std::unique_ptr<ExtentEntry[]> s_extentListArray[c_axisCount];
    static int s_extentCountArray[c_axisCount];
    static std::unique_ptr<plxSPTestPairManager> s_pairManager;

private:
    static void SortAxis(int axis);
    static void ReleasePairsWith(plxSPAABB* box);
};
