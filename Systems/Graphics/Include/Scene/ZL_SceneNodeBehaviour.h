#pragma once

#include "ZL_HeapObject.h"

class zlSceneNode;

/// How a node holds a behaviour. An owned behaviour names its node as owner and is deleted with it or when
/// replaced; a shared one has no owner, and whoever made it keeps it alive longer than every node holding it.
enum zlSceneNodeBehaviourUsage
{
    zlSceneNodeBehaviourUsage_Owned = 0,
    zlSceneNodeBehaviourUsage_Shared = 1,
};

/// A pluggable part of a node: updating, culling or drawing.
class zlSceneNodeBehaviour : public zlHeapObject
{
public:
    /// A new behaviour of the same kind for a copied node, or null when the kind cannot be copied.
    virtual zlSceneNodeBehaviour* Clone() const { return nullptr; }
    virtual void Attach(zlSceneNode* owner) { m_owner = owner; }

    zlSceneNode* GetOwner() const { return m_owner; }
    bool IsOwned() const { return m_owner != nullptr; }

protected:
    zlSceneNode* m_owner = nullptr;
};

/// Runs once per scene update for its node, before the node's children update.
class zlSceneNodeUpdateBehaviour : public zlSceneNodeBehaviour
{
public:
    zlSceneNodeUpdateBehaviour() = default;
    /// Installs itself on `node` as owned at once; a null node leaves it unattached.
    explicit zlSceneNodeUpdateBehaviour(zlSceneNode* node);

    virtual void Update() = 0;
};

/// Takes part in culling its node.
class zlSceneNodeCullBehaviour : public zlSceneNodeBehaviour
{
public:
    enum CullResult
    {
        CullResult_Unchanged = 0,  ///< keep the traversal's own result
        CullResult_Visible = 1,
        CullResult_Culled = 2,
        CullResult_Abort = 3,  ///< leave the node and its subtree at once
    };

    /// Before the volume tests.
    virtual CullResult PreCull() { return CullResult_Unchanged; }
    /// After the volume tests, with their result; not called for a node already culled by its tree volume.
    virtual CullResult PostCull(CullResult /*result*/) { return CullResult_Unchanged; }
};

/// Brackets the drawing of its node.
class zlSceneNodeRenderBehaviour : public zlSceneNodeBehaviour
{
public:
    virtual void PreRender() {}
    virtual void PostRender() {}
};
