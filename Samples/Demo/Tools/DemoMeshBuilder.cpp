/*
 * Gathers vertices and triangle indices in memory, then hands them to the engine as a mesh. The
 * position, normal and texture coordinate arrays grow together, one entry per vertex, and the
 * indices count from the builder's first vertex, so several shapes can share one builder. AddBox
 * works through AddQuad, while AddSphere lays its own vertices; both leave the winding to
 * AddQuadIndices. MakeMesh comes last, as a mesh gets only what has been added by then.
 */
#include "DemoMeshBuilder.h"

#include "ZL_FaceSet.h"
#include "ZL_Material.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexSet.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr int c_corners = 4;
constexpr int c_axes = 3;

float Component(const mlVector3D& vector, int axis)
{
    return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

// The sign of `length` picks the direction, so this serves for outward normals as well as for
// offsets within a face.
mlVector3D Axis(int axis, float length)
{
    return {axis == 0 ? length : 0.0f, axis == 1 ? length : 0.0f, axis == 2 ? length : 0.0f};
}
/// Where a point of a box's face, measured from the box's low corner, falls in the face's texture: across the face
/// and up it on the sides, so that courses of stone lie level, and across x and y on the top and bottom.
mlVector2D TextureCoords(const mlVector3D& point, int axis, float sign)
{
    constexpr int c_up = 2;
    if (axis == c_up)
    {
        return {point.x, point.y};
    }
    // A side face lies along z and one horizontal axis; the coordinate along the face's own axis
    // is never read.
    const float across = axis == 0 ? point.y : point.x;
    return {sign > 0.0f ? across : -across, point.z};
}
}  // namespace

void DemoMeshBuilder::AddQuad(const mlVector3D (&corners)[4], const mlVector3D& normal,
                              const mlVector2D (&textureCoords)[4])
{
    // Taken before the pushes, so it numbers this quad's first corner. Indices are 16 bits wide,
    // which limits one builder to 65536 vertices.
    const auto first = static_cast<unsigned short>(m_positions.size());
    for (int corner = 0; corner < c_corners; ++corner)
    {
        m_positions.push_back(corners[corner]);
        // Quads share no vertices, because each corner carries its own face's normal: a box has 24
        // vertices, not 8, and its edges stay sharp.
        m_normals.push_back(normal);
        m_textureCoords.push_back(textureCoords[corner]);
    }
    AddQuadIndices(first, static_cast<unsigned short>(first + 1), static_cast<unsigned short>(first + 2),
                   static_cast<unsigned short>(first + 3));
}

void DemoMeshBuilder::AddQuadIndices(unsigned short a, unsigned short b, unsigned short c, unsigned short d)
{
    // Both triangles share the diagonal from a to c and run against the order of the arguments: 4,
    // 5, 6, 7 is stored as 4, 6, 5 and 4, 7, 6.
    for (const unsigned short corner : {a, c, b, a, d, c})
    {
        m_indices.push_back(corner);
    }
}

// Both `segments` and `rings` must be at least 1, since each is a divisor.
void DemoMeshBuilder::AddSphere(float radius, int segments, int rings)
{
    const auto first = static_cast<unsigned short>(m_positions.size());
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
        // One vertex more than there are segments: the last column lies where the first does but
        // has u at 1 instead of 0, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float u = static_cast<float>(segment) / static_cast<float>(segments);
            const float longitude = 2.0f * std::numbers::pi_v<float> * u;
            const mlVector3D normal(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
                                    std::sin(latitude));
            m_positions.push_back(normal * radius);
            m_normals.push_back(normal);
            m_textureCoords.push_back({u, v});
        }
    }
    // Eastwards and then northwards turns anticlockwise about the outward normal.
    const int row = segments + 1;
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            // With 8 segments a row holds 9 vertices, so in a builder's first shape ring 1,
            // segment 2 joins 11, 12, 21 and 20.
            const auto corner = static_cast<unsigned short>(first + ring * row + segment);
            AddQuadIndices(corner, static_cast<unsigned short>(corner + 1),
                           static_cast<unsigned short>(corner + 1 + row), static_cast<unsigned short>(corner + row));
        }
    }
}

void DemoMeshBuilder::AddBox(const mlVector3D& low, const mlVector3D& high, float tile)
{
    const mlVector3D centre = (low + high) * 0.5f;
    const mlVector3D half = (high - low) * 0.5f;
    const float cornerU[c_corners] = {-1, 1, 1, -1};
    const float cornerV[c_corners] = {-1, -1, 1, 1};
    for (int axis = 0; axis < c_axes; ++axis)
    {
        for (const float sign : {1.0f, -1.0f})
        {
            // u x v runs along the outward normal, so the corners below turn anticlockwise about it.
            const int uAxis = (axis + 1) % c_axes;
            const int vAxis = (axis + 2) % c_axes;
            const mlVector3D normal = Axis(axis, sign);
            mlVector3D corners[c_corners];
            mlVector2D textureCoords[c_corners];
            for (int corner = 0; corner < c_corners; ++corner)
            {
                // Multiplying by `sign` turns v over on the low faces, which is what points u x v
                // outwards there too.
                const mlVector3D offset = Axis(uAxis, cornerU[corner] * Component(half, uAxis)) +
                                          Axis(vAxis, cornerV[corner] * Component(half, vAxis) * sign);
                corners[corner] = centre + Axis(axis, sign * Component(half, axis)) + offset;
                // Adding `half` measures from the low corner instead of the centre. With half
                // sizes 0.5, 0.5, 1 and a tile of 2, the +x face's third corner is at y 1, z 2,
                // giving 0.5, 1.
                textureCoords[corner] = TextureCoords(offset + half, axis, sign) * (1.0f / tile);
            }
            AddQuad(corners, normal, textureCoords);
        }
    }
}

zlVertexSet* DemoMeshBuilder::MakeVertexSet(zlRenderDeviceBase& device) const
{
    const uint32_t attributes =
        zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal | zlVertexSet::Attribute_TextureCoords;
    zlVertexSet* set = device.CreateVertexSet(VertexCount(), attributes);
    if (set == nullptr)
    {
        return nullptr;
    }
    {
        // The inner block ends the iterators' life before the set is unlocked.
        zlVertexIteratorGroup vertices(*set, zlVertexSet::AccessMode_Write);
        for (int vertex = 0; vertex < VertexCount(); ++vertex)
        {
            const auto index = static_cast<size_t>(vertex);
            vertices.m_position[vertex] = m_positions[index];
            vertices.m_normal[vertex] = m_normals[index];
            vertices.m_textureCoords[vertex][0] = m_textureCoords[index];
        }
    }
    set->Unlock();
    return set;
}

std::unique_ptr<zlMeshSurface> DemoMeshBuilder::MakeMesh(zlRenderDeviceBase& device, zlTexture& texture,
                                                         const char* name) const
{
    auto mesh = std::make_unique<zlMeshSurface>();
    mesh->SetName(name);
    mesh->SetVertexSet(MakeVertexSet(device));
    mesh->CreateElement(
        new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, m_indices.data(), static_cast<int>(m_indices.size())),
        zlMaterialDefault, &texture);
    return mesh;
}
