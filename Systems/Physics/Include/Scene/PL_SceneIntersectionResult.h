#pragma once

#include "ML_Vector3D.h"

#include <cstdint>

class plCollisionMaterial;
struct plHeightMapArea;

/// What a ray, cylinder, first-collision or intersection query of the collision scene found. The scene sets the
/// starting values; each database replaces them only with a contact it prefers (most: a nearer time or a deeper
/// overlap).
struct plSceneIntersectionResult
{
    mlVector3D m_position;                      ///< the contact point
    float m_depth = 0.0f;                       ///< how far the tested shape lies inside the geometry
    mlVector3D m_push;                          ///< moves the shape out: m_depth x m_normal
    mlVector3D m_normal;                        ///< the surface normal at the contact, of unit length
    plCollisionMaterial* m_material = nullptr;  ///< of the database that reported
    uint32_t m_flags = 0;                       ///< of the edge, face or area hit
    float m_time = 0.0f;                        ///< fraction of the segment or movement: 0 the start, 1 the end
    float m_distance = 0.0f;                    ///< 300000000 from the scene's queries; no database reads it
};

/// What a height query found under a point.
struct plHeightMapResult
{
    float m_height = 0.0f;              ///< the point's z minus the ground's
    mlVector3D m_normal;                ///< the ground's normal
    uint32_t m_flags = 0;               ///< of the area found; the height map's type bit 0x4000000 when none
    plHeightMapArea* m_area = nullptr;  ///< the area found, the hint for the next query; null when none
};
