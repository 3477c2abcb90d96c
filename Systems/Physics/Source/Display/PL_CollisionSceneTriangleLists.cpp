/*
 * Builds the meshes behind the collision displays from a flat array of triangle corners. The array
 * is cut into runs of limited size, and each run becomes a mesh surface with its own vertex set,
 * indices, material and optimised geometry. The surfaces are then joined into one tree with the
 * last run's surface as its root, and a plain empty node is returned if there is none.
 */
#include "PL_CollisionSceneDisplay.h"

#include "ZL_FaceSet.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_TextureArchive.h"
#include "ZL_VertexIteratorGroup.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr unsigned c_vertexAttributes =
    zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Color | zlVertexSet::Attribute_TextureCoords;
/// Each surface as it is made: its device geometry sets and state blocks, and its sphere from the vertices.
constexpr unsigned c_surfaceOptimiseOptions = 0x260b;
constexpr const char c_textureName[] = "FrontBack";
constexpr mlVector2D c_cornerTextureCoords[c_triangleCorners] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};

/// The surface of one run of `count` triangles from `first` on; null without a render device.
zlMeshSurface* MakeRun(const mlVector3D* vertices, const mlVector2D* textureCoords, int first, int count,
                       const zlColor& color, zlTexture* texture)
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    const int vertexCount = c_triangleCorners * count;
    zlVertexSet* vertexSet = device != nullptr ? device->CreateVertexSet(vertexCount, c_vertexAttributes) : nullptr;
    if (vertexSet == nullptr)
    {
        return nullptr;
    }

    std::vector<unsigned short> indices(static_cast<size_t>(vertexCount));
    for (int index = 0; index < vertexCount; ++index)
    {
        // Indices are 16 bits wide and start again at 0 in each run, so a run can have at most
        // 65536 vertices, which is 21845 whole triangles. c_maxTrianglesPerSurface has to stay
        // within that.
        indices[static_cast<size_t>(index)] = static_cast<unsigned short>(index);
    }
    auto* faces = new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList);
    faces->Add(zlFaceSet::PrimitiveType_TriangleList, indices.data(), vertexCount, false);

    vertexSet->InitialiseDefaultAttributes();
    zlVertexIteratorGroup locked(*vertexSet, zlVertexSet::AccessMode_ReadWrite);
    for (int vertex = 0; vertex < vertexCount; ++vertex)
    {
        const int corner = vertex % c_triangleCorners;
        // `first` counts triangles and `vertex` counts corners: with first = 100, vertex 4 reads
        // entry 304 and is corner 1 of triangle 101.
        const int source = c_triangleCorners * first + vertex;
        locked.m_position[vertex] = vertices[source];
        locked.m_textureCoords[vertex][0] =
            textureCoords != nullptr ? textureCoords[source] : c_cornerTextureCoords[corner];
        // The middle corner is black, so the colour fades across each triangle and neighbours in
        // the same colour can be told apart.
        locked.m_color[vertex] = corner == 1 ? zlColorBlack : color;
    }
    vertexSet->Unlock();

    zlMaterial material;
    material.ambient = zlColorBlack;
    material.opacity = 1.0f;
    material.diffuseRed = zlColorWhite.r;
    material.diffuseGreen = zlColorWhite.g;
    material.diffuseBlue = zlColorWhite.b;
    material.specular = zlColorBlack;
    material.specularPower = 0.0f;
    auto* surface = new zlMeshSurface();
    surface->SetVertexSet(vertexSet);
    surface->CreateElement(faces, material, nullptr);
    // Comes after the vertices are written, since the bounding sphere is computed from them.
    zlSceneOptimiser::Optimise(surface, c_surfaceOptimiseOptions, nullptr);
    // The element may have no surface properties, and the surface is then returned without the
    // texture.
    if (zlSurfaceProperties* properties = surface->GetElement(0).GetSurfaceProperties(); properties != nullptr)
    {
        properties->SetTexture(0, texture);
    }
    return surface;
}
}  // namespace

zlSceneNode* MakeTriangleLists(const mlVector3D* vertices, int count, const zlColor& color,
                               const mlVector2D* textureCoords)
{
    zlTextureArchive* archive = zlTextureArchive::GetInstance();
    zlTexture* texture = archive != nullptr ? archive->GetTexture(c_textureName) : nullptr;

    auto* group = new zlSceneNode();
    for (int first = 0; first < count; first += c_maxTrianglesPerSurface)
    {
        // The last run takes what is left: with a limit of M, 2M + 1 triangles give runs of M, M
        // and 1.
        const int run = std::min(c_maxTrianglesPerSurface, count - first);
        zlMeshSurface* surface = MakeRun(vertices, textureCoords, first, run, color, texture);
        if (surface == nullptr)
        {
            // A run that cannot be made ends the loop, but the surfaces made before it are kept.
            break;
        }
        surface->SetParent(group, 0);
    }
    zlSceneNode* last = group->GetFirstChild();
    // Reached with no triangles or when the first run fails. Callers get an empty node here and
    // not null.
    if (last == nullptr)
    {
        return group;
    }

    // The last run's surface takes the earlier ones, which sit behind it in reverse order.
    last->SetParent(nullptr, 0);
    // Giving a child a new parent takes it out of the group, which ends the loop. The root had to
    // be detached first, or it would come up here and be made its own child.
    while (zlSceneNode* earlier = group->GetFirstChild())
    {
        earlier->SetParent(last, 0);
    }
    delete group;
    return last;
}
