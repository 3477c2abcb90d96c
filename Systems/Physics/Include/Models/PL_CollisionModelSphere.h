#pragma once

#include "PL_CollisionModel.h"

/// A sphere: the base model's centre and radius and nothing else.
class plCollisionModelSphere : public plCollisionModel
{
public:
    plCollisionModelSphere() = default;
    plCollisionModelSphere(const mlVector3D& centre, float radius);
    ~plCollisionModelSphere() override = default;

    void Initialise(const plCollisionModelInitialiseData& data) override;
    plCollisionModelType GetType() const override { return plCollisionModelType_Sphere; }
    plCollisionModel* CreateCopy() const override;
    /// Scales the radius only: the centre stays where it is, which stored scenes rely on.
    void CopySize(const plCollisionModel* source, float scale) override;
    int GetPointCount() const override { return 1; }
    /// The centre, whatever the index.
    const mlVector3D& GetPoint(int index) const override;
};
