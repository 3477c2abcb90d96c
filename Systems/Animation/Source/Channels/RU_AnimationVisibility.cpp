/*
 * Shows or hides a node by comparing a float spline with a threshold. The hide-tree flag decides
 * which node attribute the channel drives, and applying and resetting both go through
 * DrivenAttribute so that they touch the same one. Resetting copies the attribute from the
 * prototype node instead of assuming that the node was visible.
 */
#include "RU_AnimationVisibility.h"

#include "RU_AnimationActorNodeData.h"
#include "RU_ChannelRecords.h"
#include "ZL_SceneNode.h"

const nuxString& ruAnimationVisibility::TypeName()
{
    static const nuxString s_typeName("ruAnimationVisibility");
    return s_typeName;
}

uint32_t ruAnimationVisibility::DrivenAttribute() const
{
    return m_hideTree ? zlSceneNodeAttribute_Displayable : zlSceneNodeAttribute_Visible;
}

float ruAnimationVisibility::GetLength() const
{
    return m_spline != nullptr ? m_spline->GetLength() : 0.0f;
}

void ruAnimationVisibility::ApplyToNode(InstanceData* instance, float time, float /*weight*/)
{
    if (!ruHasKeys(m_spline))
    {
        return;
    }
    float visibility = 0.0f;
    // Read without the instance's key index cache, which this channel neither uses nor updates.
    m_spline->GetData(visibility, time);
    zlSceneNode* node = instance->m_nodeData->GetNode();
    // A value exactly at the threshold hides the node. The weight has no say, since an attribute
    // is either set or cleared.
    if (visibility > c_shownAbove)
    {
        node->SetAttribute(DrivenAttribute());
    }
    else
    {
        node->ClearAttribute(DrivenAttribute());
    }
}

void ruAnimationVisibility::ResetNode(InstanceData* instance)
{
    const zlSceneNode* prototypeNode = instance->m_nodeData->GetPrototypeNode();
    // Without keys ApplyToNode changes nothing, so there is nothing to undo; without a prototype
    // there is no state to return to.
    if (!ruHasKeys(m_spline) || prototypeNode == nullptr)
    {
        return;
    }
    zlSceneNode* node = instance->m_nodeData->GetNode();
    if (prototypeNode->HasAttribute(DrivenAttribute()))
    {
        node->SetAttribute(DrivenAttribute());
    }
    else
    {
        node->ClearAttribute(DrivenAttribute());
    }
}

int ruAnimationVisibility::GetMemorySize() const
{
    return static_cast<int>(sizeof(*this) + GetName().length()) + (m_spline ? m_spline->GetMemorySize() : 0);
}

void ruAnimationVisibility::CloneData(ruAnimationChannel* target) const
{
    ruAnimationChannel::CloneData(target);
    auto* copy = static_cast<ruAnimationVisibility*>(target);
    // Must be copied with the spline, or the clone could drive the other attribute.
    copy->m_hideTree = m_hideTree;
    copy->m_spline.reset(m_spline ? m_spline->Clone() : nullptr);
}

void ruAnimationVisibility::SerialiseData(qlSerialiser& serialiser, int /*dataVersion*/)
{
    serialiser.TextFormatting("hide Tree:\t");
    serialiser.Serialise(m_hideTree);
    serialiser.TextNewLine();
    ruSerialiseSpline(serialiser, m_spline);
}
