/*
 * Holds a texture transform shader for the object's lifetime and copies the current placement into
 * the global texture matrix before rendering.
 */
#include "RU_AnimationMaterial_RenderBehaviour.h"

#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceBase.h"

namespace
{
constexpr char c_shaderName[] = "TextureTransform";
constexpr int c_uRow = 0;
constexpr int c_vRow = 1;
constexpr int c_translationRow = 3;
}  // namespace

ruAnimationMaterial_RenderBehaviour::ruAnimationMaterial_RenderBehaviour()
{
    if (zlRenderDeviceBase::s_instance != nullptr)
    {
        m_shader = zlRenderDeviceBase::s_instance->CreateShader(c_shaderName);
    }
}

ruAnimationMaterial_RenderBehaviour::~ruAnimationMaterial_RenderBehaviour()
{
    if (m_shader != nullptr && zlRenderDeviceBase::s_instance != nullptr)
    {
        zlRenderDeviceBase::s_instance->DeleteShader(m_shader);
    }
}

void ruAnimationMaterial_RenderBehaviour::PreRender()
{
    // Scales go on the diagonal and offsets, negated, on the translation row: an offset of 0.25 is
    // stored as -0.25. The other entries are not touched.
    g_textureTransform.row[c_uRow].x = m_scaleU;
    g_textureTransform.row[c_vRow].y = m_scaleV;
    g_textureTransform.row[c_translationRow].x = -m_offsetU;
    g_textureTransform.row[c_translationRow].y = -m_offsetV;
    g_transformStateSource_texture.MarkChanged();
}
