#pragma once

#include <cstdint>

#include "ZL_GeometryDescription.h"

class zlSceneNode;

/// The option word of one optimisation pass and the geometry description that mesh optimisation fills.
class zlSceneOptimiserInfo
{
public:
    explicit zlSceneOptimiserInfo(uint32_t options) : m_options(options) {}

    uint32_t GetOptions() const { return m_options; }
    void SetOptions(uint32_t options) { m_options = options; }
    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }

    zlGeometryDescription& GetDescription() { return m_description; }
    const zlGeometryDescription& GetDescription() const { return m_description; }

private:
    uint32_t m_options = 0;
    zlGeometryDescription m_description;
};

/// Runs optimisation passes over nodes. The bits below are handled by every node; mesh classes read more.
class zlSceneOptimiser
{
public:
    enum Option : uint32_t
    {
        Recurse = 0x1,                         ///< the children too, and an instance's prototype tree
        CollapseTransform = 0x4,               ///< push the transform into the content and the children
        UpdateBoundingVolumeTree = 0x4000,     ///< recompute the tree volume from the subtree
        RebuildBoundingVolumeTree = 0x100000,  ///< reset the tree volume first; needs UpdateBoundingVolumeTree
        StripNames = 0x200000,                 ///< drop names that are neither registered nor kept
        BakeRotation = 0x400000,               ///< push the rotation into the content and the children
        BakeScale = 0x800000,                  ///< push the scale into the content and the children
    };

    /// Optimises `node` with `options`; copies the geometry description out when `description` is not null.
    static void Optimise(zlSceneNode* node, unsigned int options, zlGeometryDescription* description);
};
