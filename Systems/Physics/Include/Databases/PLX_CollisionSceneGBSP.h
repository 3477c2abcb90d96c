#pragma once

#include "PL_CollisionSceneDatabase.h"

class plxCollisionSceneGBSPIntersectionReaction;
class zlxGBSPTree;
struct zlxGBSPIntersection;

/// The polygons of a BSP tree node as a scene database: rays, swept spheres and the first contact of moving
/// models, each answered by the tree's swept-sphere query. Boxes and polytopes first sweep their bounding sphere,
/// then each of their points, and report the point whose contact lies nearest to where it started.
///
/// Any hit replaces the whole result, nearer or not than what an earlier database reported, and a contact that the
/// reaction refuses withdraws that earlier one too: games order their databases by registering them. A movement of
/// length 0 finds nothing. The tree and the reaction are not owned and must outlive the database; it keeps no
/// cache.
class plxCollisionSceneGBSP : public plCollisionSceneDatabase
{
public:
    /// The flags of every contact: the face type.
    static constexpr uint32_t c_contactFlags = 0x1000000;

    plxCollisionSceneGBSP(zlxGBSPTree& tree, plCollisionMaterial* material);
    ~plxCollisionSceneGBSP() override = default;

    /// The cylinder test of radius 0.
    void TestRay(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end) override;
    void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                      float radius) override;
    /// The cache is ignored.
    void GetFirstCollision(plSceneIntersectionResult& result, const plCollisionModelPath& path,
                           plCollisionSceneCache* cache) override;
    bool HasRayTest() override { return true; }
    bool HasCylinderTest() override { return true; }
    bool HasCollisionTest() override { return true; }

    /// Replaces the reaction without deleting the old one, and tells a new one through its Attach. Null removes it.
    void SetReaction(plxCollisionSceneGBSPIntersectionReaction* reaction);
    plxCollisionSceneGBSPIntersectionReaction* GetReaction() const { return m_reaction; }
    zlxGBSPTree& GetTree() const { return *m_tree; }

private:
    /// The tree's answer for a sphere of `radius` swept from start to end; a miss when start and end coincide, as
    /// the contact's place along the movement is then undefined.
    zlxGBSPIntersection FindIntersection(const mlVector3D& start, const mlVector3D& end, float radius) const;
    /// Fills every field of `result` from a hit of a sphere of `radius` swept from start to end.
    void SetResult(plSceneIntersectionResult& result, const zlxGBSPIntersection& intersection, const mlVector3D& start,
                   const mlVector3D& end, float radius) const;
    /// The first point of the model to reach the tree, once its bounding sphere does; false when none does.
    bool FindFirstPointContact(plSceneIntersectionResult& result, zlxGBSPIntersection& contact,
                               const plCollisionModel& startModel, const plCollisionModel& endModel) const;

    zlxGBSPTree* m_tree = nullptr;
    plxCollisionSceneGBSPIntersectionReaction* m_reaction = nullptr;
};
