#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationSpline.h"

/// Drives the shape value of a vertex-tween mesh (zlMeshVertexTween): the spline's value, unweighted, chooses
/// the key pair that the mesh mixes. The reset sets the value back to 0.
class ruAnimationShape2 : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 1;

    ruAnimationShape2() = default;
    ~ruAnimationShape2() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    /// A vertex-tween mesh.
    bool VerifyNode(ruAnimationActorNodeData* nodeData) const override;
    void CloneData(ruAnimationChannel* target) const override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    /// Sets node flag 0x200 too.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationShape2".
    static const nuxString& TypeName();

    ruAnimationSpline<float>* GetShapeSpline() const { return m_spline.get(); }
    void SetShapeSpline(ruAnimationSpline<float>* spline) { m_spline.reset(spline); }

private:
    std::unique_ptr<ruAnimationSpline<float>> m_spline;
};

using ruAnimationShape2Factory = ruAnimationChannelFactoryTemplate<ruAnimationShape2>;
