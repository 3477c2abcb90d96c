#pragma once

#include <memory>
#include <vector>

#include "ML_Matrix3x4.h"
#include "ZL_DisplayList.h"

/// One entry of a display list.
struct zlSceneNodeBinEntry
{
    zlSceneNode* node = nullptr;
    mlMatrix3x4 toCamera;
    uint32_t clip = 0;
};

/// A display list that draws each node with its own matrix, in the order the nodes were added.
/// The storage is kept across Clear, so a frame's culling allocates nothing once the list has grown to the
/// frame's size; a list that fills up grows and keeps the larger storage.
class zlDisplayListPerNode : public zlDisplayList
{
public:
    explicit zlDisplayListPerNode(int capacity);
    ~zlDisplayListPerNode() override;

    void Clear() override;
    void Add(zlSceneNode& node, const mlMatrix3x4& toCamera, unsigned int clip) override;
    /// Draws nothing while the display-list switch is off, not even the render behaviour's hooks.
    void Render() override;
    void Reserve(int count) override;
    void Release() override;
    int GetNodeCount() override;

    /// Entry `index`'s node, null outside 0 .. count - 1.
    zlSceneNode* GetSceneNode(int index);
    /// Entry `index`'s matrix to camera space and clip word; `index` must lie in 0 .. count - 1.
    const mlMatrix3x4& GetMatrix(int index) const { return m_bin->entries[static_cast<size_t>(index)].toCamera; }
    uint32_t GetClip(int index) const { return m_bin->entries[static_cast<size_t>(index)].clip; }

private:
    struct Bin
    {
        std::vector<zlSceneNodeBinEntry> entries;  // sized to the reserved count
        size_t used = 0;
    };

    std::unique_ptr<Bin> m_bin;
};
