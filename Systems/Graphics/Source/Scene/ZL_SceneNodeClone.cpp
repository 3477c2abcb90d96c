#include <typeinfo>

#include "ZL_SceneNode.h"
#include "ZL_SceneNodeFactory.h"

namespace
{
constexpr const char* c_plainNodeClassName = "SceneNode";
}  // namespace

void zlSceneNode::CloneData(zlSceneNode& target) const
{
    target.SetParent(m_parent, 0);
    target.SetLocalToParentTransform(GetLocalToParentTransform());
    target.m_name = m_name;
    target.m_attributes = m_attributes;
    target.m_displayListIndex = m_displayListIndex;
    target.m_nodeVolume = m_nodeVolume;
    target.m_treeVolume = m_treeVolume;

    // Owned behaviours are copied (a kind that cannot be copied leaves the target without one); shared ones
    // are shared with the copy. A kind this node lacks leaves the target's own alone.
    if (m_cullBehaviour != nullptr)
    {
        target.SetCullBehaviour(
            m_cullBehaviour->IsOwned() ? static_cast<zlSceneNodeCullBehaviour*>(m_cullBehaviour->Clone())
                                       : m_cullBehaviour,
            m_cullBehaviour->IsOwned() ? zlSceneNodeBehaviourUsage_Owned : zlSceneNodeBehaviourUsage_Shared);
    }
    if (m_updateBehaviour != nullptr)
    {
        target.SetUpdateBehaviour(
            m_updateBehaviour->IsOwned() ? static_cast<zlSceneNodeUpdateBehaviour*>(m_updateBehaviour->Clone())
                                         : m_updateBehaviour,
            m_updateBehaviour->IsOwned() ? zlSceneNodeBehaviourUsage_Owned : zlSceneNodeBehaviourUsage_Shared);
    }
    if (m_renderBehaviour != nullptr)
    {
        target.SetRenderBehaviour(
            m_renderBehaviour->IsOwned() ? static_cast<zlSceneNodeRenderBehaviour*>(m_renderBehaviour->Clone())
                                         : m_renderBehaviour,
            m_renderBehaviour->IsOwned() ? zlSceneNodeBehaviourUsage_Owned : zlSceneNodeBehaviourUsage_Shared);
    }
}

zlSceneNode* zlSceneNode::Clone() const
{
    const nuxString className = zlSceneNodeFactory::FindTypeClassName(typeid(*this));
    if (!className.empty())
    {
        zlSceneNode* copy = zlSceneNodeFactory::CreateInstance(className.c_str());
        if (copy != nullptr)
        {
            CloneData(*copy);
        }
        return copy;
    }

    // A class the factory does not know is copied as a plain node: only the node's own part, since the
    // derived part would write past the plain object, and without the marks that would get it taken for a
    // mesh or a scene.
    zlSceneNode* copy = zlSceneNodeFactory::CreateInstance(c_plainNodeClassName);
    if (copy != nullptr)
    {
        zlSceneNode::CloneData(*copy);
        copy->ClearAttribute(zlSceneNodeAttribute_MeshSurface | zlSceneNodeAttribute_Scene);
    }
    return copy;
}

zlSceneNode* zlSceneNode::CloneTree() const
{
    zlSceneNode* copy = Clone();
    if (copy == nullptr)
    {
        return nullptr;
    }
    for (const zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        if (zlSceneNode* childCopy = child->CloneTree())
        {
            childCopy->SetParent(copy, c_lastPosition);
        }
    }
    return copy;
}
