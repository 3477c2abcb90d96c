/*
 * Keeps a scene's single directional light and passes it to the render device. Render and Cull
 * call ApplyRenderState before they draw or traverse, and again when an outer display resumes, so
 * it has to set its whole state each time.
 */
#include "ZL_SceneEnvironment.h"

#include "ZL_DeviceLight.h"
#include "ZL_RenderDeviceBase.h"

void zlSceneLighting::GetLightState(mlVector3D& direction, zlColor& color, float& ambient, float& diffuse) const
{
    direction = m_direction;
    color = m_color;
    ambient = m_ambientFactor;
    diffuse = m_diffuseFactor;
}

void zlSceneLighting::SetLightState(const mlVector3D& direction, const zlColor& color, float ambient, float diffuse)
{
    m_direction = direction;
    m_color = color;
    m_ambientFactor = ambient;
    m_diffuseFactor = diffuse;
}

// Both fog passes are empty here; Render calls them around each list it draws.
void zlSceneFog::BeginFogPass(int) {}

void zlSceneFog::EndFogPass(int) {}

void zlSceneEnvironment::ApplyRenderState()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device == nullptr)
    {
        return;
    }
    zlDeviceLight light;
    float ambient = 0.0f;
    float diffuse = 0.0f;
    m_lighting.GetLightState(light.direction, light.color, ambient, diffuse);
    light.type = zlDeviceLight_Directional;

    // The light's colour also serves as the ambient colour, and the two factors set their
    // strengths separately.
    device->SetRenderState(zlRenderState_AmbientColor, static_cast<int>(zlColorPack(light.color)));
    device->SetRenderValue(zlRenderValue_AmbientFactor, ambient);
    device->SetRenderValue(zlRenderValue_DiffuseFactor, diffuse);
    device->SetLight(0, light);
    device->SetLightEnabled(0, true);
}
