/*
 * Decides for each element of a mesh whether it belongs to the detail level its controller
 * currently selects. Each level owns one inclusive range of element indices, set through SetRange
 * and tested in Render. A clone has its own ranges but follows the same controller.
 */
#include "ZLX_MeshDetailElementBehaviour.h"

#include "ZLX_MeshDetailController.h"

#include <algorithm>

zlxMeshDetailElementBehaviour::zlxMeshDetailElementBehaviour(zlxMeshDetailController* controller, int levelCount)
    : m_controller(controller), m_levelCount(std::max(levelCount, 0))
{
    m_ranges = std::make_unique<Range[]>(static_cast<size_t>(m_levelCount));
}

bool zlxMeshDetailElementBehaviour::Render(zlMeshSurface& /*mesh*/, zlMeshElement& /*element*/, int index)
{
    // Without a controller, level 0 is used.
    const int level = m_controller != nullptr ? m_controller->GetDetailLevel() : 0;
    if (level < 0 || level >= m_levelCount)
    {
        return false;
    }
    const Range& range = m_ranges[static_cast<size_t>(level)];
    // Both ends count, so a range of 0 to -1, as set for a mesh with no elements, matches nothing.
    return range.first <= index && index <= range.last;
}

zlMeshElementBehaviour* zlxMeshDetailElementBehaviour::Clone() const
{
    auto* copy = new zlxMeshDetailElementBehaviour(m_controller, m_levelCount);
    std::copy_n(m_ranges.get(), m_levelCount, copy->m_ranges.get());
    return copy;
}

void zlxMeshDetailElementBehaviour::SetRange(int level, int first, int last)
{
    if (level >= 0 && level < m_levelCount)
    {
        m_ranges[static_cast<size_t>(level)] = Range{first, last};
    }
}
