/*
 * Passes collision callbacks on to the handler of the node it serves, after turning an event into
 * the node's own data record. Nothing is passed on while the node is disabled or has no handler.
 * The records are locals handed over by pointer, so a handler must copy what it wants to keep
 * after it returns.
 */
#include "PLX_CollisionEventNotifier.h"

#include "PLX_CollisionNode.h"
#include "PL_CollisionEvent.h"
#include "PL_PhysicsKinematicBody.h"

void plxCollisionEventNotifier::NormalisationHandler()
{
    if (m_node->m_disabled || m_node->m_handler == nullptr)
    {
        return;
    }
    m_node->m_handler->HandleCollisionNormalisation(m_node, m_node->m_body->GetPosition());
}

void plxCollisionEventNotifier::SceneCollisionHandler(const plCollisionEvent& event)
{
    if (m_node->m_disabled || m_node->m_handler == nullptr)
    {
        return;
    }
    plxCollisionNode::WorldCollisionData data{m_node, event.GetPosition(), event.GetNormal(),
                                              static_cast<int>(event.GetSurfaceType()), event.GetMaterial()};
    m_node->m_handler->HandleWorldCollision(&data);
}

void plxCollisionEventNotifier::ObjectCollisionHandler(const plCollisionEvent& event)
{
    if (m_node->m_disabled || m_node->m_handler == nullptr)
    {
        return;
    }
    plxCollisionNode::ObjectCollisionData data;
    data.m_node = m_node;
    data.m_position = event.GetPosition();
    data.m_normal = event.GetNormal();
    if (const plCollisionEntity* other = event.GetOtherEntity(); other != nullptr)
    {
        // The cast relies on m_owner pointing to an OwnerRecord, as plxCollisionNode sets it, and
        // not to the node itself.
        if (const auto* owner = static_cast<const plxCollisionNode::OwnerRecord*>(other->m_owner); owner != nullptr)
        {
            data.m_otherNode = owner->m_node;
            data.m_otherUserData = owner->m_userData;
        }
        // Filled in even when the other entity has no owner record.
        data.m_otherType = other->GetType();
        data.m_otherMaterial = other->GetMaterial();
    }
    m_node->m_handler->HandleObjectCollision(&data);
}
