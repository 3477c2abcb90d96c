#include "PLX_CollisionNode.h"

#include "PL_CollisionModel.h"
#include "PL_PhysicsKinematicBody.h"
#include "ZL_SceneUtil.h"

void plxCollisionNode::SetPhysicsTransform()
{
    // The topmost node is the root, whose transform is left out.
    if (m_positionOnly)
    {
        mlVector3D position(0.0f, 0.0f, 0.0f);
        float scale = 1.0f;
        for (const zlSceneNode* node = this; node->GetParent() != nullptr; node = node->GetParent())
        {
            const mlTransform& transform = node->GetLocalToParentTransform();
            position = transform.TransformPoint(position);
            scale *= transform.GetScale();
        }
        ScaleWorldModel(scale);
        m_body->SetPosition(position);
        return;
    }

    mlTransform world;
    for (const zlSceneNode* node = this; node->GetParent() != nullptr; node = node->GetParent())
    {
        world.TransformSelf(node->GetLocalToParentTransform());
    }
    ScaleWorldModel(world.GetScale());
    m_body->SetPosition(world.GetTranslation());
    m_body->SetOrientation(world.GetRotation());
}

void plxCollisionNode::ScaleWorldModel(float scale)
{
    if (scale == m_scale)
    {
        return;
    }
    m_scale = scale;
    if (m_worldModel != nullptr && m_localModel != nullptr)
    {
        m_worldModel->CopySize(m_localModel.get(), scale);
    }
}

void plxCollisionNode::Update()
{
    zlSceneNode::Update();
    if (m_disabled)
    {
        return;
    }
    if (!m_stationary)
    {
        SetPhysicsTransform();  // the entity sweeps from last tick's place to this one
    }
    else if (m_stationaryResync)
    {
        m_stationaryResync = false;
        Teleport();
    }
}

void plxCollisionNode::TeleportAll(zlSceneNode* root)
{
    for (zlSceneNode* node = root; node != nullptr; node = zlSceneUtil::GetNextInTreeTraversal(root, node))
    {
        if (auto* collisionNode = dynamic_cast<plxCollisionNode*>(node); collisionNode != nullptr)
        {
            collisionNode->Teleport();
        }
    }
}
