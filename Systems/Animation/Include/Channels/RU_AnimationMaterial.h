#pragma once

#include "ML_Vector3D.h"
#include "RU_AnimationChannel.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationSpline.h"

class ruAnimationMaterial_RenderBehaviour;
class zlMeshVertexBlend;
class zlSceneNode;

/// Animates how a mesh looks: the diffuse colour and the transparency of its first element's material, weighted,
/// and its texture placement, unweighted: through the mesh itself when it is a vertex blend, otherwise through a
/// render behaviour (ruAnimationMaterial_RenderBehaviour) that the channel attaches to the node and adds to its
/// elements' shader blocks. Every spline is optional. The reset puts nothing back: the values stay until the next
/// application, and a weight below 1 darkens the colour, which games rely on.
class ruAnimationMaterial : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 3;
    static constexpr int c_oldestVersion = 1;

    /// The actor's texture process, made on the first application that moves the texture.
    class MaterialInstanceData : public InstanceData
    {
    public:
        enum Spline
        {
            Spline_Color,
            Spline_Transparency,
            Spline_OffsetU,
            Spline_OffsetV,
            Spline_ScaleU,
            Spline_ScaleV,
            Spline_Count,
        };

        ruAnimationMaterial_RenderBehaviour* m_renderBehaviour = nullptr;  ///< owned by the node once attached
        zlMeshVertexBlend* m_vertexBlend = nullptr;                        ///< the node, when it is a vertex blend
        int32_t m_keyIndices[Spline_Count] = {};
    };

    ruAnimationMaterial() = default;
    ~ruAnimationMaterial() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    int GetOldestSupportedVersion() const override { return c_oldestVersion; }
    /// A MaterialInstanceData.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationMaterial".
    static const nuxString& TypeName();

    // The splines, null when absent; each setter takes ownership and deletes the one held.
    ruAnimationSpline<mlVector3D>* GetColorSpline() const { return m_colorSpline.get(); }
    void SetColorSpline(ruAnimationSpline<mlVector3D>* spline) { m_colorSpline.reset(spline); }
    ruAnimationSpline<float>* GetTransparencySpline() const { return m_transparencySpline.get(); }
    void SetTransparencySpline(ruAnimationSpline<float>* spline) { m_transparencySpline.reset(spline); }
    ruAnimationSpline<float>* GetTextureOffsetUSpline() const { return m_offsetUSpline.get(); }
    void SetTextureOffsetUSpline(ruAnimationSpline<float>* spline) { m_offsetUSpline.reset(spline); }
    ruAnimationSpline<float>* GetTextureOffsetVSpline() const { return m_offsetVSpline.get(); }
    void SetTextureOffsetVSpline(ruAnimationSpline<float>* spline) { m_offsetVSpline.reset(spline); }
    ruAnimationSpline<float>* GetTextureScaleUSpline() const { return m_scaleUSpline.get(); }
    void SetTextureScaleUSpline(ruAnimationSpline<float>* spline) { m_scaleUSpline.reset(spline); }
    ruAnimationSpline<float>* GetTextureScaleVSpline() const { return m_scaleVSpline.get(); }
    void SetTextureScaleVSpline(ruAnimationSpline<float>* spline) { m_scaleVSpline.reset(spline); }

private:
    void ApplyColor(MaterialInstanceData& instance, float time, float weight);
    void ApplyTexture(MaterialInstanceData& instance, float time);
    /// Finds or makes what moves the node's texture.
    static void SetupTextureProcess(MaterialInstanceData& instance);
    /// Puts the behaviour's shader at the head of each element's shader block.
    static void AddShaderToElements(zlSceneNode* node, const ruAnimationMaterial_RenderBehaviour& behaviour);

    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_colorSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_transparencySpline;
    std::unique_ptr<ruAnimationSpline<float>> m_offsetUSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_offsetVSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_scaleUSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_scaleVSpline;
};

using ruAnimationMaterialFactory = ruAnimationChannelFactoryTemplate<ruAnimationMaterial>;
