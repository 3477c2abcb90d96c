/*
 * Fills a channel instance with two arrays of effect pointers, one from the actor's effect group
 * and one from its prototype's, so that one index gives an effect and its counterpart. The
 * instance owns the arrays but not the effects.
 */
#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationChannel.h"
#include "ZLX_EffectGroup.h"

#include <algorithm>

void ruAnimationChannel::ListEffects(const ruAnimationActorNodeData& nodeData, InstanceData& instance)
{
    const auto* group = dynamic_cast<const zlxEffectGroup*>(nodeData.GetNode());
    const auto* prototypeGroup = dynamic_cast<const zlxEffectGroup*>(nodeData.GetPrototypeNode());
    if (group == nullptr || prototypeGroup == nullptr)
    {
        return;
    }
    // The actor's group is a copy of the prototype's, so both hold as many effects unless the game has changed one.
    const int count = std::min(group->GetEffectCount(), prototypeGroup->GetEffectCount());
    // The smaller count keeps every index valid in both groups: 3 effects against 2 give 2.
    instance.m_effectCount = count;
    if (count <= 0)
    {
        return;
    }
    instance.m_effects = std::make_unique<zlxEffectBase*[]>(static_cast<size_t>(count));
    instance.m_prototypeEffects = std::make_unique<zlxEffectBase*[]>(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        instance.m_effects[static_cast<size_t>(index)] = group->GetEffect(index);
        instance.m_prototypeEffects[static_cast<size_t>(index)] = prototypeGroup->GetEffect(index);
    }
}
