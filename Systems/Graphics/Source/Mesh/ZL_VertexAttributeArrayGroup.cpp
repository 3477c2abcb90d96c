/*
 * Copies the contents of a vertex set into plain arrays that the object owns, in float and in
 * compressed form. The set is locked only during construction, and the arrays can be read
 * afterwards without it, as zlMeshVertexTween does to fill its first key. Every array is allocated
 * for the full vertex count, whichever attributes the set has, so a reader need not test for
 * missing ones.
 */
#include "ZL_VertexAttributeArrayGroup.h"

#include "ZL_VertexIteratorGroup.h"

#include <algorithm>

namespace
{
constexpr int c_compressedVectorComponents = 3;
constexpr int c_compressedCoordinateComponents = 2;
}  // namespace

zlVertexAttributeArrayGroup::zlVertexAttributeArrayGroup(zlVertexSet& vertexSet)
    : m_vertexCount(std::max(vertexSet.GetVertexCount(), 0))
{
    const auto count = static_cast<size_t>(m_vertexCount);
    m_positions = std::make_unique<mlVector3D[]>(count);
    m_colors = std::make_unique<zlColor[]>(count);
    m_normals = std::make_unique<mlVector3D[]>(count);
    m_textureCoords = std::make_unique<mlVector2D[]>(count);
    // Compressed values lie one after another as single 16-bit numbers, three per vertex here and
    // two for texture coordinates.
    m_compressedPositions = std::make_unique<int16_t[]>(count * c_compressedVectorComponents);
    m_compressedNormals = std::make_unique<int16_t[]>(count * c_compressedVectorComponents);
    m_compressedTextureCoords = std::make_unique<int16_t[]>(count * c_compressedCoordinateComponents);
    // Leaves before locking, because an empty set has no last vertex to name in a lock range.
    if (m_vertexCount == 0)
    {
        return;
    }

    // An array the set lacks, or holds only compressed, stays zero.
    zlVertexIteratorGroup group(vertexSet, zlVertexSet::AccessMode_Read);
    // Both tests are needed: the float and compressed forms share one attribute bit, and only the
    // iterator shows which of them could be locked.
    const auto has = [&](uint32_t bit, bool locked) { return vertexSet.HasAttribute(bit) && locked; };
    for (int index = 0; index < m_vertexCount; ++index)
    {
        if (has(zlVertexSet::Attribute_Position, !group.m_position.IsNull()))
        {
            m_positions[index] = group.m_position[index];
        }
        if (has(zlVertexSet::Attribute_Normal, !group.m_normal.IsNull()))
        {
            m_normals[index] = group.m_normal[index];
        }
        if (has(zlVertexSet::Attribute_Color, !group.m_color.IsNull()))
        {
            m_colors[index] = group.m_color[index];
        }
        if (has(zlVertexSet::Attribute_TextureCoords, !group.m_textureCoords.IsNull()))
        {
            // Only the first texture stage is kept; coordinates of further stages are not copied.
            m_textureCoords[index] = group.m_textureCoords[index][0];
        }
        if (has(zlVertexSet::Attribute_Position, !group.m_compressedPosition.IsNull()))
        {
            const auto& position = group.m_compressedPosition[index];
            // Vertex 5 starts at element 5 * 3 = 15 and fills 15 to 17. The index is widened
            // before multiplying, so the product is not limited to the range of int.
            int16_t* target = &m_compressedPositions[static_cast<size_t>(index) * c_compressedVectorComponents];
            target[0] = position.x;
            target[1] = position.y;
            target[2] = position.z;
        }
        if (has(zlVertexSet::Attribute_Normal, !group.m_compressedNormal.IsNull()))
        {
            const auto& normal = group.m_compressedNormal[index];
            int16_t* target = &m_compressedNormals[static_cast<size_t>(index) * c_compressedVectorComponents];
            target[0] = normal.x;
            target[1] = normal.y;
            target[2] = normal.z;
        }
        if (has(zlVertexSet::Attribute_TextureCoords, !group.m_compressedTextureCoords.IsNull()))
        {
            const auto& coords = group.m_compressedTextureCoords[index][0];
            // With two components per vertex, vertex 5 fills elements 10 and 11.
            int16_t* target = &m_compressedTextureCoords[static_cast<size_t>(index) * c_compressedCoordinateComponents];
            target[0] = coords.x;
            target[1] = coords.y;
        }
    }
    // Ends the locks that the iterator group took in its constructor, once the last vertex has
    // been copied.
    vertexSet.Unlock();
}
