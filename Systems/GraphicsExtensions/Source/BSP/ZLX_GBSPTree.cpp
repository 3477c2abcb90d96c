/*
 * Holds a binary space partition as two arrays, nodes and leaves, joined by signed ids: node ids
 * count up from 1, leaf ids down from -1, and 0 names nothing. Polygons that share a plane hang
 * together as chains through m_chain, which may begin at a node's polygon. The display list is
 * filled from these arrays, so the methods that replace them clear it as well. Elements and render
 * passes stand apart from the partition, and SetTree leaves both alone.
 */
#include "ZLX_GBSPTree.h"

#include "ZLX_GBSPRenderBehaviour.h"
#include "ZL_SceneNodeFactory.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
const zlSceneNodeClassRegistration s_registration("GBSPTree", typeid(zlxGBSPTree), &zlxGBSPTreeMaker::CreateInstance);
}  // namespace

// Empty, but a reference to it makes the linker take this object file from a static library, and
// with it the registration above.
void zlxGBSPInitialise() {}

zlxGBSPRenderPassBehaviour::zlxGBSPRenderPassBehaviour(zlxGBSPCurrentState* state)
    : m_currentState(state != nullptr ? state : new zlxGBSPCurrentState)
{
}

zlxGBSPTree::zlxGBSPTree() : m_displayList(std::make_unique<zlxGBSPDisplayList>())
{
    SetAttribute(zlSceneNodeAttribute_Visible | zlSceneNodeAttribute_Displayable);
    m_passes[0] = std::make_unique<zlxGBSPRenderPassBehaviour>();
    m_passes[0]->Attach(this);
    m_passCount = 1;
}

zlxGBSPTree::~zlxGBSPTree()
{
    DeleteContent();
}

void zlxGBSPTree::DeleteElements()
{
    // The elements own their behaviours through raw pointers, so these go before the array that
    // holds them.
    for (int index = 0; index < m_elementCount; ++index)
    {
        delete m_elements[index].m_renderBehaviour;
    }
    m_elements.reset();
    m_elementCount = 0;
}

void zlxGBSPTree::DeleteContent()
{
    m_displayList->Clear();
    m_nodes.reset();
    m_nodeCount = 0;
    m_leaves.reset();
    m_leafCount = 0;
    m_nextReserveLeaf = c_noReserve;
    m_rootIndex = 0;
    DeleteElements();
}

void zlxGBSPTree::SetTree(std::unique_ptr<zlxGBSPNode[]> nodes, int nodeCount, std::unique_ptr<zlxGBSPLeaf[]> leaves,
                          int leafCount, int32_t rootIndex)
{
    m_displayList->Clear();
    m_nodes = std::move(nodes);
    // A null array counts as empty whatever count came with it, and a negative count as 0, so the
    // lookups find nothing.
    m_nodeCount = m_nodes ? std::max(nodeCount, 0) : 0;
    m_leaves = std::move(leaves);
    m_leafCount = m_leaves ? std::max(leafCount, 0) : 0;
    m_nextReserveLeaf = c_noReserve;
    m_rootIndex = rootIndex;
}

void zlxGBSPTree::SetRenderPass(int index, zlxGBSPRenderPassBehaviour& pass)
{
    if (index < 0 || index >= c_maxRenderPasses)
    {
        // The pass is taken over even when the index is bad, so the caller must not use it after
        // the call.
        delete &pass;
        return;
    }
    std::unique_ptr<zlxGBSPRenderPassBehaviour>& slot = m_passes[index];
    // Resetting the slot to the pass it already holds would delete that pass.
    if (slot.get() != &pass)
    {
        slot.reset(&pass);
    }
    pass.Attach(this);
    // Setting a higher index first leaves empty slots below the count, for which GetRenderPass
    // answers null.
    m_passCount = std::max(m_passCount, index + 1);
}

zlxGBSPRenderPassBehaviour* zlxGBSPTree::GetRenderPass(int index) const
{
    return index >= 0 && index < c_maxRenderPasses ? m_passes[index].get() : nullptr;
}

void zlxGBSPTree::SetRenderBehaviour(int element, zlxGBSPRenderBehaviour* behaviour)
{
    // For an index without an element the behaviour is not taken over and stays the caller's.
    if (zlxGBSPElement* target = GetElement(element))
    {
        if (target->m_renderBehaviour != behaviour)
        {
            delete target->m_renderBehaviour;
        }
        target->m_renderBehaviour = behaviour;
    }
}

int zlxGBSPTree::AddElement(zlSurfaceProperties& surface)
{
    // The array is replaced by one a single entry longer, so pointers from GetElement do not
    // outlive this call.
    auto elements = std::make_unique<zlxGBSPElement[]>(static_cast<size_t>(m_elementCount) + 1);
    std::copy_n(m_elements.get(), m_elementCount, elements.get());
    elements[m_elementCount].m_surface = surface;
    m_elements = std::move(elements);
    return m_elementCount++;
}

zlxGBSPElement* zlxGBSPTree::GetElement(int index) const
{
    return index >= 0 && index < m_elementCount ? &m_elements[index] : nullptr;
}

zlxGBSPNode* zlxGBSPTree::GetNode(int id) const
{
    return id > 0 && id <= m_nodeCount ? &m_nodes[id - 1] : nullptr;
}

zlxGBSPLeaf* zlxGBSPTree::GetLeaf(int id) const
{
    const int index = ~id;
    return id < 0 && index < m_leafCount ? &m_leaves[index] : nullptr;
}

int zlxGBSPTree::LeafIndex(const zlxGBSPLeaf& leaf) const
{
    const zlxGBSPLeaf* first = m_leaves.get();
    // Node polygons lie outside the array and give -1. std::less orders unrelated pointers, which
    // a plain < need not do.
    if (first == nullptr || std::less<>()(&leaf, first) || !std::less<>()(&leaf, first + m_leafCount))
    {
        return -1;
    }
    return static_cast<int>(&leaf - first);
}

int zlxGBSPTree::GetLeavesInReserveCount() const
{
    return m_nextReserveLeaf >= 0 ? m_leafCount - m_nextReserveLeaf : 0;
}

void zlxGBSPTree::ReserveExtraLeaves(int count)
{
    const int remaining = GetLeavesInReserveCount();
    if (remaining > count)
    {
        return;
    }
    const int nextIndex = m_nextReserveLeaf >= 0 ? m_nextReserveLeaf : m_leafCount;
    // Tops the reserve up to count: with 10 leaves, 2 of them spare, a count of 5 gives 13 leaves,
    // and the next new one is still index 8. Pointers to leaves are stale afterwards.
    const int newCount = m_leafCount + (count - remaining);
    auto leaves = std::make_unique<zlxGBSPLeaf[]>(static_cast<size_t>(newCount));
    std::copy_n(m_leaves.get(), m_leafCount, leaves.get());
    m_leaves = std::move(leaves);
    m_leafCount = newCount;
    m_nextReserveLeaf = nextIndex;
    m_displayList->Clear();
}

zlxGBSPLeaf* zlxGBSPTree::CreateNewLeaf(int& id)
{
    const int remaining = GetLeavesInReserveCount();
    if (remaining <= 0)
    {
        id = 0;
        return nullptr;
    }
    const int index = m_nextReserveLeaf++;
    id = zlxGBSPLeafID(index);
    return &m_leaves[index];
}

int32_t zlxGBSPTree::FindIDFor(const zlxGBSPLeaf& leaf) const
{
    if (const int index = LeafIndex(leaf); index >= 0)
    {
        return zlxGBSPLeafID(index);
    }
    for (int index = 0; index < m_nodeCount; ++index)
    {
        if (&m_nodes[index].m_polygon == &leaf)
        {
            return zlxGBSPNodeID(index);
        }
    }
    return 0;
}

const zlxGBSPLeaf& zlxGBSPTree::FindStartOfChain(const zlxGBSPLeaf& leaf) const
{
    int current = LeafIndex(leaf);
    if (current < 0)
    {
        return leaf;
    }
    const auto names = [this](int index, int target) {
        return index >= 0 && index < m_leafCount && m_leaves[index].m_chain == zlxGBSPLeafID(target);
    };
    // A chain has at most one leaf per array entry, so a walk longer than that has met a loop.
    for (int steps = 0; steps < m_leafCount; ++steps)
    {
        int previous = -1;
        // Links point forward only, so the leaf before has to be searched for: the two neighbours
        // first, then the whole array.
        if (names(current - 1, current))
        {
            previous = current - 1;
        }
        else if (names(current + 1, current))
        {
            previous = current + 1;
        }
        else
        {
            for (int index = 0; index < m_leafCount && previous < 0; ++index)
            {
                if (names(index, current))
                {
                    previous = index;
                }
            }
        }
        if (previous < 0)
        {
            break;
        }
        current = previous;
    }
    // If a node's polygon leads into the chain, that polygon is the start, not the first leaf in
    // the array.
    for (int index = 0; index < m_nodeCount; ++index)
    {
        if (m_nodes[index].m_polygon.m_chain == zlxGBSPLeafID(current))
        {
            return m_nodes[index].m_polygon;
        }
    }
    return m_leaves[current];
}
