/*
 * Wraps the drawing of a subtree in an opening and a closing call. Cull lets zlSceneNode list the
 * switcher and its children, then lists the switcher a second time, so that Render is called
 * before and after the children. Render tells the two apart by counting its calls.
 */
#include "ZL_SceneStateSwitcher.h"

#include "ZL_DisplayListPerNode.h"
#include "ZL_SceneTraversalInfo.h"

namespace
{
/// Whether culling just listed `node` as entry `index` of `list`.
bool IsListedAt(zlDisplayList& list, int index, const zlSceneNode* node)
{
    // Only a per-node list can say which node an entry belongs to; for other lists, having grown
    // past the index has to do.
    if (auto* perNode = dynamic_cast<zlDisplayListPerNode*>(&list))
    {
        return perNode->GetSceneNode(index) == node;
    }
    return list.GetNodeCount() > index;
}
}  // namespace

zlSceneStateSwitcher::zlSceneStateSwitcher()
{
    SetAttribute(zlSceneNodeAttribute_Visible);
}

void zlSceneStateSwitcher::Cull()
{
    zlSceneTraversalInfo* traversal = zlSceneTraversalInfo::s_current_traversal_info;
    if (traversal == nullptr)
    {
        return;
    }
    int notedCounts[c_displayListCount] = {};
    for (int index = 0; index < c_displayListCount; ++index)
    {
        if (zlDisplayList* list = traversal->GetDisplayList(index))
        {
            // The count before culling is also the index at which the switcher's own entry will
            // land.
            notedCounts[index] = list->GetNodeCount();
        }
    }

    zlSceneNode::Cull();

    // A switcher that was filtered, hidden or culled has no opening entry, so it gets no closing one either:
    // PostRenderTree never runs without PreRenderTree.
    zlDisplayList* ownList = traversal->GetDisplayList(GetDisplayListIndex());
    if (ownList != nullptr && traversal->GetMatrixDepth() > 0 &&
        IsListedAt(*ownList, notedCounts[GetDisplayListIndex()], this))
    {
        ownList->Add(*this, traversal->GetTopMatrix(), c_clipUntested);
    }
    for (int index = 0; index < c_displayListCount; ++index)
    {
        if (zlDisplayList* list = traversal->GetDisplayList(index))
        {
            // In its own list, going from 5 entries to 10 means 3 listed nodes between the opening
            // and closing entries.
            m_listedCounts[index] = list->GetNodeCount() - notedCounts[index] - 2;
        }
    }
    // Starts each cull on an even count, so the next Render opens.
    m_renderCount = 0;
}

void zlSceneStateSwitcher::Render()
{
    if (m_renderCount % 2 != 0)
    {
        PostRenderTree();
    }
    else
    {
        PreRenderTree();
    }
    ++m_renderCount;
}

void zlSceneStateSwitcher::PreRenderTree() {}

void zlSceneStateSwitcher::PostRenderTree() {}
