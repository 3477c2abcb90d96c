/*
 * Builds a cube mesh from eight shared corners and a fixed triangle list. CreateCube gets the
 * filled vertex set from CreateBoxVertexSet8 and joins it with the indices in a new surface; with
 * no render device or no vertex set it returns null.
 */
#include "ZLX_MeshPrimitives.h"

#include "ZL_FaceSet.h"
#include "ZL_MeshSurface.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_VertexSet.h"

namespace
{
constexpr int c_boxCorners = 8;
// Corner numbers follow the bit scheme of CreateBoxVertexSet8, so the two must change together.
// The winding is the same on all faces: the first triangle's edges run along +x and +y, whose
// cross product is +z, into the box from its z- side.
constexpr unsigned short c_cubeIndices[] = {
    0, 1, 2, 1, 3, 2,  // z-
    4, 6, 5, 5, 6, 7,  // z+
    0, 4, 1, 1, 4, 5,  // y-
    2, 3, 6, 3, 7, 6,  // y+
    0, 2, 4, 2, 6, 4,  // x-
    1, 5, 7, 3, 1, 7,  // x+
};

/// Eight corners at +-x, +-y, +-z: corner i takes + on x for bit 0, on y for bit 1 and on z for bit 2.
zlVertexSet* CreateBoxVertexSet8(float x, float y, float z, unsigned int attributes)
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    zlVertexSet* set = device != nullptr ? device->CreateVertexSet(c_boxCorners, attributes) : nullptr;
    if (set == nullptr)
    {
        return nullptr;
    }
    set->InitialiseDefaultAttributes();
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    zlVertexIterator<zlVertexSet::TextureCoords> textureCoords;
    constexpr int last = c_boxCorners - 1;
    // The last index is inclusive, so 0 to 7 covers the eight corners.
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, last, positions);
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, last, normals);
    set->LockTextureCoords(zlVertexSet::AccessMode_Write, 0, last, textureCoords);
    for (int corner = 0; corner < c_boxCorners; ++corner)
    {
        const bool right = (corner & 1) != 0;
        const bool back = (corner & 2) != 0;
        const bool top = (corner & 4) != 0;
        const mlVector3D position(right ? x : -x, back ? y : -y, top ? z : -z);
        if (!positions.IsNull())
        {
            positions[corner] = position;
        }
        if (!normals.IsNull())
        {
            // As corners are shared by three faces, the normal points from the centre through the
            // corner, about (0.577, 0.577, 0.577) for corner 7 of a cube with positive size.
            mlVector3D normal = position;
            normal.NormaliseSafe();  // a cube of size 0 keeps zero normals
            normals[corner] = normal;
        }
        if (!textureCoords.IsNull())
        {
            textureCoords[corner][0] = mlVector2D(right ? 1.0f : 0.0f, back ? 1.0f : 0.0f);
        }
    }
    set->Unlock();
    return set;
}
}  // namespace

zlMeshSurface* zlxMeshPrimitives::CreateCube(float size, unsigned int attributes)
{
    // The size is the distance from the centre to a face, so a size of 1 gives edges of length 2.
    zlVertexSet* vertices = CreateBoxVertexSet8(size, size, size, attributes);
    if (vertices == nullptr)
    {
        return nullptr;
    }
    auto* faces = new zlFaceSet(zlFaceSet::PrimitiveType_TriangleList, c_cubeIndices,
                                static_cast<int>(sizeof(c_cubeIndices) / sizeof(c_cubeIndices[0])));
    auto* cube = new zlMeshSurface(vertices, faces);
    cube->SetName("cube");
    return cube;
}
