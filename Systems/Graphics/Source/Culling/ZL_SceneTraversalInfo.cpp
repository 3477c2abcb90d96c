/*
 * Sets up the state that one culling walk shares: attribute filter, frustum, matrix stack and
 * display lists. The constructor does not make the traversal current, but the destructor withdraws
 * it if it is, so no dangling pointer is left for Cull.
 */
#include "ZL_SceneTraversalInfo.h"

#include <algorithm>

#include "ZL_DisplayList.h"

constinit uint8_t zlCullTraversalInternal::g_allInView = 0;

zlSceneTraversalInfo::zlSceneTraversalInfo(const zlDisplayList* const* lists, int count, zlViewport& viewport,
                                           unsigned int mask, unsigned int value, zlCamera& camera)
    : m_mask(mask), m_value(value), m_frustum(camera, viewport), m_camera(&camera), m_viewport(&viewport),
      m_top(m_stack), m_listCount(std::clamp(count, 0, c_maxDisplayLists))
{
    // The clamped count bounds the copy: a negative count stores no lists, and entries past
    // c_maxDisplayLists are dropped.
    for (int index = 0; index < m_listCount; ++index)
    {
        m_lists[index] = const_cast<zlDisplayList*>(lists[index]);  // the traversal fills them
    }
}

zlSceneTraversalInfo::~zlSceneTraversalInfo()
{
    if (s_current_traversal_info == this)
    {
        s_current_traversal_info = nullptr;
    }
}

zlDisplayList* zlSceneTraversalInfo::GetDisplayList(int index) const
{
    return index >= 0 && index < m_listCount ? m_lists[index] : nullptr;
}
