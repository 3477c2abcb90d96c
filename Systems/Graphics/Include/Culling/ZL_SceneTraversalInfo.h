#pragma once

#include <cstdint>

#include "ML_Matrix3x4.h"
#include "ZL_CameraSpaceFrustum.h"

class zlCamera;
class zlDisplayList;
class zlViewport;

/// The state of one culling pass of one scene display: the attribute filter, the frustum, the display lists
/// that visible nodes go into and the stack of node-to-camera matrices. The display builds it, writes the
/// camera's matrix into the first entry with PushMatrix, makes it current and culls the scene root.
class zlSceneTraversalInfo
{
public:
    static constexpr int c_maxDisplayLists = 8;
    static constexpr int c_matrixStackSize = 64;

    zlSceneTraversalInfo(const zlDisplayList* const* lists, int count, zlViewport& viewport, unsigned int mask,
                         unsigned int value, zlCamera& camera);
    zlSceneTraversalInfo(const zlSceneTraversalInfo&) = delete;
    zlSceneTraversalInfo& operator=(const zlSceneTraversalInfo&) = delete;
    /// Stops being current if it is.
    ~zlSceneTraversalInfo();

    static void SetTraversalInfo(zlSceneTraversalInfo& info) { s_current_traversal_info = &info; }

    /// A node passes the filter when (attributes & mask) == value; one that fails hides its subtree.
    bool PassesFilter(uint32_t attributes) const { return (attributes & m_mask) == m_value; }
    uint32_t GetFilterMask() const { return m_mask; }
    uint32_t GetFilterValue() const { return m_value; }

    zlCameraSpaceFrustum& GetFrustum() { return m_frustum; }
    const zlCameraSpaceFrustum& GetFrustum() const { return m_frustum; }
    zlCamera* GetCamera() const { return m_camera; }
    zlViewport* GetViewport() const { return m_viewport; }

    /// The current node-to-camera matrix.
    const mlMatrix3x4& GetTopMatrix() const { return m_top[-1]; }
    bool CanPushMatrix() const { return m_top < m_stack + c_matrixStackSize; }
    /// The caller checks CanPushMatrix first.
    void PushMatrix(const mlMatrix3x4& matrix) { *m_top++ = matrix; }
    void PopMatrix() { --m_top; }
    int GetMatrixDepth() const { return static_cast<int>(m_top - m_stack); }

    /// List `index`, or null when the index is outside the lists given.
    zlDisplayList* GetDisplayList(int index) const;
    int GetDisplayListCount() const { return m_listCount; }

    /// The traversal in progress, null between culls.
    static inline constinit zlSceneTraversalInfo* s_current_traversal_info = nullptr;

private:
    uint32_t m_mask = 0;
    uint32_t m_value = 0;
    zlCameraSpaceFrustum m_frustum;
    zlCamera* m_camera = nullptr;
    zlViewport* m_viewport = nullptr;
    mlMatrix3x4* m_top = nullptr;
    zlDisplayList* m_lists[c_maxDisplayLists] = {};
    int32_t m_listCount = 0;
    mlMatrix3x4 m_stack[c_matrixStackSize];
};

namespace zlCullTraversalInternal
{
/// The subtree being culled lies wholly inside the frustum, so the plane tests are skipped.
extern constinit uint8_t g_allInView;
}  // namespace zlCullTraversalInternal
