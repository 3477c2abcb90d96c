/*
 * Adds an optional release velocity spline to the effect channel, for effects that are particle
 * emitters. Each method runs the ruAnimationEffect version first and then treats the velocity; for
 * an effect of another kind, applying and resetting end with the base class's work.
 */
#include "RU_AnimationEmitter.h"

#include "RU_ChannelSplines.h"
#include "RU_SplineTransform.h"
#include "ZLX_ParticleEmitterBase.h"

const nuxString& ruAnimationEmitter::TypeName()
{
    static const nuxString s_typeName("ruAnimationEmitter");
    return s_typeName;
}

float ruAnimationEmitter::GetLength() const
{
    return ruLongest(ruAnimationEffect::GetLength(), m_releaseVelocitySpline);
}

void ruAnimationEmitter::ApplyToNode(InstanceData* instance, float time, float weight)
{
    ruAnimationEffect::ApplyToNode(instance, time, weight);
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    // The index may point to an effect that is not an emitter; the cast then gives null and the
    // velocity is skipped.
    auto* emitter = FindEffects(*instance, effect, prototype) ? dynamic_cast<zlxParticleEmitterBase*>(effect) : nullptr;
    if (emitter != nullptr && ruHasKeys(m_releaseVelocitySpline))
    {
        auto& keys = static_cast<EffectInstanceData&>(*instance).m_keyIndices;
        // The velocity is set, not added to the current one as the position is, so the last
        // application in a round decides it.
        emitter->SetReleaseVelocity(ruEvaluate(*m_releaseVelocitySpline, keys[Spline_ReleaseVelocity], time, weight));
    }
}

void ruAnimationEmitter::ResetNode(InstanceData* instance)
{
    ruAnimationEffect::ResetNode(instance);
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    if (!FindEffects(*instance, effect, prototype) || !ruHasKeys(m_releaseVelocitySpline))
    {
        return;
    }
    auto* emitter = dynamic_cast<zlxParticleEmitterBase*>(effect);
    const auto* prototypeEmitter = dynamic_cast<const zlxParticleEmitterBase*>(prototype);
    // Both sides must be emitters, since the value is copied from the prototype's to the actor's.
    if (emitter != nullptr && prototypeEmitter != nullptr)
    {
        emitter->SetReleaseVelocity(prototypeEmitter->GetReleaseVelocity());
    }
}

void ruAnimationEmitter::TransformCoordinates(const mlTransform& transform)
{
    ruAnimationEffect::TransformCoordinates(transform);
    if (m_releaseVelocitySpline != nullptr)
    {
        // A velocity is a direction with a length and has no place, so it goes through the
        // rotation version and not the translation version used for positions.
        TransformRotationSpline(m_releaseVelocitySpline.get(), transform);
    }
}

void ruAnimationEmitter::CloneData(ruAnimationChannel* target) const
{
    ruAnimationEffect::CloneData(target);
    ruCloneSpline(m_releaseVelocitySpline, static_cast<ruAnimationEmitter*>(target)->m_releaseVelocitySpline);
}

bool ruAnimationEmitter::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    ruAnimationEffect::Reduce(parameters);
    ruReduceChannelSpline(m_releaseVelocitySpline, parameters.m_translationTolerance, parameters.m_reduceToLinear);
    return false;
}

void ruAnimationEmitter::SerialiseData(qlSerialiser& serialiser, int dataVersion)
{
    // The effect's fields come first in the record, and reading relies on the same order.
    ruAnimationEffect::SerialiseData(serialiser, dataVersion);
    ruSerialiseOptionalSpline(serialiser, "has release velocity spline: ", m_releaseVelocitySpline);
}
