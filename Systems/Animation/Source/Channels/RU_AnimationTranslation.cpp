/*
 * Moves a scene node by an offset read from a vector spline. ApplyToNode adds the weighted offset
 * to the node's current position, so ResetTranslation through ResetNode has to come between frames
 * or the offsets pile up. The spline belongs to the channel, while each instance keeps its own key
 * index. Reduce thins the keys and tells the caller whether the channel has any effect at all.
 */
#include "RU_AnimationTranslation.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_ChannelRecords.h"
#include "RU_SplineReduction.h"
#include "RU_SplineTransform.h"
#include "ZL_SceneNode.h"

namespace
{
constexpr float c_reductionStep = 1.0f / 60.0f;
}  // namespace

const nuxString& ruAnimationTranslation::TypeName()
{
    static const nuxString s_typeName("ruAnimationTranslation");
    return s_typeName;
}

float ruAnimationTranslation::GetLength() const
{
    return m_spline != nullptr ? m_spline->GetLength() : 0.0f;
}

void ruAnimationTranslation::ApplyToNode(InstanceData* instance, float time, float weight)
{
    if (!ruHasKeys(m_spline))
    {
        return;
    }
    mlVector3D offset;
    // The spline holds one key index cache, so the instance's index is put in before the read and
    // taken out after it. Without this, instances at different times would disturb each other's
    // key search.
    m_spline->SetKeyIndexCache(instance->m_keyIndex);
    m_spline->GetData(offset, time, weight);
    instance->m_keyIndex = m_spline->GetKeyIndexCache();

    zlSceneNode* node = instance->m_nodeData->GetNode();
    // Adds to what is there: a node at x = 2 with an offset of 0.5 goes to 2.5, and a second call
    // without a reset would take it to 3.
    node->SetPosition(node->GetLocalToParentTransform().GetTranslation() + offset);
}

void ruAnimationTranslation::ResetNode(InstanceData* instance)
{
    if (ruHasKeys(m_spline))
    {
        instance->m_nodeData->ResetTranslation();
    }
}

void ruAnimationTranslation::PrefetchKeys(const InstanceData* instance) const
{
    if (m_spline != nullptr)
    {
        m_spline->PrefetchKey(instance->m_keyIndex);
    }
}

void ruAnimationTranslation::TransformCoordinates(const mlTransform& transform)
{
    if (m_spline != nullptr)
    {
        TransformTranslationSpline(m_spline.get(), transform);
    }
}

int ruAnimationTranslation::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + (m_spline ? m_spline->GetMemorySize() : 0);
}

void ruAnimationTranslation::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    // The copy gets a spline of its own, and a target that had one loses it even when this channel
    // has none.
    static_cast<ruAnimationTranslation*>(target)->m_spline.reset(m_spline ? m_spline->Clone() : nullptr);
}

// Returns true when the channel has no effect within the tolerance, and false when it must be
// kept, whether or not its keys were thinned.
bool ruAnimationTranslation::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    if (m_spline == nullptr)
    {
        return true;  // no keys: the channel moves nothing
    }
    if (m_spline->IsIdentity(mlVector3D(), parameters.m_translationTolerance))
    {
        return true;
    }
    // A tolerance of 0 or less keeps the keys as they are, though the identity test above has
    // still run.
    if (parameters.m_translationTolerance > 0.0f)
    {
        if (parameters.m_reduceToLinear)
        {
            ReduceToLinear(m_spline, parameters.m_translationTolerance, c_reductionStep);
        }
        else
        {
            ReduceSpline(m_spline, parameters.m_translationTolerance, c_reductionStep);
        }
    }
    return false;
}

void ruAnimationTranslation::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    ruSerialiseSpline(serialiser, m_spline);
}

ruAnimationChannel::InstanceData* ruAnimationTranslation::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                          InstanceData* instance)
{
    if (nodeData != nullptr)
    {
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_Translation);
    }
    return ruAnimationChannel::GetInstanceData(nodeData, instance);
}
