#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

/// The answer of a BSP tree query. On a hit: the triangle of the polygon's strip holding the contact (in strip
/// order), where the segment's line crosses the polygon's plane, the plane's unit normal as the polygon's first
/// three vertices give it (not turned towards the movement), and the id of what was hit. A miss is all zero.
struct zlxGBSPIntersection
{
    mlVector3D m_a;
    mlVector3D m_b;
    mlVector3D m_c;
    mlVector3D m_contactPoint;
    mlVector3D m_surfaceNormal;
    int32_t m_id = 0;
    bool m_hit = false;
};
