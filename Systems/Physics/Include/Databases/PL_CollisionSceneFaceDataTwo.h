#pragma once

#include "NUX_MemoryAlignedBlock.h"
#include "PL_CollisionFaceTwo.h"
#include "PL_CollisionSceneFaces.h"
#include "PL_CollisionSceneGrid.h"

/// The face database of scene files of version 110: triangles with their planes, indexed by the grid, every cell's
/// list sorted by the triangles' lowest z so that a query stops a list at the first triangle above the highest
/// point it can reach (rays their higher end, swept shapes their highest point plus their radius). Answers rays,
/// swept spheres (cylinder queries and sphere models) and moving box models; not the intersection query.
///
/// Costs: a ray visits the cells along its walk, a swept shape every cell of its bounding rectangle; a triangle in
/// several cells is tested once per swept query (a stamp) but once per cell by a ray. The box query gathers its
/// candidates in room for 250 on the stack and grows on the heap beyond.
class plCollisionSceneFaceDataTwo : public plCollisionSceneFaces
{
public:
    static constexpr int32_t c_sceneFileVersion = 110;

    /// Empty; sets the face thickness to 0.
    explicit plCollisionSceneFaceDataTwo(plCollisionMaterial* material);
    ~plCollisionSceneFaceDataTwo() override = default;

    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end) override;
    void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                      float radius) override;
    /// Spheres and boxes; other models find nothing. The cache is ignored.
    void GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                           plCollisionSceneCache* cache) override;
    bool HasIntersectionTest() override { return false; }
    zlSceneNode* CreateDisplay() override;
    zlSceneNode* CreateDisplayFaceNormals() override;
    void Serialise(qlSerialiser& serialiser) override;
    int32_t GetMemorySize() override;
    int32_t GetSceneFileVersion() const override { return c_sceneFileVersion; }

    void Free();
    int32_t GetFaceCount() const { return m_faceCount; }
    const plCollisionFaceTwo* GetFaces() const { return m_faces; }
    const plCollisionSceneGrid& GetGrid() const { return m_grid; }

    /// Raised by one at the start of every swept query of this layout.
    static uint32_t s_testStamp;

private:
    /// A sphere's first contact: the swept-sphere query from its centre at the start of the step to that at the end.
    void GetFirstCollisionSphere(plSceneIntersectionResult& result, const plCollisionModelPath& path);
    /// A box's first contact along its movement, then pushes out of what it still overlaps, up to ten. The box is
    /// taken as axis-aligned, and the result is overwritten whatever it held.
    void GetFirstCollisionBox(plSceneIntersectionResult& result, const plCollisionModelPath& path);
    /// Raises the stamp and calls visit(face) once for each face listed in the cells of the rectangle that a sphere
    /// of `radius` sweeps from `start` to `end`, each list up to its first face above the sphere's highest point.
    template <typename Visit>
    void ForEachFaceOfSweep(const mlVector3D& start, const mlVector3D& end, float radius, Visit&& visit);

    plCollisionSceneGrid m_grid;
    int32_t m_faceCount = 0;
    plCollisionFaceTwo* m_faces = nullptr;  ///< the aligned start of m_faceBlock
    nuxMemoryAlignedBlock m_faceBlock;
};
