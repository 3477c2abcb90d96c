#pragma once

#include "NUX_MemoryAlignedBlock.h"
#include "PL_CollisionSceneDatabase.h"
#include "PL_CollisionSceneGrid.h"
#include "PL_HeightMapArea.h"
#include "PL_HeightMapCache.h"

#include <memory>

class qlSerialiser;
class zlSceneNode;

/// The walkable ground: flat areas over the x, y plane, indexed by the grid, with a flat default ground at
/// m_defaultHeight under every point where none lies (it pushes entities even in an empty scene, as games expect).
/// Answers where the ground is under a point, the overlap of resting models with it and rays. The first suitable
/// area of a cell's list wins, not the highest, unless it asks for higher ground.
///
/// Costs: a height query with a hint still over its area tests that one area; otherwise one cell list. The overlap
/// test makes one height query per query point of the model (1 for a sphere or cylinder, 4 for a box, every point of
/// a polytope), each hinted by the model's cache.
class plCollisionSceneHeightMapData : public plCollisionSceneDatabase
{
public:
    static constexpr float c_defaultGroundHeight = -300.0f;
    static constexpr uint32_t c_noAreaFlags = 0x4000000;

    explicit plCollisionSceneHeightMapData(plCollisionMaterial* material) : plCollisionSceneDatabase(material) {}
    ~plCollisionSceneHeightMapData() override = default;

    /// The height-map section of the scene file; reading replaces what the database held, and leaves it empty when
    /// the stream fails.
    void Serialise(qlSerialiser& serialiser);
    /// True when an area was found under the point; fills the result in every case (with the default ground when
    /// none was). A hint that is not one of this database's areas counts as none.
    bool GetHeightAboveGround(plHeightMapResult& result, const mlVector3D& point, plHeightMapHint hint) override;
    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end) override;
    /// The deepest of the model's query points below the ground (the default ground included); `cache`, this
    /// database's cache for the model, gives and keeps the hints, and may be null.
    void GetIntersection(plSceneIntersectionResult& result, const plCollisionModel& model,
                         plCollisionSceneCache* cache) override;
    plCollisionSceneCache* GetCache(const plCollisionModel* model) override;
    bool HasCacheData() override { return true; }
    bool HasRayTest() override { return true; }
    bool HasIntersectionTest() override { return true; }
    bool HasHeightTest() override { return true; }

    /// Debug marks of every area's ground normal, a new tree that the caller owns.
    zlSceneNode* CreateDisplayGroundNormals() const;

    void Free();
    float GetDefaultHeight() const { return m_defaultHeight; }
    /// Held negated: minus how far a point may lie below an area's ground and still stand on it.
    float GetSnapUpDistance() const { return m_snapUpDistance; }
    int32_t GetAreaCount() const { return m_areaCount; }
    const plHeightMapArea* GetAreas() const { return m_areas; }
    const plHeightMapSurface* GetSurfaces() const { return m_surfaces.get(); }
    const mlVector3D* GetNormals() const { return m_normals.get(); }
    const plCollisionSceneGrid& GetGrid() const { return m_grid; }

private:
    /// The area the hint points at, or null when it is none of this database's.
    plHeightMapArea* AreaOf(plHeightMapHint hint) const;
    void Take(plHeightMapResult& result, const plHeightMapArea& area, float height) const;
    /// The query points of a model: how many, and each.
    static int32_t QueryPointCount(const plCollisionModel& model);
    static mlVector3D QueryPoint(const plCollisionModel& model, int32_t index);

    float m_defaultHeight = c_defaultGroundHeight;
    float m_snapUpDistance = 0.0f;
    plCollisionSceneGrid m_grid;
    nuxMemoryAlignedBlock m_areaBlock;
    int32_t m_areaCount = 0;
    plHeightMapArea* m_areas = nullptr;  ///< the aligned start of m_areaBlock
    int32_t m_surfaceCount = 0;
    std::unique_ptr<plHeightMapSurface[]> m_surfaces;
    int32_t m_normalCount = 0;
    std::unique_ptr<mlVector3D[]> m_normals;
};
