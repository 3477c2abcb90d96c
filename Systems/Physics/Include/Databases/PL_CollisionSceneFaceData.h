#pragma once

#include "PL_CollisionFace.h"
#include "PL_CollisionSceneFaces.h"
#include "PL_CollisionSceneGrid.h"

#include <memory>

/// The face database of scene files of version 107, and the empty one that the collision scene registers before
/// any file is read: faces as planes (plCollisionFace) with a thickness, indexed by the grid with lists sorted by
/// lowest z. Rays, swept spheres (as rays against faces thickened by the radius), moving boxes (as the rays of
/// their eight corners) and moving polytopes (as the rays of their points) are tested; the intersection query
/// finds nothing.
///
/// Costs: a ray visits the cells along its walk, testing a face once per cell; a swept sphere or box the cells of
/// its path's rectangle widened by its reach, testing a face once per query (a stamp).
class plCollisionSceneFaceData : public plCollisionSceneFaces
{
public:
    static constexpr int32_t c_sceneFileVersion = 107;

    /// Empty; sets the face thickness to 0.
    explicit plCollisionSceneFaceData(plCollisionMaterial* material);
    ~plCollisionSceneFaceData() override = default;

    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end) override;
    /// The ray from start to end against the faces thickened by `radius`, as the base's, over every cell within
    /// the thickness and the radius of the ray: a steep face thickened leans out over cells that it is not listed in.
    void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                      float radius) override;
    void GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                           plCollisionSceneCache* cache) override;
    zlSceneNode* CreateDisplay() override;
    zlSceneNode* CreateDisplayFaceNormals() override;
    void Serialise(qlSerialiser& serialiser) override;
    int32_t GetMemorySize() override;
    /// Without faces the section is that of version 110, the current one.
    int32_t GetSceneFileVersion() const override;

    /// The box model's eight corner rays, through the cells within its radius and the thickness of its movement's
    /// line.
    void TestBox(plSceneIntersectionResult& result, const plCollisionModelPath& path);

    void Free();
    int32_t GetFaceCount() const { return m_faceCount; }
    const plCollisionFace* GetFaces() const { return m_faces.get(); }
    const plCollisionSceneGrid& GetGrid() const { return m_grid; }

private:
    static constexpr int c_boxCorners = 8;

    plCollisionSceneGrid m_grid;
    int32_t m_faceCount = 0;
    std::unique_ptr<plCollisionFace[]> m_faces;

    /// The movement of each corner of the box under test, filled once per query.
    static mlVector3D s_boxLineDirWorld[c_boxCorners];
};
