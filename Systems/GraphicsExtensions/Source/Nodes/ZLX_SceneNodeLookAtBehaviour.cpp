/*
 * Turns a scene node so that it faces a target node or a world-space point while standing along a
 * given up vector. Update does this for the stored node and target at each call, and LookAtPoint
 * does it once for a point. Both bring the up vector into the parent's space and leave the
 * rotation to TurnTowards. Nodes without a parent are left as they are.
 */
#include "ZLX_SceneNodeLookAtBehaviour.h"

#include "ML_EulerAngles.h"
#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

namespace
{
constexpr mlVector3D c_zAxis{0.0f, 0.0f, 1.0f};
constexpr mlVector3D c_xAxis{1.0f, 0.0f, 0.0f};

/// The parent's world-to-local transform.
mlTransform WorldToParent(const zlSceneNode& node)
{
    mlTransform transform;
    zlSceneUtil::BuildLocalToWorldTransform(transform, node.GetParent());
    transform.Invert();
    return transform;
}

/// Stands the node up along `up` (parent space), then turns it about that to face `direction`, given in the
/// node's space once stood up; a zero direction faces +X.
template <typename DirectionOf>
void TurnTowards(zlSceneNode& node, const mlVector3D& up, DirectionOf directionOf)
{
    const mlQuaternion standUp = mlQuaternionFromVectorRotation(c_zAxis, up);
    // Must come before directionOf, whose transforms are built from the node's current
    // orientation. That is why the direction is passed as a function and not as a value.
    node.SetOrientation(standUp);
    mlVector3D direction = directionOf();
    // The direction is zero when the target sits at the node's own origin, and a zero vector has
    // no direction to normalise.
    if (direction == mlVector3D(0.0f, 0.0f, 0.0f))
    {
        direction = c_xAxis;
    }
    direction.Normalise();
    node.SetOrientation(standUp * mlQuaternionFromEulerAngles(mlEulerAnglesFromDirection(direction)));
}
}  // namespace

zlxSceneNodeLookAtBehaviour::zlxSceneNodeLookAtBehaviour(zlSceneNode* node, const zlSceneNode* target)
    : zlSceneNodeUpdateBehaviour(node), m_node(node), m_target(target)
{
}

void zlxSceneNodeLookAtBehaviour::SetUpVector(const mlVector3D& up, bool inParentSpace)
{
    m_up = up;
    m_upInParentSpace = inParentSpace ? 1 : 0;
}

void zlxSceneNodeLookAtBehaviour::Update()
{
    if (m_node == nullptr || m_node->GetParent() == nullptr || m_target == nullptr)
    {
        return;
    }
    const mlVector3D up = m_upInParentSpace != 0 ? m_up : WorldToParent(*m_node).TransformVector(m_up);
    TurnTowards(*m_node, up, [this] {
        mlTransform targetToNode;
        // The target's origin seen from the node is the direction to face.
        zlSceneUtil::BuildTransform(targetToNode, m_target, m_node);
        return targetToNode.TransformPoint(mlVector3D(0.0f, 0.0f, 0.0f));
    });
}

void LookAtPoint(zlSceneNode* node, const mlVector3D& point, const mlVector3D& up)
{
    if (node == nullptr || node->GetParent() == nullptr)
    {
        return;
    }
    mlVector3D worldUp = up;
    worldUp.Normalise();
    TurnTowards(*node, WorldToParent(*node).TransformVector(worldUp), [node, &point] {
        mlTransform nodeToWorld;
        zlSceneUtil::BuildLocalToWorldTransform(nodeToWorld, node);
        return nodeToWorld.TransformPointInverse(point);
    });
}
