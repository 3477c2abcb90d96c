#pragma once

#include "ML_Vector3D.h"
#include "ZL_Light.h"

#include <cstdint>

/// A light as the scene tools describe it: a kind, a point of interest, a cone and a falloff.
class zlLightSoftImage : public zlLight
{
public:
    zlLightSoftImage() = default;

    int32_t GetSoftImageType() const { return m_softImageType; }
    bool IsActive() const { return m_isActive; }
    const mlVector3D& GetInterestPosition() const { return m_interestPosition; }
    float GetCone() const { return m_cone; }
    float GetSpread() const { return m_spread; }
    float GetStartFalloff() const { return m_startFalloff; }
    float GetEndFalloff() const { return m_endFalloff; }

    /// A record of another version than 1 is passed over whole, and the light keeps its defaults.
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;
    /// Moves the point of interest with the node.
    void TransformCoordinates(const mlTransform& transform) override;

private:
    int32_t m_softImageType = 0;
    bool m_isActive = true;
    mlVector3D m_interestPosition{0.0f, 0.0f, 0.0f};
    float m_cone = 0.0f;
    float m_spread = 0.0f;
    float m_startFalloff = 0.0f;
    float m_endFalloff = 0.0f;
};
