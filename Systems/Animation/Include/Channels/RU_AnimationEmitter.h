#pragma once

#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationEffect.h"

/// An effect channel on a particle emitter (zlxParticleEmitterBase) that also sets the release velocity to the
/// spline's weighted value, replacing the emitter's own. On an effect of another class only the effect's part
/// applies.
class ruAnimationEmitter : public ruAnimationEffect
{
public:
    ruAnimationEmitter() = default;
    ~ruAnimationEmitter() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    /// Turns the release velocities with the transform's rotation.
    void TransformCoordinates(const mlTransform& transform) override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// The effect's splines and the release velocity, the latter with the translation tolerance.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;

    /// "ruAnimationEmitter".
    static const nuxString& TypeName();

    ruAnimationSpline<mlVector3D>* GetReleaseVelocitySpline() const { return m_releaseVelocitySpline.get(); }
    void SetReleaseVelocitySpline(ruAnimationSpline<mlVector3D>* spline) { m_releaseVelocitySpline.reset(spline); }

private:
    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_releaseVelocitySpline;
};

using ruAnimationEmitterFactory = ruAnimationChannelFactoryTemplate<ruAnimationEmitter>;
