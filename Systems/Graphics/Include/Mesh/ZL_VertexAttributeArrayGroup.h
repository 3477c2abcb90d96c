#pragma once

#include <cstdint>
#include <memory>

#include "ML_Vector2D.h"
#include "ML_Vector3D.h"
#include "ZL_Color.h"

class zlVertexSet;

/// An owned snapshot of a vertex set's arrays, the rest pose of deformed meshes. Every array has an entry for
/// each vertex; attributes the set lacks stay zero. Texture coordinates are stage 0 only.
class zlVertexAttributeArrayGroup
{
public:
    /// Locks the set for reading, copies and unlocks.
    explicit zlVertexAttributeArrayGroup(zlVertexSet& vertexSet);

    int GetVertexCount() const { return m_vertexCount; }

    std::unique_ptr<mlVector3D[]> m_positions;
    std::unique_ptr<zlColor[]> m_colors;
    std::unique_ptr<mlVector3D[]> m_normals;
    std::unique_ptr<mlVector2D[]> m_textureCoords;
    std::unique_ptr<int16_t[]> m_compressedPositions;      ///< 3 a vertex
    std::unique_ptr<int16_t[]> m_compressedNormals;        ///< 3 a vertex
    std::unique_ptr<int16_t[]> m_compressedTextureCoords;  ///< 2 a vertex
    int32_t m_vertexCount = 0;
};
