#pragma once

#include "PL_CollisionModel.h"

/// A cylinder, for the height map's overlap test. Everywhere else (the narrow phase, the scene's other databases)
/// it counts as its bounding sphere, and the world copies of a path move that sphere only: the axis, disc radius
/// and half length are those of the source.
class plCollisionModelCylinder : public plCollisionModel
{
public:
    plCollisionModelCylinder() = default;
    /// The bounding radius becomes that of the sphere through the rims, sqrt(discRadius^2 + halfLength^2).
    plCollisionModelCylinder(const mlVector3D& centre, const mlVector3D& unitAxis, float discRadius, float halfLength);
    ~plCollisionModelCylinder() override = default;

    /// The centre and the bounding radius, as for a sphere.
    void Initialise(const plCollisionModelInitialiseData& data) override;
    plCollisionModelType GetType() const override { return plCollisionModelType_Cylinder; }
    plCollisionModel* CreateCopy() const override;
    /// Scales the disc radius, the half length and the bounding radius.
    void CopySize(const plCollisionModel* source, float scale) override;

    /// The point of the cylinder farthest along `direction` (the height map passes its downward direction).
    mlVector3D GetLowestPoint(const mlVector3D& direction) const;

    float GetDiscRadius() const { return m_discRadius; }
    float GetHalfLength() const { return m_halfLength; }
    const mlVector3D& GetAxis() const { return m_axis; }

private:
    float m_discRadius = 0.0f;
    float m_halfLength = 0.0f;
    mlVector3D m_axis{0.0f, 0.0f, 1.0f};
};
