/*
 * Animates the position, radius, colour and visibility of one effect in a node's effect group,
 * chosen by index, with an optional spline for each. ApplyToNode changes what the effect holds
 * already, using the prototype's effect as the reference, so several applications blend. ResetNode
 * has to restore the prototype's values before each new round, or the changes pile up.
 */
#include "RU_AnimationEffect.h"

#include "RU_ChannelSplines.h"
#include "RU_SplineTransform.h"
#include "ZLX_EffectBase.h"

#include <algorithm>

namespace
{
constexpr float c_shownAbove = 0.5f;

/// The visibility of an effect as the sum counts it.
float VisibilityOf(const zlxEffectBase& effect)
{
    return effect.IsHidden() ? 0.0f : 1.0f;
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

const nuxString& ruAnimationEffect::TypeName()
{
    static const nuxString s_typeName("ruAnimationEffect");
    return s_typeName;
}

// The index belongs to the channel and the count to the bound node, so the two need not agree. The
// pointers may be used only when this returns true.
bool ruAnimationEffect::FindEffects(const InstanceData& instance, zlxEffectBase*& effect,
                                    const zlxEffectBase*& prototype) const
{
    if (m_effectIndex < 0 || m_effectIndex >= instance.m_effectCount)
    {
        return false;
    }
    effect = instance.m_effects[static_cast<size_t>(m_effectIndex)];
    prototype = instance.m_prototypeEffects[static_cast<size_t>(m_effectIndex)];
    return effect != nullptr && prototype != nullptr;
}

ruAnimationChannel::InstanceData* ruAnimationEffect::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                     InstanceData* instance)
{
    // The base class would make a plain InstanceData, which has no room for the key indices and
    // the visibility sum, so the larger type is made here. An instance passed in must already be
    // of that type.
    auto* effectInstance = static_cast<EffectInstanceData*>(
        ruAnimationChannel::GetInstanceData(nodeData, instance != nullptr ? instance : new EffectInstanceData));
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    // This must follow the base call, which lists the effects that FindEffects reads.
    effectInstance->m_visibilitySum = FindEffects(*effectInstance, effect, prototype) ? VisibilityOf(*prototype) : 0.0f;
    return effectInstance;
}

float ruAnimationEffect::GetLength() const
{
    float length = 0.0f;
    length = ruLongest(length, m_positionSpline);
    length = ruLongest(length, m_radiusSpline);
    length = ruLongest(length, m_colorSpline);
    return ruLongest(length, m_visibilitySpline);
}

void ruAnimationEffect::ApplyToNode(InstanceData* instance, float time, float weight)
{
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    if (!FindEffects(*instance, effect, prototype))
    {
        return;
    }
    auto& data = static_cast<EffectInstanceData&>(*instance);
    // Each spline has its own slot here, so evaluating one does not disturb another's key index.
    int32_t* keys = data.m_keyIndices;
    if (ruHasKeys(m_positionSpline))
    {
        effect->SetPosition(effect->GetPosition() + ruEvaluate(*m_positionSpline, keys[Spline_Position], time, weight));
    }
    if (ruHasKeys(m_radiusSpline))
    {
        float scale = ruEvaluate(*m_radiusSpline, keys[Spline_Radius], time);
        // The radius spline is a factor, so the weight pulls it towards 1, not 0: a factor of 1.5
        // at weight 0.5 gives 1.25, and at weight 0 the radius stays.
        if (weight != 1.0f)
        {
            scale = (scale - 1.0f) * weight + 1.0f;
        }
        effect->SetRadius(effect->GetRadius() * scale);
    }
    if (ruHasKeys(m_colorSpline))
    {
        // The spline's colour relative to the prototype's, added to what the effect shows now.
        const mlVector3D color = ruEvaluate(*m_colorSpline, keys[Spline_Color], time);
        // With the spline at 0.8, the prototype at 0.5 and the effect at 0.6, a component becomes
        // 0.9; sums outside 0 to 1 are clamped.
        const zlColor& base = prototype->GetColor();
        const zlColor& current = effect->GetColor();
        effect->SetColor(zlColor(1.0f, Clamp01(color.x - base.r + current.r), Clamp01(color.y - base.g + current.g),
                                 Clamp01(color.z - base.b + current.b)));
    }
    if (ruHasKeys(m_visibilitySpline))
    {
        const float visibility = ruEvaluate(*m_visibilitySpline, keys[Spline_Visibility], time);
        // The sum starts from the prototype's visibility and collects differences from it. A shown
        // prototype with a spline value of 0 gives 1 + (0 - 1) = 0, which hides the effect; a sum
        // of exactly 0.5 hides it too.
        data.m_visibilitySum += visibility - VisibilityOf(*prototype);
        effect->SetHidden(!(data.m_visibilitySum > c_shownAbove));
    }
}

void ruAnimationEffect::ResetNode(InstanceData* instance)
{
    zlxEffectBase* effect = nullptr;
    const zlxEffectBase* prototype = nullptr;
    if (!FindEffects(*instance, effect, prototype))
    {
        return;
    }
    // Only properties with keys are restored, because ApplyToNode changes no others; values set
    // elsewhere on the rest survive.
    if (ruHasKeys(m_positionSpline))
    {
        effect->SetPosition(prototype->GetPosition());
    }
    if (ruHasKeys(m_radiusSpline))
    {
        effect->SetRadius(prototype->GetRadius());
    }
    if (ruHasKeys(m_colorSpline))
    {
        effect->SetColor(prototype->GetColor());
    }
    if (ruHasKeys(m_visibilitySpline))
    {
        // The sum has to go back together with the hidden flag, or the next round would start from
        // the last one's total.
        static_cast<EffectInstanceData&>(*instance).m_visibilitySum = VisibilityOf(*prototype);
        effect->SetHidden(prototype->IsHidden());
    }
}

void ruAnimationEffect::TransformCoordinates(const mlTransform& transform)
{
    // The radius spline is a factor and the others hold colour and visibility, so only positions
    // depend on the coordinates.
    if (m_positionSpline != nullptr)
    {
        TransformTranslationSpline(m_positionSpline.get(), transform);
    }
}

void ruAnimationEffect::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationEffect*>(target);
    copy->m_effectIndex = m_effectIndex;
    ruCloneSpline(m_positionSpline, copy->m_positionSpline);
    ruCloneSpline(m_radiusSpline, copy->m_radiusSpline);
    ruCloneSpline(m_colorSpline, copy->m_colorSpline);
    ruCloneSpline(m_visibilitySpline, copy->m_visibilitySpline);
}

bool ruAnimationEffect::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    const bool toLinear = parameters.m_reduceToLinear;
    ruReduceChannelSpline(m_positionSpline, parameters.m_translationTolerance, toLinear);
    // The radius takes the scale tolerance because its spline holds factors, not lengths.
    ruReduceChannelSpline(m_radiusSpline, parameters.m_scaleTolerance, toLinear);
    ruReduceChannelSpline(m_colorSpline, parameters.m_colorTolerance, toLinear);
    ruReduceChannelSpline(m_visibilitySpline, c_visibilityTolerance, toLinear);
    return false;
}

void ruAnimationEffect::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    // The local carries the index both ways: writing leaves it unchanged, reading replaces it.
    int index = m_effectIndex;
    serialiser.TextFormatting("effect Index: ");
    serialiser.Serialise(index);
    serialiser.TextNewLine();
    m_effectIndex = index;
    ruSerialiseOptionalSpline(serialiser, "has position spline: ", m_positionSpline);
    ruSerialiseOptionalSpline(serialiser, "has radius spline: ", m_radiusSpline);
    ruSerialiseOptionalSpline(serialiser, "has color spline: ", m_colorSpline);
    ruSerialiseOptionalSpline(serialiser, "has visibilty spline: ", m_visibilitySpline);
}
