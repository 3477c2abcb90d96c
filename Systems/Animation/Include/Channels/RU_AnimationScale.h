#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationSpline.h"

/// Scales a node: the node's uniform scale after the reset is multiplied by the spline's value, which the weight
/// draws towards 1.
class ruAnimationScale : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 1;

    ruAnimationScale() = default;
    ~ruAnimationScale() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    void PrefetchKeys(const InstanceData* instance) const override;
    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// True when the spline stays within the scale tolerance of 1.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    /// Sets node flag 0x100 too.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationScale".
    static const nuxString& TypeName();

    ruAnimationSpline<float>* GetSpline() const { return m_spline.get(); }
    void SetSpline(ruAnimationSpline<float>* spline) { m_spline.reset(spline); }

private:
    std::unique_ptr<ruAnimationSpline<float>> m_spline;
};
