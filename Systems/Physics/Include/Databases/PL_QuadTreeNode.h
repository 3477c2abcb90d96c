#pragma once

#include "ML_Vector2D.h"

#include <cstdint>
#include <memory>

/// A node of the version-109 face database's quad tree over x, y.
struct QuadTreeNode
{
    static constexpr int c_childCount = 4;
    /// The z range of a node whose faces' heights are not known.
    static constexpr float c_unboundedZ = 300000000.0f;

    QuadTreeNode* m_parent = nullptr;  ///< null at the root
    QuadTreeNode* m_children[c_childCount] = {};
    int32_t m_faceCount = 0;
    std::unique_ptr<int32_t[]> m_faceIndices;  ///< null when there are none
    float m_zMin = -c_unboundedZ;
    float m_zMax = c_unboundedZ;
    mlVector2D m_centre;
    mlVector2D m_halfSize;
};
