#pragma once

#include "PL_CollisionSceneDatabase.h"
#include "PL_CollisionSceneGrid.h"
#include "PL_Edge.h"

#include <memory>

class qlSerialiser;

/// The scene's hard edges, against which resting models are tested for overlap; registered by the collision scene
/// with the material "sceneEdge". Empty until a scene file is read. The last edge that reports wins, even over a
/// deeper overlap (stored scenes are tuned to it).
class plCollisionSceneEdgeData : public plCollisionSceneDatabase
{
public:
    explicit plCollisionSceneEdgeData(plCollisionMaterial* material) : plCollisionSceneDatabase(material) {}
    ~plCollisionSceneEdgeData() override = default;

    /// The edge section of the scene file; reading replaces what the database held, and leaves it empty when the
    /// stream fails.
    void Serialise(qlSerialiser& serialiser);
    /// Every edge near the model's bounding sphere; the cache is ignored.
    void GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                         plCollisionSceneCache* cache) override;
    bool HasIntersectionTest() override { return true; }

    void Free();
    int32_t GetEdgeCount() const { return m_edgeCount; }
    const plEdge* GetEdges() const { return m_edges.get(); }
    const plCollisionSceneGrid& GetGrid() const { return m_grid; }

private:
    /// Lists met in one test, so that cells sharing a list walk it once; after this many, lists are walked again.
    static constexpr int c_maxVisitedLists = 100;

    plCollisionSceneGrid m_grid;
    int32_t m_edgeCount = 0;
    std::unique_ptr<plEdge[]> m_edges;

    static int32_t s_visitedLists[c_maxVisitedLists];
};
