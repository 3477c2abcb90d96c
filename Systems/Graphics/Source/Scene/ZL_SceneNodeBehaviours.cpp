/*
 * Fits update, cull and render behaviours into a node's slots and settles who deletes them. The
 * three setters share InstallBehaviour, which deletes an owned predecessor and attaches a new
 * owned behaviour to the node. A node has one render slot, so adding a second render behaviour
 * puts a group there that forwards to its members in turn, and searching by type looks inside that
 * group.
 */
#include <cstring>
#include <typeinfo>

#include "ZL_SceneNode.h"
#include "ZL_SceneNodeBehaviourUtility.h"
#include "ZL_SceneNodeRenderBehaviourGroup.h"

namespace
{
// A class derived from the given type does not match, unlike with dynamic_cast.
bool IsExactly(const zlSceneNodeBehaviour& behaviour, const std::type_info& type)
{
    // By name, so that type information copied into the game module matches the library's.
    return std::strcmp(typeid(behaviour).name(), type.name()) == 0;
}
}  // namespace

zlSceneNodeUpdateBehaviour::zlSceneNodeUpdateBehaviour(zlSceneNode* node)
{
    // The node owns the behaviour from here on and deletes it when it is replaced, so one built
    // with a node must come from new.
    if (node != nullptr)
    {
        node->SetUpdateBehaviour(this, zlSceneNodeBehaviourUsage_Owned);
    }
}

template <typename Behaviour>
void zlSceneNode::InstallBehaviour(zlSceneNode* node, Behaviour*& slot, Behaviour* behaviour,
                                   zlSceneNodeBehaviourUsage usage)
{
    const bool owned = usage == zlSceneNodeBehaviourUsage_Owned;
    // Installing the same behaviour again only changes its ownership; going on could delete it and
    // then store the dead pointer.
    if (behaviour != nullptr && behaviour == slot)
    {
        behaviour->Attach(owned ? node : nullptr);
        return;
    }
    if (slot != nullptr && slot->IsOwned())
    {
        delete slot;
    }
    slot = behaviour;
    if (behaviour != nullptr && owned)
    {
        behaviour->Attach(node);
    }
}

void zlSceneNode::SetUpdateBehaviour(zlSceneNodeUpdateBehaviour* behaviour, zlSceneNodeBehaviourUsage usage)
{
    InstallBehaviour(this, m_updateBehaviour, behaviour, usage);
}

void zlSceneNode::SetCullBehaviour(zlSceneNodeCullBehaviour* behaviour, zlSceneNodeBehaviourUsage usage)
{
    InstallBehaviour(this, m_cullBehaviour, behaviour, usage);
}

void zlSceneNode::SetRenderBehaviour(zlSceneNodeRenderBehaviour* behaviour, zlSceneNodeBehaviourUsage usage)
{
    InstallBehaviour(this, m_renderBehaviour, behaviour, usage);
}

zlSceneNodeRenderBehaviourGroup::~zlSceneNodeRenderBehaviourGroup()
{
    for (zlSceneNodeRenderBehaviour* member : m_members)
    {
        // Members attached to the group's own node are deleted with the group; one with another
        // owner, or none, is left alone.
        if (member->GetOwner() == m_owner)
        {
            delete member;
        }
    }
}

void zlSceneNodeRenderBehaviourGroup::PreRender()
{
    for (zlSceneNodeRenderBehaviour* member : m_members)
    {
        member->PreRender();
    }
}

void zlSceneNodeRenderBehaviourGroup::PostRender()
{
    for (zlSceneNodeRenderBehaviour* member : m_members)
    {
        member->PostRender();
    }
}

void zlSceneNodeBehaviourUtility::AddRenderBehaviour(zlSceneNode* node, zlSceneNodeRenderBehaviour* behaviour)
{
    zlSceneNodeRenderBehaviour* const current = node->GetRenderBehaviour();
    if (current == nullptr)
    {
        node->SetRenderBehaviour(behaviour, zlSceneNodeBehaviourUsage_Owned);
        return;
    }
    if (IsExactly(*current, typeid(zlSceneNodeRenderBehaviourGroup)))
    {
        static_cast<zlSceneNodeRenderBehaviourGroup*>(current)->AddMember(behaviour);
        // The owner must match the group's, or the group's destructor would not delete this
        // member.
        behaviour->Attach(node);
        return;
    }
    // Detach the single behaviour so that installing the group does not delete it, then make it member 0.
    auto* group = new zlSceneNodeRenderBehaviourGroup;
    zlSceneNode* const currentOwner = current->GetOwner();
    current->Attach(nullptr);
    node->SetRenderBehaviour(group, zlSceneNodeBehaviourUsage_Owned);
    // The former owner, possibly none, is put back, so a behaviour the node only borrowed is still
    // not deleted with the group.
    current->Attach(currentOwner);
    group->AddMember(current);
    group->AddMember(behaviour);
    behaviour->Attach(node);
}

zlSceneNodeRenderBehaviour* zlSceneNodeBehaviourUtility::FindRenderBehaviourOfType(zlSceneNode* node,
                                                                                   const std::type_info& type)
{
    zlSceneNodeRenderBehaviour* const current = node->GetRenderBehaviour();
    if (current == nullptr)
    {
        return nullptr;
    }
    if (IsExactly(*current, type))
    {
        return current;
    }
    if (IsExactly(*current, typeid(zlSceneNodeRenderBehaviourGroup)))
    {
        const auto* group = static_cast<const zlSceneNodeRenderBehaviourGroup*>(current);
        // One level only: a group held inside this group is compared as a member but not searched.
        for (int index = 0; index < group->GetMemberCount(); ++index)
        {
            if (IsExactly(*group->GetMember(index), type))
            {
                return group->GetMember(index);
            }
        }
    }
    return nullptr;
}
