/*
 * Adds optional splines for release velocity spread and acceleration to the emitter channel, for
 * ballistic emitters. Both are blended as weighted differences from the prototype, on top of what
 * the emitter holds, so ResetNode has to come before each round. Applying and resetting both end
 * by turning the hidden flag, which the base classes set, into a release switch.
 */
#include "RU_AnimationEmitterBallistic.h"

#include "RU_ChannelSplines.h"
#include "RU_SplineTransform.h"
#include "ZLX_ParticleEmitterBallistic.h"

const nuxString& ruAnimationEmitterBallistic::TypeName()
{
    static const nuxString s_typeName("ruAnimationEmitterBallistic");
    return s_typeName;
}

float ruAnimationEmitterBallistic::GetLength() const
{
    return ruLongest(ruLongest(ruAnimationEmitter::GetLength(), m_spreadSpline), m_accelerationSpline);
}

// Turns a hidden emitter into a shown one that releases nothing. The flag is read before it is
// cleared, and it is used up by this: a second call with no SetHidden between would switch the
// release on again. The argument must be a particle emitter, as the cast does not check.
void ruAnimationEmitterBallistic::HideByRelease(zlxEffectBase& emitter)
{
    static_cast<zlxParticleEmitterBase&>(emitter).EnableRelease(!emitter.IsHidden());
    emitter.SetHidden(false);
}

void ruAnimationEmitterBallistic::ApplyToNode(InstanceData* instance, float time, float weight)
{
    ruAnimationEmitter::ApplyToNode(instance, time, weight);
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    if (!FindEffects(*instance, effect, prototype))
    {
        return;
    }
    auto* emitter = dynamic_cast<zlxParticleEmitterBallistic*>(effect);
    const auto* prototypeEmitter = dynamic_cast<const zlxParticleEmitterBallistic*>(prototype);
    // For another kind of effect the base classes' work stands, including a hidden flag that stays
    // set.
    if (emitter == nullptr || prototypeEmitter == nullptr)
    {
        return;
    }
    auto& keys = static_cast<EffectInstanceData&>(*instance).m_keyIndices;
    if (ruHasKeys(m_spreadSpline))
    {
        const float spread = ruEvaluate(*m_spreadSpline, keys[Spline_ReleaseVelocitySpread], time);
        // Only the difference from the prototype is weighted: a spline value of 3, a prototype
        // spread of 1 and a weight of 0.5 add 1, so a current spread of 1 becomes 2.
        emitter->SetReleaseVelocitySpread((spread - prototypeEmitter->GetReleaseVelocitySpread()) * weight +
                                          emitter->GetReleaseVelocitySpread());
    }
    if (ruHasKeys(m_accelerationSpline))
    {
        const mlVector3D acceleration = ruEvaluate(*m_accelerationSpline, keys[Spline_Acceleration], time);
        emitter->SetAcceleration(emitter->GetAcceleration() +
                                 (acceleration - prototypeEmitter->GetAcceleration()) * weight);
    }
    // This comes last because ruAnimationEffect::ApplyToNode, reached through the base call, sets
    // the hidden flag from the visibility sum.
    HideByRelease(*emitter);
}

void ruAnimationEmitterBallistic::ResetNode(InstanceData* instance)
{
    ruAnimationEmitter::ResetNode(instance);
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    if (!FindEffects(*instance, effect, prototype))
    {
        return;
    }
    auto* emitter = dynamic_cast<zlxParticleEmitterBallistic*>(effect);
    const auto* prototypeEmitter = dynamic_cast<const zlxParticleEmitterBallistic*>(prototype);
    if (emitter == nullptr || prototypeEmitter == nullptr)
    {
        return;
    }
    if (ruHasKeys(m_spreadSpline))
    {
        emitter->SetReleaseVelocitySpread(prototypeEmitter->GetReleaseVelocitySpread());
    }
    if (ruHasKeys(m_accelerationSpline))
    {
        emitter->SetAcceleration(prototypeEmitter->GetAcceleration());
    }
    // The base reset may have copied the prototype's hidden flag, so it is converted here as well:
    // a hidden prototype leaves the emitter shown with its release off.
    HideByRelease(*emitter);
}

void ruAnimationEmitterBallistic::TransformCoordinates(const mlTransform& transform)
{
    ruAnimationEmitter::TransformCoordinates(transform);
    // Acceleration has a direction and must turn with the coordinates; the spread is a single
    // number and stays.
    if (m_accelerationSpline != nullptr)
    {
        TransformRotationSpline(m_accelerationSpline.get(), transform);
    }
}

void ruAnimationEmitterBallistic::CloneData(ruAnimationChannel* target) const
{
    ruAnimationEmitter::CloneData(target);
    auto* copy = static_cast<ruAnimationEmitterBallistic*>(target);
    ruCloneSpline(m_spreadSpline, copy->m_spreadSpline);
    ruCloneSpline(m_accelerationSpline, copy->m_accelerationSpline);
}

bool ruAnimationEmitterBallistic::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    ruAnimationEmitter::Reduce(parameters);
    // Spread and acceleration share the translation tolerance with the release velocity.
    ruReduceChannelSpline(m_spreadSpline, parameters.m_translationTolerance, parameters.m_reduceToLinear);
    ruReduceChannelSpline(m_accelerationSpline, parameters.m_translationTolerance, parameters.m_reduceToLinear);
    return false;
}

void ruAnimationEmitterBallistic::SerialiseData(qlSerialiser& serialiser, int dataVersion)
{
    // The order is effect, emitter, then these two splines, for reading and writing alike; moving
    // a line changes the record's layout.
    ruAnimationEmitter::SerialiseData(serialiser, dataVersion);
    ruSerialiseOptionalSpline(serialiser, "has release velocity spread spline: ", m_spreadSpline);
    ruSerialiseOptionalSpline(serialiser, "has particle acceleration spline: ", m_accelerationSpline);
}
