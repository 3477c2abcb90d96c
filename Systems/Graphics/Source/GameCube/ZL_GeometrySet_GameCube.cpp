/*
 * Records the drawing of a face set into a GX display list, so that the mesh can be replayed
 * without sending its vertices call by call. The constructor picks a vertex format from the set's
 * attributes, converts the vertices to 16 bits and records into a scratch buffer that doubles
 * until the list fits. The finished list is then copied into a block of its exact size. The
 * geometry holds a reference on the vertex set from construction until the destructor releases it.
 */
#include "ZL_GeometrySet_GameCube.h"

#include "GX.h"
#include "OSCache.h"
#include "ZL_FaceSet.h"
#include "ZL_VertexSet_GameCube.h"

#include <cstring>

namespace
{

constexpr int c_displayListAlignment = 32;
/// The largest list worth trying to record: far beyond any mesh a game draws.
constexpr int c_largestScratchSize = 64 * 1024 * 1024;

enum VertexFormat : zlVertexFormat
{
    VertexFormat_Position = 1,
    VertexFormat_Normal = 2,
    VertexFormat_Colour = 3,
    VertexFormat_Texture = 5,
    VertexFormat_NormalTexture = 6,
    VertexFormat_ColourTexture = 7,
    VertexFormat_Sprite = 13,
};

zlVertexFormat ChooseVertexFormat(const zlVertexSet& set)
{
    const bool textured = set.HasAttribute(zlVertexSet::Attribute_TextureCoords);
    if (set.HasAttribute(zlVertexSet::Attribute_Format13))
    {
        return VertexFormat_Sprite;
    }
    // Normals win over colours: a set with normals, colours and texture coordinates gets format 6,
    // not 7.
    if (set.HasAttribute(zlVertexSet::Attribute_Normal))
    {
        return textured ? VertexFormat_NormalTexture : VertexFormat_Normal;
    }
    if (set.HasAttribute(zlVertexSet::Attribute_Color | zlVertexSet::Attribute_SecondColor))
    {
        return textured ? VertexFormat_ColourTexture : VertexFormat_Colour;
    }
    return textured ? VertexFormat_Texture : VertexFormat_Position;
}

}  // namespace

zlGeometrySet_GameCube::zlGeometrySet_GameCube(zlVertexSet_GameCube& vertexSet, const zlFaceSet& faceSet,
                                               bool keepFloat)
    : m_vertexSet(vertexSet)
{
    vertexSet.AddReference();
    SetVertexAttributeGroup(vertexSet.GetAttributes());
    SetVertexFormat(ChooseVertexFormat(vertexSet));

    zlVertexIterator<zlColor> colours;
    vertexSet.LockColor(zlVertexSet::AccessMode_Read, 0, -1, colours);
    vertexSet.Unlock();
    // Conversion comes before recording, so the list is made from the vertices in their final
    // form.
    vertexSet.ConvertTo16bit(keepFloat);

    uint32_t size = 0;
    // GXEndDisplayList returns 0 when the list overflowed its buffer, so a zero size means another
    // try with twice the space.
    for (int scratchSize = c_scratchSize; size == 0 && scratchSize <= c_largestScratchSize; scratchSize *= 2)
    {
        nuxMemoryAlignedBlock scratch;
        void* memory = scratch.Allocate(scratchSize, c_displayListAlignment);
        if (memory == nullptr)
        {
            break;
        }
        // GX writes the list past the CPU cache, so old cached lines must go first or they could
        // later be written back over it.
        DCInvalidateRange(memory, static_cast<uint32_t>(scratchSize));
        display_list_mode = 1;
        GXBeginDisplayList(memory, static_cast<uint32_t>(scratchSize));
        vertexSet.Render(faceSet);
        size = GXEndDisplayList();
        display_list_mode = 0;
        if (size != 0)
        {
            m_displayListData = static_cast<unsigned char*>(
                m_displayListBlock.Allocate(static_cast<int>(size), c_displayListAlignment));
            if (m_displayListData == nullptr)
            {
                break;
            }
            std::memcpy(m_displayListData, memory, size);
            // The copy may still sit in the CPU cache, while the graphics processor reads main
            // memory.
            DCFlushRange(m_displayListData, size);
            m_displayListSize = static_cast<int32_t>(size);
            total_display_list_size += m_displayListSize;
        }
    }
}

zlGeometrySet_GameCube::~zlGeometrySet_GameCube()
{
    m_displayListBlock.Deallocate();
    m_vertexSet.Release();
}
