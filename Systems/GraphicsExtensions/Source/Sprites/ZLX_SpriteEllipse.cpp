/*
 * Draws a quad stretched to suit an ellipsoid that is given by three axes and a scale along each.
 * Render builds the ellipsoid's matrix, finds two directions across the line of sight, and passes
 * both through the matrix to get the half-edges for RenderQuad.
 */
#include "ZLX_SpriteEllipse.h"

#include "ZLX_EffectFactory.h"
#include "ZLX_EffectRecords.h"

namespace
{
constexpr int c_ellipseVersion = 1;

const nuxString& zlxEffectSpriteEllipse_TypeName()
{
    static const nuxString name("SpriteEllipse");
    return name;
}

class zlxSpriteEllipseFactory : public zlxEffectFactory
{
public:
    zlxEffectBase* CreateInstance() override { return new zlxSpriteEllipse; }
    const nuxString& GetEffectName() override { return zlxEffectSpriteEllipse_TypeName(); }
};

zlxSpriteEllipseFactory zlxSpriteEllipseFactoryInstance;
}  // namespace

zlxSpriteEllipse::~zlxSpriteEllipse() = default;

const nuxString& zlxSpriteEllipse::GetEffectType() const
{
    return zlxEffectSpriteEllipse_TypeName();
}

void zlxSpriteEllipse::SetAxes(const mlVector3D& u, const mlVector3D& v, const mlVector3D& w)
{
    // The axes are stored as given. Each enters the matrix twice, so they should be unit length:
    // an axis of length 2 with a scale of 1 would stretch by 4.
    m_uAxis = u;
    m_vAxis = v;
    m_wAxis = w;
}

void zlxSpriteEllipse::CloneData(zlxEffectBase& target) const
{
    zlxEffectBase::CloneData(target);
    if (auto* ellipse = dynamic_cast<zlxSpriteEllipse*>(&target))
    {
        CloneSpriteData(*ellipse);
        ellipse->m_uAxis = m_uAxis;
        ellipse->m_vAxis = m_vAxis;
        ellipse->m_wAxis = m_wAxis;
        ellipse->m_scale = m_scale;
    }
}

bool zlxSpriteEllipse::SerialiseData(qlSerialiser& serialiser)
{
    if (!zlxEffectBase::SerialiseData(serialiser) || !SerialiseSpriteData(serialiser) ||
        !SerialiseVersion(serialiser, c_ellipseVersion))
    {
        return false;
    }
    zlxSerialiseEffectField(serialiser, "U Axis: (", m_uAxis);
    zlxSerialiseEffectField(serialiser, "V Axis: (", m_vAxis);
    zlxSerialiseEffectField(serialiser, "W Axis: (", m_wAxis);
    zlxSerialiseEffectField(serialiser, "Scale: (", m_scale);
    return serialiser.Good();
}

void zlxSpriteEllipse::Render(const mlMatrix3x4& cameraMatrix)
{
    // The ellipsoid's matrix, scale.x U U^T + scale.y V V^T + scale.z W W^T; it is symmetric, so its rows are its
    // columns.
    const auto row = [this](float uComponent, float vComponent, float wComponent) {
        return m_uAxis * (m_scale.x * uComponent) + m_vAxis * (m_scale.y * vComponent) +
               m_wAxis * (m_scale.z * wComponent);
    };
    // Each row takes the same coordinate from the three axes. With axes along x, y and z and a
    // scale of (1, 2, 3), the rows are (1, 0, 0), (0, 2, 0) and (0, 0, 3).
    const mlVector3D e0 = row(m_uAxis.x, m_vAxis.x, m_wAxis.x);
    const mlVector3D e1 = row(m_uAxis.y, m_vAxis.y, m_wAxis.y);
    const mlVector3D e2 = row(m_uAxis.z, m_vAxis.z, m_wAxis.z);

    const mlVector3D toSprite = m_position - cameraMatrix.GetTranslation();
    mlVector3D x = mlVectorCross(cameraMatrix.row[2], toSprite);
    // This also catches a camera placed exactly on the sprite, where toSprite is zero.
    if (x.MagnitudeSquared() == 0.0f)
    {
        return;  // seen along the camera's up axis: no side to draw across
    }
    x.Normalise();
    // x is at right angles to toSprite and neither is zero here, so this product has a length and
    // can be normalised.
    mlVector3D y = mlVectorCross(x, toSprite);
    y.Normalise();
    // The products are dot products, so each braced vector is the matrix applied to one direction:
    // with the scale (1, 2, 3) above, (0, 0, 1) becomes (0, 0, 3).
    RenderQuad(cameraMatrix, {e0 * y, e1 * y, e2 * y}, {e0 * x, e1 * x, e2 * x});
}

zlBoundingVolume zlxSpriteEllipse::GetBoundingVolume() const
{
    // Taken from the scale alone, so turning the axes leaves it unchanged: (1, 2, 2) gives 3.
    // m_radius plays no part here or in Render.
    return {m_position, m_scale.Magnitude()};
}
