#pragma once

#include "ML_Vector3D.h"
#include "RU_AnimationChannel.h"
#include "RU_AnimationSpline.h"

/// Moves a node: the spline's weighted value is added to the node's position after the reset to its base pose.
class ruAnimationTranslation : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 1;

    ruAnimationTranslation() = default;
    ~ruAnimationTranslation() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    void PrefetchKeys(const InstanceData* instance) const override;
    void TransformCoordinates(const mlTransform& transform) override;
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// True when the spline stays within the translation tolerance of zero.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    /// Sets node flag 0x40 too.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationTranslation".
    static const nuxString& TypeName();

    ruAnimationSpline<mlVector3D>* GetSpline() const { return m_spline.get(); }
    /// Takes ownership of `spline` (null for none) and deletes the one held.
    void SetSpline(ruAnimationSpline<mlVector3D>* spline) { m_spline.reset(spline); }

private:
    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_spline;
};
