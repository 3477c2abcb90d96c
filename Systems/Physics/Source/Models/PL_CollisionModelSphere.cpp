/*
 * Models a sphere by the centre and radius alone, so a copy needs nothing else.
 */
#include "PL_CollisionModelSphere.h"

plCollisionModelSphere::plCollisionModelSphere(const mlVector3D& centre, float radius)
{
    m_centre = centre;
    m_radius = radius;
}

void plCollisionModelSphere::Initialise(const plCollisionModelInitialiseData& data)
{
    SetCenter(data.m_centre);
    SetRadius(data.m_radius);
}

plCollisionModel* plCollisionModelSphere::CreateCopy() const
{
    return new plCollisionModelSphere(m_centre, m_radius);
}

void plCollisionModelSphere::CopySize(const plCollisionModel* source, float scale)
{
    SetRadius(scale * source->GetRadius());
}

// A sphere has one point, its centre, whatever the index; the reference follows later moves of the
// model.
const mlVector3D& plCollisionModelSphere::GetPoint(int) const
{
    return m_centre;
}
