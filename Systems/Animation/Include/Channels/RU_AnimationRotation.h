#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector4D.h"
#include "RU_AnimationChannel.h"
#include "RU_AnimationSpline.h"
#include "RU_PackedQuaternion.h"

/// Turns a node: the spline's rotation, drawn towards the identity by the weight, is applied before the node's
/// rotation after the reset. The keys are a float spline of quaternions (w, x, y, z in the vector's x, y, z, w;
/// rest pose (-1, 0, 0, 0)) or, once reduced, a packed spline keyed in tenths of a second, which is preferred.
class ruAnimationRotation : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 4;
    static constexpr int c_oldestVersion = 1;
    /// Packed rotation splines count time in tenths of a second.
    static constexpr float c_packedTimeScale = 10.0f;

    ruAnimationRotation() = default;
    ~ruAnimationRotation() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    void PrefetchKeys(const InstanceData* instance) const override;
    void TransformCoordinates(const mlTransform& transform) override;
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// Reduces the float spline and packs it, keeping the packed form only within the rotation tolerance. Does
    /// nothing once packed. True when the rotation stays within the tolerance of the identity.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    int GetOldestSupportedVersion() const override { return c_oldestVersion; }
    /// Sets node flag 0x80 too.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationOrientation".
    static const nuxString& TypeName();

    ruAnimationSpline<mlVector4D>* GetSpline() const { return m_spline.get(); }
    void SetSpline(ruAnimationSpline<mlVector4D>* spline) { m_spline.reset(spline); }
    ruAnimationSpline<ruPackedQuaternion>* GetPackedSpline() const { return m_packedSpline.get(); }
    void SetPackedSpline(ruAnimationSpline<ruPackedQuaternion>* spline);

protected:
    /// The normalised, weighted rotation at `time`; false when the channel has no usable keys.
    bool GetRotation(InstanceData* instance, float time, float weight, mlQuaternion& rotation);

private:
    /// The packed spline when it can be evaluated: it has keys and is not a Scalar spline, whose packed form
    /// means nothing.
    ruAnimationSpline<ruPackedQuaternion>* UsablePackedSpline() const
    {
        return m_packedIsScalar || m_packedSpline == nullptr || m_packedSpline->GetKeyCount() <= 0
                   ? nullptr
                   : m_packedSpline.get();
    }

    std::unique_ptr<ruAnimationSpline<mlVector4D>> m_spline;
    std::unique_ptr<ruAnimationSpline<ruPackedQuaternion>> m_packedSpline;
    bool m_packedIsScalar = false;  ///< known when the packed spline is set, so that playback need not ask
};
