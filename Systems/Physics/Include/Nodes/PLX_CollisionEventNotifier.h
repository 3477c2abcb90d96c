#pragma once

#include "PL_CollisionEntity.h"

class plxCollisionNode;

/// A collision node's entity handler: turns the entity's events into calls on the node's handler while the node is
/// enabled. Owned by the node.
class plxCollisionEventNotifier final : public plCollisionEntity::CollisionHandler
{
public:
    explicit plxCollisionEventNotifier(plxCollisionNode& node) : m_node(&node) {}

    void NormalisationHandler() override;
    void SceneCollisionHandler(const plCollisionEvent& event) override;
    /// The other entity's owner is read as a collision node's owner record.
    void ObjectCollisionHandler(const plCollisionEvent& event) override;

private:
    plxCollisionNode* m_node = nullptr;
};
