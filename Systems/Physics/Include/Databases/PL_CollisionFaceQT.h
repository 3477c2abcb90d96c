#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

/// A face record of the version-109 layout. The file carries none, so they stay zero.
struct plCollisionFaceQT
{
    mlVector3D m_vertices[3];
    mlVector3D m_corner;
    mlVector3D m_edges[2];
    uint32_t m_flags = 0;
};
