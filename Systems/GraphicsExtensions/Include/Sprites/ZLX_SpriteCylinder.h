#pragma once

#include "ZLX_Sprite.h"

/// A sprite stretched along an axis that turns only about that axis to face the camera: the quad is twice the
/// axis long and twice the radius wide. Seen along its axis, or with a zero axis, it draws nothing.
class zlxSpriteCylinder : public zlxSprite
{
public:
    zlxSpriteCylinder() = default;
    ~zlxSpriteCylinder() override;

    /// Also turns the axis.
    void TransformCoordinates(const mlTransform& transform) override;
    const nuxString& GetEffectType() const override;
    void CloneData(zlxEffectBase& target) const override;
    bool SerialiseData(qlSerialiser& serialiser) override;
    void Render(const mlMatrix3x4& cameraMatrix) override;
    zlBoundingVolume GetBoundingVolume() const override;

    /// Half the quad's length, in the group's space.
    void SetAxis(const mlVector3D& axis) { m_axis = axis; }
    const mlVector3D& GetAxis() const { return m_axis; }

private:
    mlVector3D m_axis;
};
