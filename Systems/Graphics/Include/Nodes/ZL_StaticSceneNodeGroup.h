#pragma once

#include "ML_Matrix3x4.h"
#include "ZL_ScenePartition.h"

#include <cstdint>
#include <vector>

class zlCameraSpaceFrustum;

/// Culls and draws a static subtree in one pass with one matrix. The subtree's nodes must have no transforms
/// of their own and be no instances (`Validate` reports those that are), and the group itself must not be
/// visible: it is listed once, in display list 0, and draws its visible nodes from there. With static groups
/// switched off it culls like any node.
class zlStaticSceneNodeGroup : public zlScenePartition
{
public:
    /// Room for `nodeCount` visible nodes; more make room for themselves.
    explicit zlStaticSceneNodeGroup(int nodeCount);

    void SetNodeCount(int nodeCount);
    int GetEntryCount() const { return m_entryCount; }
    zlSceneNode* GetEntryNode(int index) const { return m_entries[index].node; }
    uint32_t GetEntryClip(int index) const { return m_entries[index].clip; }

    void Cull() override;
    /// Collects `node` and its subtree: no attribute filter and no cull behaviour is asked.
    void CullFast(zlSceneNode* node);
    /// Draws the entries of the last cull under the group's matrix.
    void Render() override;
    void Validate(zlSceneValidationInfo& info) override;

private:
    struct Entry
    {
        zlSceneNode* node = nullptr;
        uint32_t clip = 0;
    };

    void AddEntry(zlSceneNode* node, uint32_t clip);

    std::vector<Entry> m_entries;
    int m_entryCount = 0;
    int m_nodeCount = 0;
    const zlCameraSpaceFrustum* m_frustum = nullptr;
    mlMatrix3x4 m_toCamera;
};

/// Set while the subtree being collected lies wholly inside the frustum.
extern bool cullFast_AllChildrenContained;
/// Set while a static group draws its nodes.
extern bool g_isRenderingStaticSceneNodeGroup;
