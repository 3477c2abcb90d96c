#pragma once

#include "ZL_BoundingVolume.h"
#include "ZL_RenderDeviceTypes.h"

#include <cstdint>

/// One convex polygon of a BSP tree, drawn as a triangle strip of its first `m_vertexCount` vertices with the
/// surface of element `m_elementIndex`. The polygons of a chain lie in one plane; `m_chain` names the next one
/// by its leaf id (anything else ends the chain).
struct zlxGBSPLeaf
{
    static constexpr int c_maxVertices = 7;

    zlPrimitiveVertex m_vertices[c_maxVertices];
    int32_t m_vertexCount = 0;
    int32_t m_chain = 0;
    int32_t m_elementIndex = -1;
    zlBoundingVolume m_boundingVolume;
};

/// Nodes and leaves are named by one integer: node index i is i + 1, leaf index i is ~i; 0 names nothing.
constexpr int32_t zlxGBSPNodeID(int index)
{
    return index + 1;
}
constexpr int32_t zlxGBSPLeafID(int index)
{
    return ~index;
}
