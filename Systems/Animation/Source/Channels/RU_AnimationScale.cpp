/*
 * Multiplies a node's uniform scale by the value of one float spline, where 1 means no change.
 * ApplyToNode builds on the node's present scale, so several scale channels combine by
 * multiplication and ResetNode must run before each new round. The key index is kept in the spline
 * itself and not in the instance data, so instances using the same channel share it.
 */
#include "RU_AnimationScale.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_ChannelRecords.h"
#include "RU_SplineReduction.h"
#include "ZL_SceneNode.h"

namespace
{
constexpr float c_reductionStep = 1.0f / 60.0f;
constexpr float c_unitScale = 1.0f;
}  // namespace

const nuxString& ruAnimationScale::TypeName()
{
    static const nuxString s_typeName("ruAnimationScale");
    return s_typeName;
}

float ruAnimationScale::GetLength() const
{
    return m_spline != nullptr ? m_spline->GetLength() : 0.0f;
}

void ruAnimationScale::ApplyToNode(InstanceData* instance, float time, float weight)
{
    if (!ruHasKeys(m_spline))
    {
        return;
    }
    float scale = 0.0f;
    m_spline->GetData(scale, time);  // through the spline's own cache, not the actor's
    if (weight != 1.0f)
    {
        // Weights the distance from 1, not the scale itself: a scale of 3 at weight 0.25 gives
        // 1.5, and a weight of 0 gives 1, which leaves the node as it is.
        scale = (scale - c_unitScale) * weight + c_unitScale;
    }
    zlSceneNode* node = instance->m_nodeData->GetNode();
    node->SetScale(scale * node->GetLocalToParentTransform().GetScale());
}

void ruAnimationScale::ResetNode(InstanceData* instance)
{
    if (ruHasKeys(m_spline))
    {
        instance->m_nodeData->ResetScale();
    }
}

void ruAnimationScale::PrefetchKeys(const InstanceData* /*instance*/) const
{
    if (m_spline != nullptr)
    {
        m_spline->PrefetchKey(m_spline->GetKeyIndexCache());  // the application searches from the spline's cache
    }
}

int ruAnimationScale::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + (m_spline ? m_spline->GetMemorySize() : 0);
}

void ruAnimationScale::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    static_cast<ruAnimationScale*>(target)->m_spline.reset(m_spline ? m_spline->Clone() : nullptr);
}

// Returns true only when the spline stays at 1 within the tolerance; a spline that was merely
// thinned gives false.
bool ruAnimationScale::Reduce(const ruAnimationStream_ReductionParameters& parameters)
{
    if (m_spline == nullptr)
    {
        return false;  // as a spline without keys, which is far from 1
    }
    if (m_spline->IsIdentity(c_unitScale, parameters.m_scaleTolerance))
    {
        return true;
    }
    if (parameters.m_scaleTolerance > 0.0f)
    {
        ReduceSpline(m_spline, parameters.m_scaleTolerance, c_reductionStep);
    }
    return false;
}

// One layout serves all data versions.
void ruAnimationScale::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    ruSerialiseSpline(serialiser, m_spline);
}

ruAnimationChannel::InstanceData* ruAnimationScale::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                    InstanceData* instance)
{
    if (nodeData != nullptr)
    {
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_Scale);
    }
    return ruAnimationChannel::GetInstanceData(nodeData, instance);
}
