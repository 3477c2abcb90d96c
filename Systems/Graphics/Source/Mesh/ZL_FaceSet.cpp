/*
 * Holds a set of triangles in one owned array of 16-bit indices, either as a list of triples or as
 * strips that each begin with a length entry. The first vertex, the last vertex and the reference
 * count are cached beside the array, so code that changes the indices must recompute them
 * afterwards. Appending builds a complete new array and then swaps it in, while remapping and
 * translating rewrite the vertex indices in place. Reading from a serialiser also shortens a strip
 * length that overruns the array before the cached values are computed.
 */
#include "ZL_FaceSet.h"

#include "NUX_FatalError.h"
#include "NUX_MemoryManager.h"
#include "QL_Serialiser.h"
#include "ZL_GenTriStrip.h"
#include "ZL_Serialise.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int c_recordVersion = 1;
constexpr int c_indicesPerTriangle = 3;
/// A strip of n indices holds n - 2 triangles.
constexpr int c_stripOverhead = 2;

bool IsDegenerate(unsigned a, unsigned b, unsigned c)
{
    return a == b || b == c || a == c;
}
}  // namespace

zlFaceSet::zlFaceSet(PrimitiveType type) : m_primitiveType(type) {}

// A negative count is treated as zero, and in that case the source pointer is not read.
zlFaceSet::zlFaceSet(PrimitiveType type, const unsigned short* indices, int count) : m_primitiveType(type)
{
    const int size = std::max(count, 0);
    auto copy = AllocateIndices(size);
    if (size > 0)
    {
        std::memcpy(copy.get(), indices, sizeof(unsigned short) * static_cast<size_t>(size));
    }
    ReplaceIndices(std::move(copy), size);
}

// The cached vertex range is copied rather than recomputed, because the copied indices are
// identical.
zlFaceSet::zlFaceSet(const zlFaceSet& other)
    : m_primitiveType(other.m_primitiveType), m_indexCount(other.m_indexCount), m_firstVertex(other.m_firstVertex),
      m_lastVertex(other.m_lastVertex), m_vertexReferenceCount(other.m_vertexReferenceCount)
{
    if (other.m_indices != nullptr)
    {
        m_indices = AllocateIndices(m_indexCount);
        std::memcpy(m_indices.get(), other.m_indices.get(), sizeof(unsigned short) * static_cast<size_t>(m_indexCount));
    }
}

zlFaceSet::~zlFaceSet() = default;

// The array comes back zero-filled, and a negative count gives an array of no entries. The
// allocate-high setting is read before the allocation and written back after it, so callers find
// it as it was.
std::unique_ptr<unsigned short[]> zlFaceSet::AllocateIndices(int count)
{
    const bool allocateHigh = nuxMemoryManager::GetAllocateHigh();
    auto indices = std::make_unique<unsigned short[]>(static_cast<size_t>(std::max(count, 0)));
    nuxMemoryManager::SetAllocateHigh(allocateHigh);
    return indices;
}

// Takes ownership of the new array and frees the old one. The count must match the array, because
// the range calculation reads that many entries.
void zlFaceSet::ReplaceIndices(std::unique_ptr<unsigned short[]> indices, int count)
{
    m_indices = std::move(indices);
    m_indexCount = count;
    CalculateFirstAndLastVertex();
}

// Visits vertex indices only and steps over the length entries of strips: 3, 7, 8, 9, 4, 1, 2, 3,
// 4 visits 7, 8, 9, 1, 2, 3, 4. The visitor gets a reference into the array, so it can rewrite an
// index without ever touching a length.
template <typename Visit>
void zlFaceSet::ForEachVertexReference(Visit visit)
{
    if (m_indices == nullptr)
    {
        return;
    }
    if (m_primitiveType != PrimitiveType_TriangleStrip)
    {
        for (int position = 0; position < m_indexCount; ++position)
        {
            visit(m_indices[position]);
        }
        return;
    }
    // A length that runs past the array is cut to what is there.
    for (int position = 0; position < m_indexCount;)
    {
        // With five entries and a first length of 9, min(9, 5 - 0 - 1) gives 4, and the step of 5
        // then ends the loop exactly at the end of the array.
        const int length = std::min<int>(m_indices[position], m_indexCount - position - 1);
        for (int entry = position + 1; entry <= position + length; ++entry)
        {
            visit(m_indices[entry]);
        }
        // The extra one is the length entry itself, so a strip of length zero still moves the walk
        // forward.
        position += length + 1;
    }
}

// Without any references the first vertex stays at c_noFirstVertex and the last at 0. An index
// that occurs several times adds to the reference count each time.
void zlFaceSet::CalculateFirstAndLastVertex()
{
    int first = c_noFirstVertex;
    int last = 0;
    int references = 0;
    ForEachVertexReference([&](unsigned short index) {
        first = std::min<int>(first, index);
        last = std::max<int>(last, index);
        ++references;
    });
    m_firstVertex = first;
    m_lastVertex = last;
    m_vertexReferenceCount = references;
}

void zlFaceSet::Add(PrimitiveType type, const unsigned short* indices, int count, bool)
{
    count = std::max(count, 0);
    std::unique_ptr<unsigned short[]> grown;
    int grownCount = 0;
    // Allocates room for the old entries plus the extra ones, copies the old ones to the front and
    // answers the position where writing goes on.
    const auto startWithOld = [&](int extra) {
        grownCount = m_indexCount + extra;
        grown = AllocateIndices(grownCount);
        if (m_indexCount > 0)
        {
            std::memcpy(grown.get(), m_indices.get(), sizeof(unsigned short) * static_cast<size_t>(m_indexCount));
        }
        return m_indexCount;
    };

    if (m_primitiveType == PrimitiveType_TriangleStrip && type == PrimitiveType_TriangleStrip)
    {
        int write = startWithOld(count + 1);
        grown[write++] = static_cast<unsigned short>(count);
        std::copy(indices, indices + count, &grown[write]);
    }
    else if (m_primitiveType == PrimitiveType_TriangleStrip && type == PrimitiveType_TriangleList)
    {
        // Each triangle becomes a strip of its own with length 3, so six indices take 2 * (3 + 1)
        // = 8 entries. Indices left over after the last full triangle are dropped.
        const int triangles = count / c_indicesPerTriangle;
        int write = startWithOld(triangles * (c_indicesPerTriangle + 1));
        for (int triangle = 0; triangle < triangles; ++triangle)
        {
            grown[write++] = c_indicesPerTriangle;
            for (int corner = 0; corner < c_indicesPerTriangle; ++corner)
            {
                grown[write++] = indices[triangle * c_indicesPerTriangle + corner];
            }
        }
    }
    else if (m_primitiveType == PrimitiveType_TriangleList && type == PrimitiveType_TriangleList)
    {
        const int write = startWithOld(count);
        std::copy(indices, indices + count, &grown[write]);
    }
    else if (m_primitiveType == PrimitiveType_TriangleList && type == PrimitiveType_TriangleStrip)
    {
        // Each strip of n entries becomes n - 2 triangles, oriented as the strip draws them.
        int triangles = 0;
        // The first walk only counts triangles, so that the array can be allocated once at its
        // final size. The second walk must step through the strips in the same way, or its writes
        // would not match that size.
        for (int position = 0; position < count;)
        {
            const int length = std::min<int>(indices[position], count - position - 1);
            triangles += std::max(length - c_stripOverhead, 0);
            position += length + 1;
        }
        int write = startWithOld(triangles * c_indicesPerTriangle);
        for (int position = 0; position < count;)
        {
            const int length = std::min<int>(indices[position], count - position - 1);
            const unsigned short* strip = indices + position + 1;
            for (int k = 0; k + c_stripOverhead < length; ++k)
            {
                // Every second triangle of a strip has the opposite winding, so its first two
                // corners are exchanged: the strip 1, 2, 3, 4 gives (1, 2, 3) and (3, 2, 4).
                const bool odd = (k & 1) != 0;
                grown[write++] = strip[odd ? k + 1 : k];
                grown[write++] = strip[odd ? k : k + 1];
                grown[write++] = strip[k + 2];
            }
            position += length + 1;
        }
    }
    else
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("zlFaceSet::Add: Unknown Primitive\n");
        // No new array was built, so the set keeps the indices it had.
        return;
    }
    // The swap comes last because the branches above still copy from the old array.
    ReplaceIndices(std::move(grown), grownCount);
}

// The map needs an entry for every vertex index in the set. Strip lengths are not looked up in it.
void zlFaceSet::RemapIndexArray(const int* map)
{
    ForEachVertexReference([map](unsigned short& index) { index = static_cast<unsigned short>(map[index]); });
    CalculateFirstAndLastVertex();
}

// The sum is cut to 16 bits, so index 2 with an offset of -3 would become 65535; the offset must
// keep every index in range.
void zlFaceSet::TranslateIndexArray(int offset)
{
    ForEachVertexReference([offset](unsigned short& index) { index = static_cast<unsigned short>(index + offset); });
    CalculateFirstAndLastVertex();
}

// A group is one triangle in a list and one whole strip otherwise. Strips are counted by hopping
// from length entry to length entry.
int zlFaceSet::GetFaceGroupCount() const
{
    switch (m_primitiveType)
    {
    case PrimitiveType_TriangleList:
        return m_indexCount / c_indicesPerTriangle;
    case PrimitiveType_TriangleStrip:
    {
        int strips = 0;
        for (int position = 0; position < m_indexCount; position += m_indices[position] + 1)
        {
            ++strips;
        }
        return strips;
    }
    }
    nuxInternal::FatalErrorStream::s_instance
        << nuxInternal::FormatDebugString("GetFaceGroupCount: Unknown Primitive\n");
    return 0;
}

zlFaceSet::FaceGroup zlFaceSet::GetFaceGroup(int index) const
{
    FaceGroup group;
    // The group only borrows the array, so it must not be used after the set replaces its indices
    // or is destroyed.
    group.indices = m_indices.get();
    group.indexCount = m_indexCount;
    group.type = m_primitiveType;
    if (m_primitiveType == PrimitiveType_TriangleStrip)
    {
        int position = 0;
        for (int strip = 0; strip < index && position < m_indexCount; ++strip)
        {
            position += m_indices[position] + 1;
        }
        // This is the position of the strip's length entry, not of its first vertex: with lengths
        // 3 and 4, strip 1 starts at 4.
        group.start = position;
    }
    else
    {
        group.start = index * c_indicesPerTriangle;
    }
    return group;
}

// Each output pointer may be null when the caller does not want that figure.
void zlFaceSet::GenerateStats(int* triangles, int* indices, int* faceGroups, int* generatorVersion,
                              int* stripVertices) const
{
    int triangleCount = 0;
    int indexCount = 0;
    int groupCount = 0;
    int degenerate = 0;
    if (m_primitiveType == PrimitiveType_TriangleStrip)
    {
        for (int position = 0; position < m_indexCount;)
        {
            const int length = std::min<int>(m_indices[position], m_indexCount - position - 1);
            const unsigned short* strip = &m_indices[position + 1];
            ++groupCount;
            indexCount += length;
            triangleCount += length - c_stripOverhead;
            for (int k = 0; k + c_stripOverhead < length; ++k)
            {
                // Strips may be joined by triangles that repeat a vertex, and these are not
                // counted as real ones: 1, 2, 2, 3, 4 spans three triangles, two of them
                // degenerate, which leaves one.
                degenerate += IsDegenerate(strip[k], strip[k + 1], strip[k + 2]) ? 1 : 0;
            }
            position += length + 1;
        }
    }
    else
    {
        groupCount = triangleCount = m_indexCount / c_indicesPerTriangle;
        indexCount = triangleCount * c_indicesPerTriangle;
    }
    const auto store = [](int* out, int value) {
        if (out != nullptr)
        {
            *out = value;
        }
    };
    store(triangles, triangleCount - degenerate);
    store(indices, indexCount);
    store(faceGroups, groupCount);
    // One unbroken strip needs two vertices more than it has triangles, so 10 triangles give 12.
    store(stripVertices, triangleCount - degenerate + c_stripOverhead);
    store(generatorVersion, GenTriStripVersion());
}

void zlFaceSet::Optimise(bool, bool, int*)
{
    nuxInternal::FatalErrorStream::s_instance
        << nuxInternal::FormatDebugString("zlFaceSet::Optimise() -- not available in retail builds");
    CalculateFirstAndLastVertex();
}

// The same calls read and write the record, so their order is the stored layout and must stay the
// same in both directions.
void zlFaceSet::Serialise(qlSerialiser& serialiser)
{
    serialiser.BeginBlock("MeshFaceSet", nullptr);
    zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);
    // Count and type pass through locals, so that on input the members change only together with
    // the array they describe.
    int indexCount = m_indexCount;
    serialiser.TextLabel("indexCount");
    serialiser.SerialiseCount(indexCount, sizeof(unsigned short));
    serialiser.TextNewLine();
    int primitiveType = m_primitiveType;
    zlSerialise(serialiser, primitiveType, "primitiveType");

    if (serialiser.IsInput())
    {
        m_indices.reset();
        m_indexCount = 0;
        m_primitiveType = static_cast<PrimitiveType>(primitiveType);
        // The count is used for an allocation only if it was read without an error.
        if (serialiser.Good())
        {
            m_indices = AllocateIndices(indexCount);
            m_indexCount = indexCount;
        }
    }
    serialiser.BeginBlock("IndexArray", nullptr);
    for (int position = 0; position < m_indexCount && serialiser.Good(); ++position)
    {
        serialiser.Serialise(m_indices[position]);
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);

    if (serialiser.IsInput())
    {
        // A failed read leaves an empty set instead of a partly filled array.
        if (!serialiser.Good())
        {
            m_indices.reset();
            m_indexCount = 0;
        }
        CutLastStrip();
        CalculateFirstAndLastVertex();
    }
}

// Lowers a length that claims more entries than remain: in 3, a, b, c, 9, d the 9 at position 4
// has one entry behind it and becomes 1. The loop step then reads the lowered value and stops at
// the end.
void zlFaceSet::CutLastStrip()
{
    if (m_primitiveType != PrimitiveType_TriangleStrip)
    {
        return;
    }
    for (int position = 0; position < m_indexCount; position += m_indices[position] + 1)
    {
        const int available = m_indexCount - position - 1;
        if (m_indices[position] > available)
        {
            m_indices[position] = static_cast<unsigned short>(available);
        }
    }
}
