#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

/// A ground plane: the height at (x, y) is m_a x + m_b y + m_c.
struct plHeightMapSurface
{
    float Height(float x, float y) const { return m_a * x + m_b * y + m_c; }

    float m_a = 0.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;
};

/// One flat area of the height map, a triangle or parallelogram in plan, with its own coordinates
/// u = m_uX x + m_uY y + m_uC and w = m_wX x + m_wY y + m_wC: the triangle 0 <= u, 0 <= w, u + w <= 1, or the
/// parallelogram 0 <= u, w <= 1. 32 bytes, in an array aligned to 32.
struct plHeightMapArea
{
    static constexpr uint32_t c_parallelogramFlag = 0x8000000;
    static constexpr uint32_t c_notRecordedFlag = 0x10000000;  ///< a height query does not give it as its area
    static constexpr uint32_t c_lookHigherFlag = 0x20000000;   ///< after it, a height query looks for higher ground

    float U(float x, float y) const { return m_uX * x + m_uY * y + m_uC; }
    float W(float x, float y) const { return m_wX * x + m_wY * y + m_wC; }
    /// Whether (x, y) lies over the area and the area is not ignored by the scene's mask.
    bool Covers(float x, float y) const;
    /// The points where (u, w) is (0, 0), (0, 1) and (1, 0), with their heights on the area's surface.
    void GetVertices(mlVector3D& p0, mlVector3D& p1, mlVector3D& p2, const plHeightMapSurface* surfaces) const;

    float m_uX = 0.0f;
    float m_uY = 0.0f;
    float m_wX = 0.0f;
    float m_wY = 0.0f;
    float m_uC = 0.0f;
    float m_wC = 0.0f;
    uint32_t m_flags = 0;
    uint16_t m_surfaceIndex = 0;
    uint16_t m_normalIndex = 0;
};

static_assert(sizeof(plHeightMapArea) == 32);
