#pragma once

#include "PL_CollisionSceneDatabase.h"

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

    /// Raised at the start of each box query of the older layouts.
    static uint32_t s_testStamp;
};
