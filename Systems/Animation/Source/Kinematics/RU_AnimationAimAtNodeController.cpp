/*
 * Turns a node so that its local x axis points at a target node. Both nodes are looked up by name
 * once, in the constructor, which therefore needs a valid source and actor. Apply turns the node
 * from its present orientation, and Reset restores the rotation through the node data.
 */
#include "RU_AnimationAimAtNodeController.h"

#include "RU_ActorNodeSearch.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationAimAtNode.h"
#include "ZL_SceneUtil.h"

namespace
{
constexpr float c_controllerPriority = 1.0f;
const mlVector3D c_aimedAxis(1.0f, 0.0f, 0.0f);
}  // namespace

ruAnimationAimAtNodeController::ruAnimationAimAtNodeController(ruAnimationAimAtNode* source, ruAnimationActor* actor)
    : ruAnimationController(source, actor)
{
    m_playing = true;
    m_priority = c_controllerPriority;
    m_nodeData = ruFindLastActorNode(*actor, source->GetNodeName());
    if (source->GetTargetName() != ruAnimationAimAtNode::c_noTarget)
    {
        const ruAnimationActorNodeData* target = ruFindLastActorNode(*actor, source->GetTargetName());
        m_target = target != nullptr ? target->GetNode() : nullptr;
    }
}

void ruAnimationAimAtNodeController::Apply()
{
    if (m_nodeData == nullptr || m_target == nullptr || !m_playing)
    {
        return;
    }
    zlSceneNode* node = m_nodeData->GetNode();
    mlTransform targetInNode;
    zlSceneUtil::BuildTransform(targetInNode, m_target, node);
    mlVector3D direction = targetInNode.GetTranslation();
    // A target at the node's own position gives no direction to normalise. The negated test also
    // turns away NaN.
    if (!(direction.MagnitudeSquared() > c_minimumDistanceSquared))
    {
        return;
    }
    direction.Normalise();
    // The direction is in the node's own axes, so the turn must be local. A target at (0, 5, 0)
    // gives direction (0, 1, 0) and a quarter turn from x to y.
    node->Rotate(zlSceneNode::RotationType_Local, mlQuaternionFromVectorRotation(c_aimedAxis, direction));
}

void ruAnimationAimAtNodeController::Reset()
{
    if (m_nodeData != nullptr)
    {
        m_nodeData->ResetRotation();
    }
}
