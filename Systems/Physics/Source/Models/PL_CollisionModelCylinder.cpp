/*
 * Models a cylinder by centre, unit axis, disc radius and half length, and keeps a bounding sphere
 * radius beside them for tests that treat any model as a sphere.
 */
#include "PL_CollisionModelCylinder.h"

plCollisionModelCylinder::plCollisionModelCylinder(const mlVector3D& centre, const mlVector3D& unitAxis,
                                                   float discRadius, float halfLength)
    : m_discRadius(discRadius), m_halfLength(halfLength), m_axis(unitAxis)
{
    m_centre = centre;
    // The rim is the farthest point from the centre: disc radius 3 and half length 4 give 5.
    m_radius = mlSquareRoot(discRadius * discRadius + halfLength * halfLength);
}

void plCollisionModelCylinder::Initialise(const plCollisionModelInitialiseData& data)
{
    SetCenter(data.m_centre);
    SetRadius(data.m_radius);
}

plCollisionModel* plCollisionModelCylinder::CreateCopy() const
{
    return new plCollisionModelCylinder(*this);
}

void plCollisionModelCylinder::CopySize(const plCollisionModel* source, float scale)
{
    SetRadius(scale * source->GetRadius());
    // The cast is valid only for a cylinder; from another type only the bounding radius is taken.
    if (source->GetType() == plCollisionModelType_Cylinder)
    {
        const auto& cylinder = static_cast<const plCollisionModelCylinder&>(*source);
        m_discRadius = scale * cylinder.m_discRadius;
        m_halfLength = scale * cylinder.m_halfLength;
        m_axis = cylinder.m_axis;
    }
}

mlVector3D plCollisionModelCylinder::GetLowestPoint(const mlVector3D& direction) const
{
    mlVector3D point = m_centre;
    const mlVector3D alongAxis = m_axis * m_halfLength;
    if (m_axis * direction < 0.0f)
    {
        point -= alongAxis;
    }
    else
    {
        point += alongAxis;
    }
    // For a unit axis this is the part of direction across the axis, reversed; the sign test below
    // turns it back, so the result is the point farthest along direction.
    mlVector3D rim = mlVectorCross(m_axis, mlVectorCross(m_axis, direction));
    rim.NormaliseSafe();
    rim *= m_discRadius;
    if (rim * direction < 0.0f)
    {
        point -= rim;
    }
    else
    {
        point += rim;
    }
    return point;
}
