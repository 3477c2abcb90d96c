#pragma once

#include "GX.h"
#include "ZL_VertexSet.h"

#include <cstdint>
#include <memory>

class zlFaceSet;
struct zlVertexSetStorage_GameCube;

/// How one vertex set's arrays are laid out for the graphics processor: which attributes, in which form, and
/// where. The vertex format number is 0 for every set.
class zlVertexDescriptor_GameCube
{
public:
    static constexpr int c_maxAttributes = 26;
    static constexpr int c_vertexFormatCount = 8;

    enum Flag : uint32_t
    {
        Flag_Position = 0x1,
        Flag_Normal = 0x2,
        Flag_Color = 0x4,
        Flag_TextureCoord = 0x8,
    };

    zlVertexDescriptor_GameCube(const zlVertexSetStorage_GameCube& storage, uint32_t flags)
        : m_storage(storage), m_flags(flags)
    {
    }

    /// Lists the attributes present, sets their formats in `format` and notes their arrays.
    void CreateVertexDescriptor(GXVtxFmt format);
    /// One primitive of `count` vertices, each index written once for every attribute present.
    void RenderPrimitive(GXPrimitive primitive, int count, const unsigned short* indices, GXAttrType indexType) const;

    int GetAttributeCount() const { return m_attributeCount; }
    const void* GetArray(int attribute) const { return m_arrays[attribute]; }
    uint8_t GetStride(int attribute) const { return m_strides[attribute]; }
    GXVtxFmt GetFormat() const { return m_format; }
    uint32_t GetFlags() const { return m_flags; }

    /// The attribute ids of each format, in the order its descriptor was last built.
    static GXAttr s_vertexDescriptors[c_vertexFormatCount][c_maxAttributes];

private:
    void Append(GXAttr attribute, const void* array, uint8_t stride);

    const zlVertexSetStorage_GameCube& m_storage;
    GXVtxFmt m_format = GX_VTXFMT0;
    uint32_t m_flags = 0;
    int m_attributeCount = 0;
    const void* m_arrays[c_maxAttributes] = {};
    uint8_t m_strides[c_maxAttributes] = {};
};

/// The console's vertex set: one array for each attribute, which a compile converts in place (normals and texture
/// coordinates to 16-bit fixed point unless floats are kept, colours to RGBA8) so that GX indexes them directly.
class zlVertexSet_GameCube : public zlVertexSet
{
public:
    zlVertexSet_GameCube(int vertexCount, uint32_t attributes, zlRenderDeviceBase* device);
    ~zlVertexSet_GameCube() override;

    bool IsAttributeSupported(Attribute attribute) const override;
    bool IsLocked() const override;
    int GetVertexCount() const override;
    int GetWeightCount() const override { return 0; }
    int GetTextureStageCount() const override { return 1; }

    void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) override;
    void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator) override;
    void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) override;
    void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator) override;
    void LockColor(AccessMode mode, int first, int last, zlVertexIterator<zlColor>& iterator) override;
    /// Does not count as a lock.
    void LockIntensity(AccessMode mode, int first, int last, zlVertexIterator<float>& iterator) override;
    void LockTextureCoords(AccessMode mode, int first, int last, zlVertexIterator<TextureCoords>& iterator) override;
    void LockTextureCoords(AccessMode mode, int first, int last,
                           zlVertexIterator<CompressedTextureCoords>& iterator) override;
    void LockWeights(AccessMode, int, int, zlVertexIterator<Weights>&) override {}
    /// Writes every array back from the data cache.
    void Unlock() override;
    /// Float arrays for every attribute, filled from the converted ones where this set has only those.
    zlVertexSet* Clone() const override;

    /// Converts the arrays once; with `keepFloat` normals and texture coordinates stay floats for good.
    void ConvertTo16bit(bool keepFloat);
    /// Draws the face set with indexed primitives; while a display list records, primitives whose indices are
    /// all below 255 use 8-bit indices. Primitives that index past the set are dropped.
    void Render(const zlFaceSet& faceSet);

    zlRenderDeviceBase* GetDevice() const { return m_device; }

private:
    /// The RGBA8 colours from the float ones, for a set drawn before it was compiled or after its colours changed.
    void RefreshNativeColours();

    zlRenderDeviceBase* m_device = nullptr;
    std::unique_ptr<zlVertexSetStorage_GameCube> m_storage;
    std::unique_ptr<zlVertexDescriptor_GameCube> m_descriptor;
};

/// 1 while a geometry set records its display list.
extern int32_t display_list_mode;
/// Bytes of every display list recorded; never decreases.
extern int32_t total_display_list_size;
/// Sets whose texture coordinates did not fit 8.8 fixed point and stayed floats.
extern int32_t tcoord_overflow;
