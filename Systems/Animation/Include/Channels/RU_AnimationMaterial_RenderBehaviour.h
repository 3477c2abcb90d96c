#pragma once

#include "ZL_SceneNodeBehaviour.h"

class zlShader;

/// Moves and scales a mesh's texture while the mesh is drawn: before drawing it writes its placement into the
/// device's shared texture transform, which the device shader "TextureTransform" (made here, one per behaviour)
/// makes the mesh's texture read. Made by the material channel on the first application that needs it, then owned
/// by the node.
class ruAnimationMaterial_RenderBehaviour : public zlSceneNodeRenderBehaviour
{
public:
    /// Offsets 0, scales 1; the shader comes from the render device, none without one.
    ruAnimationMaterial_RenderBehaviour();
    /// Gives the shader back to the device that made it.
    ~ruAnimationMaterial_RenderBehaviour() override;
    ruAnimationMaterial_RenderBehaviour(const ruAnimationMaterial_RenderBehaviour&) = delete;
    ruAnimationMaterial_RenderBehaviour& operator=(const ruAnimationMaterial_RenderBehaviour&) = delete;

    /// Texture coordinates become (u x scale U - offset U, v x scale V - offset V).
    void PreRender() override;
    void PostRender() override {}

    void SetPlacement(float offsetU, float offsetV, float scaleU, float scaleV)
    {
        m_offsetU = offsetU;
        m_offsetV = offsetV;
        m_scaleU = scaleU;
        m_scaleV = scaleV;
    }
    float GetOffsetU() const { return m_offsetU; }
    float GetOffsetV() const { return m_offsetV; }
    float GetScaleU() const { return m_scaleU; }
    float GetScaleV() const { return m_scaleV; }
    zlShader* GetShader() const { return m_shader; }

private:
    float m_offsetU = 0.0f;
    float m_offsetV = 0.0f;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    zlShader* m_shader = nullptr;
};
