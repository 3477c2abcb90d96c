#pragma once

#include "ZLX_Sprite.h"

/// A sprite drawn as the outline of an ellipsoid seen from the camera: the ellipsoid has the axes U, V and W, each
/// weighted by its component of the scale. The axes are not turned by TransformCoordinates. Seen straight along
/// the camera's up axis it draws nothing.
class zlxSpriteEllipse : public zlxSprite
{
public:
    zlxSpriteEllipse() = default;
    ~zlxSpriteEllipse() override;

    const nuxString& GetEffectType() const override;
    void CloneData(zlxEffectBase& target) const override;
    bool SerialiseData(qlSerialiser& serialiser) override;
    void Render(const mlMatrix3x4& cameraMatrix) override;
    /// A sphere about the position of radius |scale|.
    zlBoundingVolume GetBoundingVolume() const override;

    void SetAxes(const mlVector3D& u, const mlVector3D& v, const mlVector3D& w);
    const mlVector3D& GetUAxis() const { return m_uAxis; }
    const mlVector3D& GetVAxis() const { return m_vAxis; }
    const mlVector3D& GetWAxis() const { return m_wAxis; }
    void SetScale(const mlVector3D& scale) { m_scale = scale; }
    const mlVector3D& GetScale() const { return m_scale; }

private:
    mlVector3D m_uAxis;
    mlVector3D m_vAxis;
    mlVector3D m_wAxis;
    mlVector3D m_scale;
};
