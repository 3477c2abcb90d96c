#pragma once

#include <cstdint>
#include <memory>

class qlSerialiser;

/// The triangles of one mesh element as 16-bit vertex indices: a triangle list (3 indices a triangle) or
/// triangle strips stored back to back, each a length n followed by its n indices. Strip triangle k uses
/// entries k, k+1, k+2, every odd one with its first two swapped. A face set has exactly one owner.
///
/// The bounds (first and last vertex referenced, number of vertex references) are kept up to date by every
/// operation, so that devices need not scan the indices. Index arrays are sized exactly: each `Add`
/// reallocates. No index is checked against a vertex set here; that is the drawing code's concern.
class zlFaceSet
{
public:
    enum PrimitiveType : int32_t
    {
        PrimitiveType_TriangleList = 0,
        PrimitiveType_TriangleStrip = 1,
    };

    /// One strip (strip sets) or one triangle (lists): `start` is the array position of the strip's length
    /// entry, or 3i for triangle i of a list.
    struct FaceGroup
    {
        const unsigned short* indices = nullptr;
        int32_t indexCount = 0;
        int32_t start = 0;
        PrimitiveType type = PrimitiveType_TriangleList;
    };

    /// No indices; the bounds are 0, 0 and 0 until indices are added.
    explicit zlFaceSet(PrimitiveType type);
    /// Copies `count` entries (length prefixes included for strips).
    zlFaceSet(PrimitiveType type, const unsigned short* indices, int count);
    zlFaceSet(const zlFaceSet& other);
    zlFaceSet& operator=(const zlFaceSet&) = delete;
    ~zlFaceSet();

    PrimitiveType GetPrimitiveType() const { return m_primitiveType; }
    const unsigned short* GetIndexArray() const { return m_indices.get(); }
    unsigned short* GetIndexArray() { return m_indices.get(); }
    int GetIndexCount() const { return m_indexCount; }
    /// 0x7FFFFFFF when the set references no vertex.
    int GetFirstVertex() const { return m_firstVertex; }
    int GetLastVertex() const { return m_lastVertex; }
    /// The index count less the strip length entries.
    int GetVertexReferenceCount() const { return m_vertexReferenceCount; }

    /// Appends `count` indices of `type`: a strip (one strip, no length entry) or a list into a strip set,
    /// a list or length-prefixed strips into a list. The flag is not used.
    void Add(PrimitiveType type, const unsigned short* indices, int count, bool unused);
    /// Vertex reference i becomes map[i]; length entries stay. `map` covers every index referenced.
    void RemapIndexArray(const int* map);
    /// Adds `offset` to every vertex reference; length entries stay.
    void TranslateIndexArray(int offset);
    void CalculateFirstAndLastVertex();

    /// Strips, or triangles of a list; 0 (with a report) for an unknown type.
    int GetFaceGroupCount() const;
    /// Walks the strips from the start. `index` below GetFaceGroupCount().
    FaceGroup GetFaceGroup(int index) const;

    /// Triangles less the degenerate ones, vertex references, face groups, the strip generator's revision,
    /// and triangles less degenerate ones plus 2. Null pointers are skipped.
    void GenerateStats(int* triangles, int* indices, int* faceGroups, int* generatorVersion, int* stripVertices) const;

    /// Strips are made off line by the strip generator: this reports that and recomputes the bounds only.
    void Optimise(bool, bool, int*);

    /// The "MeshFaceSet" block.
    void Serialise(qlSerialiser& serialiser);

private:
    static constexpr int c_noFirstVertex = 0x7FFFFFFF;

    /// A new array of `count` entries, taken with the memory manager's allocate-high switch as it was.
    static std::unique_ptr<unsigned short[]> AllocateIndices(int count);
    /// Calls `visit` for every vertex reference (not the strip lengths).
    template <typename Visit>
    void ForEachVertexReference(Visit visit);
    void ReplaceIndices(std::unique_ptr<unsigned short[]> indices, int count);
    /// A damaged record's last strip may claim more entries than follow it: its length becomes what is there.
    void CutLastStrip();

    PrimitiveType m_primitiveType = PrimitiveType_TriangleList;
    std::unique_ptr<unsigned short[]> m_indices;
    int32_t m_indexCount = 0;
    int32_t m_firstVertex = 0;
    int32_t m_lastVertex = 0;
    int32_t m_vertexReferenceCount = 0;
};
