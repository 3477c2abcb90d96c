/*
 * Keeps the vertex arrays of a console vertex set, hands them out for access and draws face sets
 * from them through GX. A Lock call points an iterator into one array; Unlock writes the arrays
 * back from the CPU cache so that the graphics processor sees them. ConvertTo16bit replaces float
 * normals, texture coordinates and colours by compact forms, and Clone turns those back into
 * floats. Render describes the existing arrays to GX through the descriptor and then sends the
 * valid face groups as indices. The attribute table is shared by all descriptors, so a set must
 * describe itself again before it draws.
 */
#include "ZL_VertexSet_GameCube.h"

#include "ML_FloatToInteger.h"
#include "OSCache.h"
#include "ZL_FaceSet.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_VertexSetStorage_GameCube.h"

#include <algorithm>
#include <cmath>

// Non-zero allows 8-bit indices in Render; with 0 every group goes out with 16-bit ones.
constinit int32_t display_list_mode = 0;
constinit int32_t total_display_list_size = 0;
constinit int32_t tcoord_overflow = 0;
// One list per vertex format, shared by every descriptor: the last CreateVertexDescriptor for a
// format decides what it holds.
GXAttr zlVertexDescriptor_GameCube::s_vertexDescriptors[c_vertexFormatCount][c_maxAttributes] = {};

namespace
{

// Must match the fraction bits given to GX: 2 to the 14th is 16384, so 1.0 is stored as 16384 and
// -0.5 as -8192.
constexpr float c_normalScale = 16384.0f;
constexpr uint8_t c_normalFractionBits = 14;
// Tied to its fraction bits in the same way: 2 to the 8th is 256, so a coordinate of 1.5 is stored
// as 384.
constexpr float c_textureScale = 256.0f;
constexpr uint8_t c_textureFractionBits = 8;
// 128 times 256 is 32768, one more than a short can hold.
constexpr float c_textureLimit = 128.0f;
// GX takes an all-ones position index as a vertex to skip, so index 255 has to go out as 16 bits.
constexpr unsigned short c_largestByteIndex = 254;
constexpr int c_indicesPerTriangle = 3;

template <typename T>
std::unique_ptr<T[]> MakeArray(int count)
{
    return std::make_unique<T[]>(static_cast<size_t>(std::max(count, 0)));
}

template <typename T>
void StoreRange(const std::unique_ptr<T[]>& array, int count)
{
    if (array != nullptr)
    {
        DCStoreRange(array.get(), static_cast<uint32_t>(count) * sizeof(T));
    }
}

template <typename T, typename U>
void SetIterator(zlVertexIterator<T>& iterator, U* array, int first)
{
    // A cleared iterator tells the caller that the attribute does not exist in this form.
    if (array == nullptr)
    {
        iterator.Clear();
        return;
    }
    iterator.pointer = reinterpret_cast<T*>(array + first);
    iterator.stride = static_cast<int32_t>(sizeof(U));
}

void WriteIndex(GXAttrType indexType, unsigned short index, void (*write8)(uint8_t), void (*write16)(uint16_t))
{
    // The cast loses nothing: Render picks GX_INDEX8 only when the largest index of the group is
    // at most 254.
    if (indexType == GX_INDEX8)
    {
        write8(static_cast<uint8_t>(index));
    }
    else
    {
        write16(index);
    }
}

}  // namespace

// ---- Descriptor -------------------------------------------------------------------------------------------

void zlVertexDescriptor_GameCube::Append(GXAttr attribute, const void* array, uint8_t stride)
{
    // The table and the two member arrays share one position, so entry n of each describes the
    // same attribute. CreateVertexDescriptor appends at most four.
    s_vertexDescriptors[m_format][m_attributeCount] = attribute;
    m_arrays[m_attributeCount] = array;
    m_strides[m_attributeCount] = stride;
    ++m_attributeCount;
}

// Rebuilt from the start on each call, so it picks up arrays that a conversion has replaced since.
// GX fixes the order of the blocks: position, normal, colour, texture coordinate. RenderPrimitive
// writes its indices in that same order.
void zlVertexDescriptor_GameCube::CreateVertexDescriptor(GXVtxFmt format)
{
    const zlVertexSetStorage_GameCube& storage = m_storage;
    m_format = format;
    m_attributeCount = 0;
    if ((m_flags & Flag_Position) != 0 && storage.positions != nullptr)
    {
        GXSetVtxAttrFmt(format, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        Append(GX_VA_POS, storage.positions.get(), sizeof(mlVector3D));
    }
    if ((m_flags & Flag_Normal) != 0)
    {
        if (storage.normals16 != nullptr)
        {
            GXSetVtxAttrFmt(format, GX_VA_NRM, GX_NRM_XYZ, GX_S16, c_normalFractionBits);
            Append(GX_VA_NRM, storage.normals16.get(), sizeof(zlVertexSet::CompressedVector));
        }
        else if (storage.normals != nullptr)
        {
            GXSetVtxAttrFmt(format, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
            Append(GX_VA_NRM, storage.normals.get(), sizeof(mlVector3D));
        }
    }
    // A set marked coloured without a colour array draws white: the processor's colour of a vertex without one.
    if ((m_flags & Flag_Color) != 0 && storage.coloursRGBA8 != nullptr)
    {
        GXSetVtxAttrFmt(format, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        Append(GX_VA_CLR0, storage.coloursRGBA8.get(), sizeof(GXColor));
    }
    if ((m_flags & Flag_TextureCoord) != 0)
    {
        // After an overflow there is no 16-bit array, so the float one is used even though the set
        // counts as converted.
        if (storage.textureCoords16 != nullptr)
        {
            GXSetVtxAttrFmt(format, GX_VA_TEX0, GX_TEX_ST, GX_S16, c_textureFractionBits);
            Append(GX_VA_TEX0, storage.textureCoords16.get(), sizeof(mlVector2DI<short, 6>));
        }
        else if (storage.textureCoords != nullptr)
        {
            GXSetVtxAttrFmt(format, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
            Append(GX_VA_TEX0, storage.textureCoords.get(), sizeof(mlVector2D));
        }
    }
}

void zlVertexDescriptor_GameCube::RenderPrimitive(GXPrimitive primitive, int count, const unsigned short* indices,
                                                  GXAttrType indexType) const
{
    GXBegin(primitive, m_format, static_cast<uint16_t>(count));
    if (m_attributeCount == 0 || s_vertexDescriptors[m_format][0] != GX_VA_POS)
    {
        return;
    }
    // Each vertex writes one index per attribute in table order, since GX reads the stream by
    // position and finds no markers in it. The same index serves all attributes because the arrays
    // run parallel.
    for (int vertex = 0; vertex < count; ++vertex)
    {
        const unsigned short index = indices[vertex];
        for (int attribute = 0; attribute < m_attributeCount; ++attribute)
        {
            switch (s_vertexDescriptors[m_format][attribute])
            {
            case GX_VA_POS:
                WriteIndex(indexType, index, GXPosition1x8, GXPosition1x16);
                break;
            case GX_VA_NRM:
                WriteIndex(indexType, index, GXNormal1x8, GXNormal1x16);
                break;
            case GX_VA_CLR0:
                WriteIndex(indexType, index, GXColor1x8, GXColor1x16);
                break;
            default:
                WriteIndex(indexType, index, GXTexCoord1x8, GXTexCoord1x16);
                break;
            }
        }
    }
}

// ---- Vertex set -------------------------------------------------------------------------------------------

zlVertexSet_GameCube::zlVertexSet_GameCube(int vertexCount, uint32_t attributes, zlRenderDeviceBase* device)
    : zlVertexSet(vertexCount, attributes), m_device(device), m_storage(std::make_unique<zlVertexSetStorage_GameCube>())
{
    zlVertexSetStorage_GameCube& storage = *m_storage;
    storage.vertexCount = vertexCount;
    Unlock();
    // Only float arrays are made here; the 16-bit forms come with ConvertTo16bit, and the RGBA8
    // colours with that or the first draw.
    if (HasAttribute(Attribute_Position))
    {
        storage.positions = MakeArray<mlVector3D>(vertexCount);
    }
    if (HasAttribute(Attribute_Normal))
    {
        storage.normals = MakeArray<mlVector3D>(vertexCount);
    }
    if (HasAttribute(Attribute_TextureCoords))
    {
        storage.textureCoords = MakeArray<mlVector2D>(vertexCount);
    }
    if (HasAttribute(Attribute_Color))
    {
        storage.colours = MakeArray<zlColor>(vertexCount);
    }
    if (HasAttribute(Attribute_Intensity))
    {
        storage.intensities = MakeArray<float>(vertexCount);
    }
    uint32_t flags = 0;
    flags |= HasAttribute(Attribute_Position) ? zlVertexDescriptor_GameCube::Flag_Position : 0u;
    flags |= HasAttribute(Attribute_Normal) ? zlVertexDescriptor_GameCube::Flag_Normal : 0u;
    flags |= HasAttribute(Attribute_Color | Attribute_SecondColor) ? zlVertexDescriptor_GameCube::Flag_Color : 0u;
    flags |= HasAttribute(Attribute_TextureCoords) ? zlVertexDescriptor_GameCube::Flag_TextureCoord : 0u;
    // The descriptor refers to the storage rather than copying it, so it sees later changes of the
    // arrays. The storage object must therefore stay in place while the descriptor is used.
    m_descriptor = std::make_unique<zlVertexDescriptor_GameCube>(storage, flags);
}

zlVertexSet_GameCube::~zlVertexSet_GameCube() = default;

bool zlVertexSet_GameCube::IsAttributeSupported(Attribute attribute) const
{
    return HasAttribute(attribute);
}

bool zlVertexSet_GameCube::IsLocked() const
{
    return m_storage->locked;
}

int zlVertexSet_GameCube::GetVertexCount() const
{
    return m_storage->vertexCount;
}

void zlVertexSet_GameCube::LockPosition(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator)
{
    SetIterator(iterator, m_storage->positions.get(), first);
    m_storage->locked = true;
}

void zlVertexSet_GameCube::LockPosition(AccessMode, int, int, zlVertexIterator<CompressedVector>&) {}

void zlVertexSet_GameCube::LockNormal(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator)
{
    // The float normals are gone after a conversion that did not keep them; the compressed
    // overload then gives access.
    SetIterator(iterator, m_storage->normals.get(), first);
    // A lock taken earlier on another array stays in force when this one finds nothing.
    m_storage->locked = m_storage->locked || !iterator.IsNull();
}

void zlVertexSet_GameCube::LockNormal(AccessMode, int first, int, zlVertexIterator<CompressedVector>& iterator)
{
    SetIterator(iterator, m_storage->normals16.get(), first);
    m_storage->locked = m_storage->locked || !iterator.IsNull();
}

void zlVertexSet_GameCube::LockColor(AccessMode, int first, int, zlVertexIterator<zlColor>& iterator)
{
    SetIterator(iterator, m_storage->colours.get(), first);
    if (!iterator.IsNull())
    {
        m_storage->locked = true;
        // Marked when the array is handed out, because writes through the iterator cannot be seen.
        // The RGBA8 colours are made again at the next refresh.
        m_storage->coloursChanged = true;
    }
}

void zlVertexSet_GameCube::LockIntensity(AccessMode, int first, int, zlVertexIterator<float>& iterator)
{
    SetIterator(iterator, m_storage->intensities.get(), first);
}

void zlVertexSet_GameCube::LockTextureCoords(AccessMode, int first, int, zlVertexIterator<TextureCoords>& iterator)
{
    mlVector2D* coords = HasAttribute(Attribute_TextureCoords) ? m_storage->textureCoords.get() : nullptr;
    if (coords == nullptr)
    {
        iterator.Clear();
        return;
    }
    iterator.pointer = reinterpret_cast<TextureCoords*>(coords + first);
    iterator.stride = sizeof(mlVector2D);
    m_storage->locked = true;
}

void zlVertexSet_GameCube::LockTextureCoords(AccessMode, int first, int,
                                             zlVertexIterator<CompressedTextureCoords>& iterator)
{
    auto* coords = HasAttribute(Attribute_TextureCoords) ? m_storage->textureCoords16.get() : nullptr;
    if (coords == nullptr)
    {
        iterator.Clear();
        return;
    }
    iterator.pointer = reinterpret_cast<CompressedTextureCoords*>(coords + first);
    iterator.stride = sizeof(mlVector2DI<short, 6>);
    m_storage->locked = true;
}

void zlVertexSet_GameCube::Unlock()
{
    zlVertexSetStorage_GameCube& storage = *m_storage;
    const int count = storage.vertexCount;
    // Null arrays are skipped, so both forms can be listed whatever state the set is in. Locks do
    // not nest: one Unlock ends them all.
    StoreRange(storage.positions, count);
    StoreRange(storage.normals, count);
    StoreRange(storage.textureCoords, count);
    StoreRange(storage.colours, count);
    StoreRange(storage.intensities, count);
    StoreRange(storage.normals16, count);
    StoreRange(storage.textureCoords16, count);
    StoreRange(storage.coloursRGBA8, count);
    storage.locked = false;
}

// Returns null without a device, or when the device makes another kind of vertex set.
zlVertexSet* zlVertexSet_GameCube::Clone() const
{
    if (m_device == nullptr)
    {
        return nullptr;
    }
    auto* clone = dynamic_cast<zlVertexSet_GameCube*>(m_device->CreateVertexSet(m_vertexCount, m_attributes));
    if (clone == nullptr)
    {
        return nullptr;
    }
    const zlVertexSetStorage_GameCube& source = *m_storage;
    zlVertexSetStorage_GameCube& target = *clone->m_storage;
    const auto count = static_cast<size_t>(std::max(std::min(source.vertexCount, target.vertexCount), 0));
    // Copies only where both sides have the array; data that exists only in converted form is left
    // to the loop below.
    const auto copy = [count](const auto& from, auto& to) {
        if (from != nullptr && to != nullptr)
        {
            std::copy(from.get(), from.get() + count, to.get());
        }
    };
    copy(source.positions, target.positions);
    copy(source.intensities, target.intensities);
    copy(source.normals, target.normals);
    copy(source.textureCoords, target.textureCoords);
    copy(source.colours, target.colours);
    // What the compile converted comes back as floats.
    for (size_t vertex = 0; vertex < count; ++vertex)
    {
        // The 16-bit form is used only when the float one is gone. A stored 8192 comes back as
        // 0.5, but what rounding removed is not restored.
        if (source.normals == nullptr && source.normals16 != nullptr && target.normals != nullptr)
        {
            const CompressedVector& n = source.normals16[vertex];
            target.normals[vertex] = {n.x / c_normalScale, n.y / c_normalScale, n.z / c_normalScale};
        }
        if (source.textureCoords == nullptr && source.textureCoords16 != nullptr && target.textureCoords != nullptr)
        {
            const mlVector2DI<short, 6>& t = source.textureCoords16[vertex];
            target.textureCoords[vertex] = {t.x / c_textureScale, t.y / c_textureScale};
        }
        if (source.colours == nullptr && source.coloursRGBA8 != nullptr && target.colours != nullptr)
        {
            const GXColor& c = source.coloursRGBA8[vertex];
            // Alpha goes first here, while GXColor keeps it last; a byte of 255 becomes 1.0.
            target.colours[vertex] = zlColor(c.a / 255.0f, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
        }
    }
    return clone;
}

// keepFloat holds back normals and texture coordinates only; colours become RGBA8 either way. The
// first call settles the choice, as later calls return before they look at it.
void zlVertexSet_GameCube::ConvertTo16bit(bool keepFloat)
{
    zlVertexSetStorage_GameCube& storage = *m_storage;
    const int count = storage.vertexCount;
    if (storage.converted)
    {
        RefreshNativeColours();
        return;
    }
    storage.converted = true;
    if (!keepFloat && storage.normals != nullptr)
    {
        storage.normals16 = MakeArray<CompressedVector>(count);
        for (int vertex = 0; vertex < count; ++vertex)
        {
            const mlVector3D& n = storage.normals[vertex];
            storage.normals16[vertex] = {mlFloatToInteger<short>(c_normalScale * n.x),
                                         mlFloatToInteger<short>(c_normalScale * n.y),
                                         mlFloatToInteger<short>(c_normalScale * n.z)};
        }
        storage.normals.reset();
    }
    if (!keepFloat && storage.textureCoords != nullptr)
    {
        storage.textureCoords16 = MakeArray<mlVector2DI<short, 6>>(count);
        bool overflow = false;
        // One coordinate at or beyond the limit rejects the whole array, since GX takes one format
        // per attribute, so the loop can stop there.
        for (int vertex = 0; vertex < count && !overflow; ++vertex)
        {
            const mlVector2D& t = storage.textureCoords[vertex];
            overflow = std::fabs(t.x) >= c_textureLimit || std::fabs(t.y) >= c_textureLimit;
            storage.textureCoords16[vertex] = {mlFloatToInteger<short>(c_textureScale * t.x),
                                               mlFloatToInteger<short>(c_textureScale * t.y)};
        }
        // With a coordinate of 130.0 in the set the 16-bit array is thrown away and the floats
        // stay; otherwise the floats go.
        if (overflow)
        {
            ++tcoord_overflow;
            storage.textureCoords16.reset();
        }
        else
        {
            storage.textureCoords.reset();
        }
    }
    // The RGBA8 colours must be made before the float ones, their only source, are freed.
    RefreshNativeColours();
    storage.colours.reset();
}

void zlVertexSet_GameCube::RefreshNativeColours()
{
    zlVertexSetStorage_GameCube& storage = *m_storage;
    // There is nothing to do without float colours, or when no colour lock has happened since the
    // RGBA8 ones were made.
    if (storage.colours == nullptr || (storage.coloursRGBA8 != nullptr && !storage.coloursChanged))
    {
        return;
    }
    const int count = storage.vertexCount;
    if (storage.coloursRGBA8 == nullptr)
    {
        storage.coloursRGBA8 = MakeArray<GXColor>(count);
    }
    for (int vertex = 0; vertex < count; ++vertex)
    {
        ConvertColourToNative(storage.coloursRGBA8[vertex], storage.colours[vertex]);
    }
    // Written back here because Render can reach this after the last Unlock, and GX would
    // otherwise read old memory.
    StoreRange(storage.coloursRGBA8, count);
    storage.coloursChanged = false;
}

void zlVertexSet_GameCube::Render(const zlFaceSet& faceSet)
{
    RefreshNativeColours();
    const int groupCount = faceSet.GetFaceGroupCount();
    const int vertexCount = m_storage->vertexCount;
    // GX_NONE matches neither index size, so the first group drawn sets up the arrays. That is
    // needed on each call, as another set may have changed the GX state in between.
    GXAttrType previousType = GX_NONE;
    for (int group = 0; group < groupCount; ++group)
    {
        const zlFaceSet::FaceGroup face = faceSet.GetFaceGroup(group);
        if (face.indices == nullptr || face.start < 0 || face.start >= face.indexCount)
        {
            continue;
        }
        // A strip is its length and then its indices; a list's group is one triangle.
        GXPrimitive primitive = GX_TRIANGLES;
        int first = face.start;
        int count = c_indicesPerTriangle;
        if (face.type == zlFaceSet::PrimitiveType_TriangleStrip)
        {
            primitive = GX_TRIANGLESTRIP;
            first = face.start + 1;
            // With start 4 and indices[4] equal to 5, the strip is indices 5 to 9, so the check
            // below needs an indexCount of at least 10.
            count = face.indices[face.start];
        }
        else if (face.type != zlFaceSet::PrimitiveType_TriangleList)
        {
            continue;
        }
        if (count <= 0 || count > face.indexCount - first)
        {
            continue;
        }
        const unsigned short* indices = face.indices + first;
        // The largest index serves twice: it keeps GX from fetching past the arrays, and it
        // decides the index size.
        const unsigned short largest = *std::max_element(indices, indices + count);
        if (largest >= vertexCount)
        {
            continue;
        }
        const GXAttrType indexType = display_list_mode != 0 && largest <= c_largestByteIndex ? GX_INDEX8 : GX_INDEX16;
        // The index size is part of the GX vertex description, so a change between groups needs a
        // new one; neighbouring groups of the same size share it.
        if (indexType != previousType)
        {
            // Cleared first, or attributes left enabled by an earlier draw would still be expected
            // in the vertex stream.
            GXClearVtxDesc();
            m_descriptor->CreateVertexDescriptor(GX_VTXFMT0);
            for (int attribute = 0; attribute < m_descriptor->GetAttributeCount(); ++attribute)
            {
                const GXAttr id = zlVertexDescriptor_GameCube::s_vertexDescriptors[GX_VTXFMT0][attribute];
                GXSetVtxDesc(id, indexType);
                GXSetArray(id, m_descriptor->GetArray(attribute), m_descriptor->GetStride(attribute));
            }
            previousType = indexType;
        }
        m_descriptor->RenderPrimitive(primitive, count, indices, indexType);
    }
}
