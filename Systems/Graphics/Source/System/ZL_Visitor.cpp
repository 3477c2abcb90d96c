/*
 * Passes scene nodes and mesh surfaces to visitors, either one object or a tree walked from a
 * start node.
 */
#include "ZL_Visitor.h"

#include "ZL_SceneUtil.h"

void zlVisitor_ForEachNodeInTree::Visit(zlSceneNode& node) const
{
    // The start node comes first and bounds the walk. The next node is looked up after Visit
    // returns, so a visitor must leave the visited node valid.
    for (zlSceneNode* visited = &node; visited != nullptr;
         visited = zlSceneUtil::GetNextInTreeTraversal(&node, visited))
    {
        m_visitor->Visit(*visited);
    }
}

void zlVisitorAliases::ForSceneNode(zlSceneNode& node, const zlVisitor_SceneNode& visitor)
{
    visitor.Visit(node);
}

void zlVisitorAliases::ForMeshSurface(zlMeshSurface& surface, const zlVisitor_MeshSurface& visitor)
{
    visitor.Visit(surface);
}
