#pragma once

#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_VertexSet.h"

#include <array>
#include <vector>

/// A vertex set that keeps float arrays in host memory, one texture stage, for the recording device. Like a
/// compiled set on the console, `ConvertNormals` can leave its normals in a compressed form only (16384 = 1),
/// after which the float lock of normals gives nothing and `Clone` has them as floats again.
class MemoryVertexSet : public zlVertexSet
{
public:
    MemoryVertexSet(int vertexCount, uint32_t attributes);

    bool IsAttributeSupported(Attribute attribute) const override;
    bool IsLocked() const override { return m_locked; }
    int GetVertexCount() const override { return m_vertexCount; }
    int GetWeightCount() const override { return 0; }
    int GetTextureStageCount() const override { return HasAttribute(Attribute_TextureCoords) ? 1 : 0; }

    void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) override;
    void LockPosition(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator) override;
    void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<mlVector3D>& iterator) override;
    void LockNormal(AccessMode mode, int first, int last, zlVertexIterator<CompressedVector>& iterator) override;
    void LockColor(AccessMode mode, int first, int last, zlVertexIterator<zlColor>& iterator) override;
    void LockIntensity(AccessMode mode, int first, int last, zlVertexIterator<float>& iterator) override;
    void LockTextureCoords(AccessMode mode, int first, int last, zlVertexIterator<TextureCoords>& iterator) override;
    void LockWeights(AccessMode mode, int first, int last, zlVertexIterator<Weights>& iterator) override;
    void Unlock() override { m_locked = false; }
    zlVertexSet* Clone() const override;

    void ConvertNormals();

private:
    template <typename T>
    void Lock(std::vector<T>& array, int first, zlVertexIterator<T>& iterator);

    bool m_locked = false;
    bool m_normalsConverted = false;
    std::vector<mlVector3D> m_positions;
    std::vector<mlVector3D> m_normals;
    std::vector<CompressedVector> m_compressedNormals;
    std::vector<zlColor> m_colors;
    std::vector<float> m_intensities;
    std::vector<std::array<mlVector2D, c_maxTextureStages>> m_textureCoords;
};

/// One triangle as drawn: three positions in drawing order.
using DrawnTriangle = std::array<mlVector3D, 3>;

/// A geometry set that keeps the triangles its face set described over its vertex set when it was made, like a
/// display list, and a reference to the vertex set.
class RecordedGeometrySet : public zlGeometrySet
{
public:
    RecordedGeometrySet(zlVertexSet& vertexSet, const zlFaceSet& faceSet, const zlGeometrySetInfo& info);
    ~RecordedGeometrySet() override;

    void GetDescription(zlGeometryDescription& description) override;

    const std::vector<DrawnTriangle>& GetTriangles() const { return m_triangles; }
    const zlGeometrySetInfo& GetInfo() const { return m_info; }
    zlVertexSet* GetVertexSet() const { return m_vertexSet; }

private:
    zlVertexSet* m_vertexSet = nullptr;
    std::vector<DrawnTriangle> m_triangles;
    zlGeometrySetInfo m_info;
};

/// The triangles of `faceSet` over the positions of `vertexSet`, strips unpacked with their alternation, in order.
std::vector<DrawnTriangle> ResolveTriangles(zlVertexSet& vertexSet, const zlFaceSet& faceSet);
