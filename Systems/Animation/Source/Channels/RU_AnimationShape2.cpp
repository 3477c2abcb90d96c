/*
 * Drives the shape value of a mesh vertex tween from one float spline that the channel owns.
 * GetInstanceData flags the node data as shape-animated, ApplyToNode writes the value for the
 * given time, and ResetNode returns it to 0. The key index cache is kept in the instance data, so
 * several instances can play the same spline.
 */
#include "RU_AnimationShape2.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_ChannelSplines.h"
#include "ZL_MeshVertexTween.h"

const nuxString& ruAnimationShape2::TypeName()
{
    static const nuxString s_typeName("ruAnimationShape2");
    return s_typeName;
}

float ruAnimationShape2::GetLength() const
{
    return m_spline != nullptr ? m_spline->GetLength() : 0.0f;
}

bool ruAnimationShape2::VerifyNode(ruAnimationActorNodeData* nodeData) const
{
    // A null node also fails here, since dynamic_cast of a null pointer gives null.
    return nodeData != nullptr && dynamic_cast<const zlMeshVertexTween*>(nodeData->GetNode()) != nullptr;
}

ruAnimationChannel::InstanceData* ruAnimationShape2::GetInstanceData(ruAnimationActorNodeData* nodeData,
                                                                     InstanceData* instance)
{
    if (nodeData != nullptr)
    {
        nodeData->SetFlags(nodeData->GetFlags() | ruAnimationActorNodeData::Flag_Shape);
    }
    return ruAnimationChannel::GetInstanceData(nodeData, instance);
}

void ruAnimationShape2::ApplyToNode(InstanceData* instance, float time, float /*weight*/)
{
    auto* tween = dynamic_cast<zlMeshVertexTween*>(instance->m_nodeData->GetNode());
    if (ruHasKeys(m_spline) && tween != nullptr)
    {
        // The value replaces the tween's current one and the weight is ignored, so the channel
        // applied last decides the shape.
        tween->SetShapeValue(ruEvaluate(*m_spline, instance->m_keyIndex, time));
    }
}

void ruAnimationShape2::ResetNode(InstanceData* instance)
{
    auto* tween = dynamic_cast<zlMeshVertexTween*>(instance->m_nodeData->GetNode());
    if (ruHasKeys(m_spline) && tween != nullptr)
    {
        tween->SetShapeValue(0.0f);
    }
}

int ruAnimationShape2::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + ruSplineMemory(m_spline);
}

void ruAnimationShape2::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    // The cast is unchecked: the target must already be a ruAnimationShape2.
    ruCloneSpline(m_spline, static_cast<ruAnimationShape2*>(target)->m_spline);
}

void ruAnimationShape2::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    ruSerialiseSpline(serialiser, m_spline);
}
