#pragma once

#include "PL_CollisionFace.h"
#include "PL_CollisionSceneDatabase.h"
#include "PL_SceneIntersectionResult.h"

#include <cstdint>

class qlSerialiser;
class zlSceneNode;

/// Base of the face database's layouts: the scene file's versions 107, 109 and 110 each store faces their own way.
/// A face database answers ray, cylinder, first-collision and intersection queries unless its layout says
/// otherwise; the cylinder query is the ray query with the face thickness raised by the radius.
class plCollisionSceneFaces : public plCollisionSceneDatabase
{
public:
    using plCollisionSceneDatabase::plCollisionSceneDatabase;

    /// Raises the face thickness by `radius` for one ray query from start to end, then moves the contact back by
    /// the radius along the normal: a swept sphere for the layouts whose faces have a thickness.
    void TestCylinder(plSceneIntersectionResult& result, const mlVector3D& start, const mlVector3D& end,
                      float radius) override;
    bool HasRayTest() override { return true; }
    bool HasCylinderTest() override { return true; }
    bool HasCollisionTest() override { return true; }
    bool HasIntersectionTest() override { return true; }

    /// Debug meshes of the faces and of their normals (the display of the collision scene), new trees that the
    /// caller owns; a layout without normals answers null for them.
    virtual zlSceneNode* CreateDisplay() = 0;
    virtual zlSceneNode* CreateDisplayFaceNormals() = 0;
    /// The face section of the scene file; reading replaces what the database held, and leaves it empty when the
    /// stream fails.
    virtual void Serialise(qlSerialiser& serialiser) = 0;
    /// Bytes used.
    virtual int32_t GetMemorySize() = 0;
    /// The scene file version whose face section this database writes.
    virtual int32_t GetSceneFileVersion() const = 0;

    /// Raised at the start of each swept-sphere and box query of the older layouts.
    static uint32_t s_testStamp;

protected:
    /// Runs rayQuery() with the face thickness raised by `radius`, restores the thickness, then moves a contact
    /// that the query reported back by the radius along its normal: a sphere swept over faces that have a thickness.
    template <typename RayQuery>
    static void TestThickenedRay(plSceneIntersectionResult& result, float radius, RayQuery&& rayQuery);
};

template <typename RayQuery>
void plCollisionSceneFaces::TestThickenedRay(plSceneIntersectionResult& result, float radius, RayQuery&& rayQuery)
{
    const float timeBefore = result.m_time;
    const float thickness = plCollisionFace::s_faceThickness;
    plCollisionFace::s_faceThickness = thickness + radius;
    rayQuery();
    plCollisionFace::s_faceThickness = thickness;
    if (result.m_time != timeBefore)
    {
        result.m_position -= result.m_normal * radius;
    }
}
