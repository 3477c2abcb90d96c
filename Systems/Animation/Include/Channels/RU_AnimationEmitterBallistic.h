#pragma once

#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationEmitter.h"

/// An emitter channel on a ballistic particle emitter (zlxParticleEmitterBallistic) that also moves the release
/// velocity's spread and the particles' acceleration relative to the prototype's, weighted. A hidden ballistic
/// emitter stays drawn: hiding it stops it releasing particles instead.
class ruAnimationEmitterBallistic : public ruAnimationEmitter
{
public:
    ruAnimationEmitterBallistic() = default;
    ~ruAnimationEmitterBallistic() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    /// Turns the acceleration with the transform's rotation too.
    void TransformCoordinates(const mlTransform& transform) override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// The emitter's splines, then the spread and the acceleration with the translation tolerance.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;

    /// "ruAnimationEmitterBallistic".
    static const nuxString& TypeName();

    ruAnimationSpline<float>* GetReleaseVelocitySpreadSpline() const { return m_spreadSpline.get(); }
    void SetReleaseVelocitySpreadSpline(ruAnimationSpline<float>* spline) { m_spreadSpline.reset(spline); }
    ruAnimationSpline<mlVector3D>* GetAccelerationSpline() const { return m_accelerationSpline.get(); }
    void SetAccelerationSpline(ruAnimationSpline<mlVector3D>* spline) { m_accelerationSpline.reset(spline); }

private:
    /// Releases while shown, then shows the emitter: hidden means not releasing.
    static void HideByRelease(zlxEffectBase& emitter);

    std::unique_ptr<ruAnimationSpline<float>> m_spreadSpline;
    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_accelerationSpline;
};

using ruAnimationEmitterBallisticFactory = ruAnimationChannelFactoryTemplate<ruAnimationEmitterBallistic>;
