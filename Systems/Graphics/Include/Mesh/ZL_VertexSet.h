#pragma once

#include <cstdint>

#include "ML_Vector2D.h"
#include "ML_Vector2DI.h"
#include "ML_Vector3D.h"
#include "ML_Vector3DI.h"
#include "ZL_Color.h"
#include "ZL_SharedObject.h"
#include "ZL_VertexIterator.h"

class mlTransform;
class qlSerialiser;
class zlRenderDeviceBase;

/// The per-vertex arrays of a mesh: positions, normals, colours, intensities and texture coordinates. The
/// storage belongs to the render device, which creates sets (with one reference, its own) and deletes them;
/// every holder adds a reference and calls `Release` when it lets go.
///
/// Arrays are reached through locks over a vertex range; `Unlock` ends every lock at once. The access modes
/// are advisory. A compiled set may hold some arrays only in a compressed form, in which case its float lock of
/// that array gives nothing although the attribute bit is set (`HasConvertedArrays`).
class zlVertexSet : public zlSharedResource<6>
{
public:
    enum Attribute : uint32_t
    {
        Attribute_Position = 0x1,
        Attribute_Normal = 0x4,
        Attribute_Color = 0x8,
        Attribute_SecondColor = 0x10,  ///< drawn as coloured; no lock gives it
        Attribute_TextureCoords = 0x40,
        Attribute_Intensity = 0x4000,
        Attribute_Format13 = 0x10000,       ///< selects the console's vertex format 13
        Attribute_DirectNormals = 0x20000,  ///< normals kept in the record even without Attribute_Normal
    };

    enum AccessMode : int32_t
    {
        AccessMode_Read = 0,
        AccessMode_Write = 1,
        AccessMode_ReadWrite = 2,
    };

    static constexpr int c_maxTextureStages = 8;
    static constexpr int c_maxWeights = 8;

    using TextureCoords = mlVector2D[c_maxTextureStages];
    using CompressedTextureCoords = mlVector2DI<short, 6>[c_maxTextureStages];
    using CompressedVector = mlVector3DI<short, 6>;
    using ColorGroup = zlColor[2];
    using Weights = float[c_maxWeights];

    zlVertexSet(int vertexCount, uint32_t attributes) : m_attributes(attributes), m_vertexCount(vertexCount) {}

    virtual bool IsAttributeSupported(Attribute attribute) const = 0;
    virtual bool IsLocked() const = 0;
    virtual int GetVertexCount() const = 0;
    /// 1 with Attribute_Color, else 0.
    virtual int GetColorCount() const;
    virtual int GetWeightCount() const = 0;
    virtual int GetTextureStageCount() const = 0;

    virtual void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) = 0;
    /// The base leaves the iterator as it is.
    virtual void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator);
    virtual void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) = 0;
    /// The base leaves the iterator as it is.
    virtual void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator);
    virtual void LockColor(AccessMode mode, int first, int last, zlVertexIterator<zlColor>& iterator) = 0;
    /// The base leaves the iterator as it is.
    virtual void LockColorGroup(AccessMode mode, int first, int last, zlVertexIterator<ColorGroup>& iterator);
    virtual void LockIntensity(AccessMode mode, int first, int last, zlVertexIterator<float>& iterator) = 0;
    virtual void LockTextureCoords(AccessMode mode, int first, int last, zlVertexIterator<TextureCoords>& iterator) = 0;
    /// The base leaves the iterator as it is.
    virtual void LockTextureCoords(AccessMode mode, int first, int last,
                                   zlVertexIterator<CompressedTextureCoords>& iterator);
    virtual void LockWeights(AccessMode mode, int first, int last, zlVertexIterator<Weights>& iterator) = 0;
    virtual void Unlock() = 0;

    /// Positions as points, normals as vectors (normalised again unless exactly zero).
    virtual void Transform(const mlTransform& transform);
    /// Every present array to its default: position 0, normal (0, 0, 1), white, intensity 1, coordinates 0.
    virtual void InitialiseDefaultAttributes();
    /// A new set from the device, with float arrays for every attribute; null when the device cannot make one.
    virtual zlVertexSet* Clone() const = 0;
    /// The set's arrays (the inner part of the "VertexSet" record).
    virtual void Serialise(qlSerialiser& serialiser);
    /// Reports invalid positions, colours and normals to the validation manager.
    virtual void Validate();

    uint32_t GetAttributes() const { return m_attributes; }
    bool HasAttribute(uint32_t bits) const { return (m_attributes & bits) != 0; }
    void SetAttribute(Attribute attribute, bool on);
    static zlRenderDeviceBase* GetRenderDevice();

    /// Drops a reference. At 0 the set deletes itself; at 1 only the device's is left, and the device deletes
    /// the set (or the set itself, when there is no device any more).
    void Release();

    /// True when an attribute bit is set whose float lock gives nothing: the set was compiled into compressed
    /// arrays, and only a `Clone` has them as floats again.
    bool HasConvertedArrays();

protected:
    uint32_t m_attributes = 0;
    int32_t m_vertexCount = 0;
};

/// Reads or writes the "VertexSet" record. Reading creates the set through the device and stores it in *set with
/// the device's reference only (null when the record is absent); the caller adds its own.
void zlVertexSetSerialise(zlVertexSet** set, qlSerialiser& serialiser);

/// Adds Attribute_DirectNormals to sets with normals as they are read.
extern bool g_zlVertexSetUseDirectNormals;

/// Operations that make one vertex set from others.
class zlVertexSetUtility
{
public:
    /// A new set of a's vertices followed by b's, attributes a | b, with the device's reference only; null when
    /// the device makes none. Neither a nor b is released.
    static zlVertexSet* MergeVertexSets(zlVertexSet* a, zlVertexSet* b);
};
