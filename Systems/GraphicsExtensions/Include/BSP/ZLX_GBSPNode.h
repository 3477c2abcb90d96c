#pragma once

#include "ML_Vector3D.h"
#include "ZLX_GBSPLeaf.h"
#include "ZL_BoundingVolume.h"

#include <cstdint>

/// A splitting node of a BSP tree. A point p lies inside when a·px + b·py + c·pz − d > 0, outside when below 0.
/// The node's own polygon lies in its plane; the sphere holds everything below the node.
struct zlxGBSPNode
{
    float m_a = 0.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
    float m_d = 0.0f;
    int32_t m_inside = 0;   ///< id of the child tree inside
    int32_t m_outside = 0;  ///< id of the child tree outside
    zlBoundingVolume m_boundingVolume;
    zlxGBSPLeaf m_polygon;

    /// The plane's value at `point`: positive inside, negative outside.
    float Side(const mlVector3D& point) const { return m_a * point.x + m_b * point.y + m_c * point.z - m_d; }
    mlVector3D Normal() const { return {m_a, m_b, m_c}; }
};
