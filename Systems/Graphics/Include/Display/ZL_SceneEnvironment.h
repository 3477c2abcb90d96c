#pragma once

#include "ML_Vector3D.h"
#include "ZL_Color.h"

#include <cstdint>

/// The scene's one directional light and its ambient light.
class zlSceneLighting
{
public:
    void GetLightState(mlVector3D& direction, zlColor& color, float& ambient, float& diffuse) const;
    void SetLightState(const mlVector3D& direction, const zlColor& color, float ambient, float diffuse);

private:
    zlColor m_color = zlColorWhite;
    mlVector3D m_direction{0.0f, 0.0f, -1.0f};
    float m_ambientFactor = 0.5f;
    float m_diffuseFactor = 0.5f;
};

/// The scene's fog, as scene files carry it. The passes around each display list read none of it.
class zlSceneFog
{
public:
    void BeginFogPass(int displayList);
    void EndFogPass(int displayList);

    uint32_t m_type = 0;
    zlColor m_color = zlColorGrey;
    float m_nearDistance = 0.1f;
    float m_farDistance = 1000.0f;
    uint32_t m_reserved[8] = {};
};

/// The lighting and fog a scene is drawn with. Owned by its scene.
class zlSceneEnvironment
{
public:
    zlSceneEnvironment() = default;
    zlSceneEnvironment(const zlSceneEnvironment&) = delete;
    zlSceneEnvironment& operator=(const zlSceneEnvironment&) = delete;
    virtual ~zlSceneEnvironment() = default;

    /// Gives the device the ambient colour and factors and the directional light as light 0, switched on.
    virtual void ApplyRenderState();

    zlSceneLighting* GetLighting() { return &m_lighting; }
    const zlSceneLighting* GetLighting() const { return &m_lighting; }
    zlSceneFog* GetFog() { return &m_fog; }
    const zlSceneFog* GetFog() const { return &m_fog; }

private:
    zlSceneLighting m_lighting;
    zlSceneFog m_fog;
};
