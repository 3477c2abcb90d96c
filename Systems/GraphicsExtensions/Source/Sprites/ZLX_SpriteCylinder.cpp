/*
 * Draws a quad that is fixed along an axis and turns about it to face the camera. Render finds the
 * sideways direction from the axis and the line of sight, then leaves the corners, texture
 * coordinates and colour to the sprite's RenderQuad.
 */
#include "ZLX_SpriteCylinder.h"

#include "ZLX_EffectFactory.h"
#include "ZLX_EffectRecords.h"

namespace
{
constexpr int c_cylinderVersion = 1;

const nuxString& zlxEffectSpriteCylinder_TypeName()
{
    static const nuxString name("SpriteCylinder");
    return name;
}

class zlxSpriteCylinderFactory : public zlxEffectFactory
{
public:
    zlxEffectBase* CreateInstance() override { return new zlxSpriteCylinder; }
    const nuxString& GetEffectName() override { return zlxEffectSpriteCylinder_TypeName(); }
};

zlxSpriteCylinderFactory zlxSpriteCylinderFactoryInstance;
}  // namespace

zlxSpriteCylinder::~zlxSpriteCylinder() = default;

void zlxSpriteCylinder::TransformCoordinates(const mlTransform& transform)
{
    zlxEffectBase::TransformCoordinates(transform);
    // The axis is a direction with a length, so it has to turn with the transform separately from
    // what the base class moves.
    m_axis = transform.TransformVector(m_axis);
}

const nuxString& zlxSpriteCylinder::GetEffectType() const
{
    return zlxEffectSpriteCylinder_TypeName();
}

void zlxSpriteCylinder::CloneData(zlxEffectBase& target) const
{
    zlxEffectBase::CloneData(target);
    if (auto* cylinder = dynamic_cast<zlxSpriteCylinder*>(&target))
    {
        CloneSpriteData(*cylinder);
        cylinder->m_axis = m_axis;
    }
}

bool zlxSpriteCylinder::SerialiseData(qlSerialiser& serialiser)
{
    // Base data, sprite data, version and axis follow one another in the record; reading and
    // writing share this order, and a failure stops before the later parts.
    if (!zlxEffectBase::SerialiseData(serialiser) || !SerialiseSpriteData(serialiser) ||
        !SerialiseVersion(serialiser, c_cylinderVersion))
    {
        return false;
    }
    zlxSerialiseEffectField(serialiser, "Axis: (", m_axis);
    return serialiser.Good();
}

void zlxSpriteCylinder::Render(const mlMatrix3x4& cameraMatrix)
{
    const mlVector3D across = mlVectorCross(m_axis, m_position - cameraMatrix.GetTranslation());
    const float length = across.Magnitude();
    if (length == 0.0f)
    {
        return;  // seen along its axis, or without one
    }
    // The width is twice the radius, and the axis is a half-edge, so the quad is twice as long as
    // m_axis.
    RenderQuad(cameraMatrix, across * (m_radius / length), m_axis);
}

zlBoundingVolume zlxSpriteCylinder::GetBoundingVolume() const
{
    // Reaches past the corners: with an axis of length 3 and a radius of 4 they lie 5 units out,
    // and the sphere's radius is about 6.4.
    return {m_position, mlSquareRoot(m_axis.MagnitudeSquared() + 2.0f * m_radius * m_radius)};
}
