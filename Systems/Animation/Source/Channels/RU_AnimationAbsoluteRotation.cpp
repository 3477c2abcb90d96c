/*
 * Sets a node's orientation from the rotation the channel gets for a time and weight, and leaves
 * the node alone when GetRotation reports none.
 */
#include "RU_AnimationAbsoluteRotation.h"

#include "RU_AnimationActorNodeData.h"
#include "ZL_SceneNode.h"

const nuxString& ruAnimationAbsoluteRotation::TypeName()
{
    static const nuxString s_typeName("ruAnimationAbsoluteOrientation");
    return s_typeName;
}

void ruAnimationAbsoluteRotation::ApplyToNode(InstanceData* instance, float time, float weight)
{
    mlQuaternion rotation;
    if (GetRotation(instance, time, weight, rotation))
    {
        instance->m_nodeData->GetNode()->SetOrientation(rotation);
    }
}
