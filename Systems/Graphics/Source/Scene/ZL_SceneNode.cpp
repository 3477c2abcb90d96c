/*
 * Keeps scene nodes in a tree, with a node's children in a singly linked list through
 * m_nextSibling, and walks that tree for updates, statistics, searches and depths. SetParent and
 * SetParentAfter move a node: they unlink it, link it at its new place and renumber depths from it
 * downwards when the parent changes. A node owns its children and deletes them with itself, each
 * child's destructor unlinking it from the parent's list.
 */
#include "ZL_SceneNode.h"

#include <algorithm>
#include <cstring>

#include "ZL_Scene.h"

zlSceneNode::zlSceneNode() = default;

zlSceneNode::~zlSceneNode()
{
    SetParent(nullptr, 0);
    m_name.Clear();
    m_transform.reset();
    SetCullBehaviour(nullptr, zlSceneNodeBehaviourUsage_Owned);
    SetUpdateBehaviour(nullptr, zlSceneNodeBehaviourUsage_Owned);
    SetRenderBehaviour(nullptr, zlSceneNodeBehaviourUsage_Owned);
    while (m_firstChild != nullptr)
    {
        delete m_firstChild;  // Each child leaves this list as it goes.
    }
}

void zlSceneNode::Update()
{
    if (m_updateBehaviour != nullptr)
    {
        m_updateBehaviour->Update();
    }
    // The sibling link is read after the child's Update returns, so a child must not delete itself
    // or move during its own update.
    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        child->Update();
    }
}

void zlSceneNode::GenerateStats(int* a, int* b, int* c, int* d, int* e, int* f)
{
    // Five counts add up and the sixth takes the largest: children reporting 3 and 5 throughout
    // add 8 to each of the first five and raise the last to at least 5. The caller must set the
    // starting values.
    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        int counts[6] = {};
        child->GenerateStats(&counts[0], &counts[1], &counts[2], &counts[3], &counts[4], &counts[5]);
        *a += counts[0];
        *b += counts[1];
        *c += counts[2];
        *d += counts[3];
        *e += counts[4];
        *f = std::max(*f, counts[5]);
    }
}

void zlSceneNode::SetParent(zlSceneNode* parent, int position)
{
    zlSceneNode* const oldParent = m_parent;
    if (m_parent != nullptr)
    {
        m_parent->RemoveChild(this);
        // RemoveChild leaves the node's own link pointing at its former sibling.
        m_nextSibling = nullptr;
    }
    m_parent = parent;
    if (parent != nullptr)
    {
        parent->LinkChild(this, position);
    }
    if (parent != oldParent)
    {
        SetDepth(parent != nullptr ? parent->m_depth + 1 : 0);
    }
}

void zlSceneNode::SetParentAfter(zlSceneNode* parent, zlSceneNode* previous)
{
    if (previous == nullptr || previous->m_parent != parent)
    {
        SetParent(parent, 0);
        return;
    }
    zlSceneNode* const oldParent = m_parent;
    if (m_parent != nullptr)
    {
        m_parent->RemoveChild(this);
    }
    m_parent = parent;
    // This link must be read after the removal above. To move B behind A in A, B, C, removal first
    // gives A, C, so B links to C; read earlier, it would link B to itself.
    m_nextSibling = previous->m_nextSibling;
    previous->m_nextSibling = this;
    if (parent != oldParent)
    {
        SetDepth(parent->m_depth + 1);
    }
}

void zlSceneNode::AddChild(zlSceneNode* child, int position)
{
    LinkChild(child, position);
}

void zlSceneNode::LinkChild(zlSceneNode* child, int position)
{
    if (position <= 0 || m_firstChild == nullptr)
    {
        child->m_nextSibling = m_firstChild;
        m_firstChild = child;
        return;
    }
    // Walk to the child after which `child` goes; a position past the end appends.
    zlSceneNode* before = m_firstChild;
    // Position 2 in A, B, C steps once, to B, and the new child lands between B and C.
    for (int index = 1; index < position && before->m_nextSibling != nullptr; ++index)
    {
        before = before->m_nextSibling;
    }
    child->m_nextSibling = before->m_nextSibling;
    before->m_nextSibling = child;
}

void zlSceneNode::RemoveChild(zlSceneNode* child)
{
    for (zlSceneNode** link = &m_firstChild; *link != nullptr; link = &(*link)->m_nextSibling)
    {
        if (*link == child)
        {
            *link = child->m_nextSibling;
            return;
        }
    }
}

int zlSceneNode::GetChildCount() const
{
    int count = 0;
    for (const zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        ++count;
    }
    return count;
}

void zlSceneNode::SetDepth(int depth)
{
    m_depth = depth;
    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        child->SetDepth(depth + 1);
    }
}

bool zlSceneNode::IsDescendentOf(const zlSceneNode* node) const
{
    for (const zlSceneNode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        if (ancestor == node)
        {
            return true;
        }
    }
    return false;
}

zlScene* zlSceneNode::GetScene() const
{
    const zlSceneNode* root = this;
    while (root->m_parent != nullptr)
    {
        root = root->m_parent;
    }
    // Only the root is tested, and this attribute is what the cast to zlScene below relies on.
    if (!root->HasAttribute(zlSceneNodeAttribute_Scene))
    {
        return nullptr;
    }
    return static_cast<zlScene*>(const_cast<zlSceneNode*>(root));
}

zlSceneNode* zlSceneNode::FindNode(const char* name)
{
    // Depth first, a node before its children, so the first of several equal names in that order
    // wins; name must not be null.
    if (std::strcmp(GetName(), name) == 0)
    {
        return this;
    }
    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        if (zlSceneNode* found = child->FindNode(name))
        {
            return found;
        }
    }
    return nullptr;
}

void zlSceneNode::DeleteBoundingVolume()
{
    m_nodeVolume = zlBoundingVolume(zlBoundingVolumeType_Zero);
}

void zlSceneNode::DeleteBoundingVolumeTree()
{
    m_treeVolume = zlBoundingVolume(zlBoundingVolumeType_Infinite);
}
