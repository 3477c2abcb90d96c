#pragma once

#include "ZL_Color.h"
#include "ZL_SceneNode.h"

/// A light placed in the scene, for the game to read; the scene's own lighting is its environment's.
class zlLight : public zlSceneNode
{
public:
    zlLight() = default;

    const zlColor& GetColor() const { return m_color; }
    void SetColor(const zlColor& color) { m_color = color; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;

private:
    float m_intensity = 1.0f;
    zlColor m_color = zlColorWhite;
};
