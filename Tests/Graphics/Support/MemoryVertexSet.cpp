/*
 * Keeps vertex data in host arrays, lends pointers into them through locks, and turns a vertex set
 * with a face set into plain triangles. The attribute mask given at construction decides which
 * arrays get elements; a lock on an empty array leaves the iterator and the lock flag as they
 * were. ResolveTriangles locks and unlocks the vertex set itself, so the caller should hold no
 * lock on it. RecordedGeometrySet resolves once, when made, so later changes to the positions
 * don't reach its triangles.
 */
#include "MemoryVertexSet.h"

#include "ZL_RenderDeviceBase.h"

#include <algorithm>

namespace
{
// A power of two, so dividing by it adds no rounding: 0.5 packs to 8192 and comes back as 0.5.
constexpr float c_normalScale = 16384.0f;
}  // namespace

MemoryVertexSet::MemoryVertexSet(int vertexCount, uint32_t attributes) : zlVertexSet(vertexCount, attributes)
{
    const auto count = static_cast<size_t>(vertexCount);
    m_positions.resize(HasAttribute(Attribute_Position) ? count : 0);
    m_normals.resize(HasAttribute(Attribute_Normal | Attribute_DirectNormals) ? count : 0);
    m_colors.resize(HasAttribute(Attribute_Color) ? count : 0);
    m_intensities.resize(HasAttribute(Attribute_Intensity) ? count : 0);
    m_textureCoords.resize(HasAttribute(Attribute_TextureCoords) ? count : 0);
}

bool MemoryVertexSet::IsAttributeSupported(Attribute attribute) const
{
    return HasAttribute(attribute);
}

// `first` is an element index and is not checked against the size. The pointer goes straight into
// the vector, so the array must not be resized while the iterator is in use.
template <typename T>
void MemoryVertexSet::Lock(std::vector<T>& array, int first, zlVertexIterator<T>& iterator)
{
    if (array.empty())
    {
        return;
    }
    iterator.pointer = array.data() + first;
    iterator.stride = sizeof(T);
    m_locked = true;
}

void MemoryVertexSet::LockPosition(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator)
{
    Lock(m_positions, first, iterator);
}

void MemoryVertexSet::LockPosition(AccessMode, int, int, zlVertexIterator<CompressedVector>&) {}

void MemoryVertexSet::LockNormal(AccessMode, int first, int, zlVertexIterator<mlVector3D>& iterator)
{
    if (!m_normalsConverted)
    {
        Lock(m_normals, first, iterator);
    }
}

void MemoryVertexSet::LockNormal(AccessMode, int first, int, zlVertexIterator<CompressedVector>& iterator)
{
    // Empty until ConvertNormals has run, so a set with normals offers one of the two forms at a
    // time.
    Lock(m_compressedNormals, first, iterator);
}

void MemoryVertexSet::LockColor(AccessMode, int first, int, zlVertexIterator<zlColor>& iterator)
{
    Lock(m_colors, first, iterator);
}

void MemoryVertexSet::LockIntensity(AccessMode, int first, int, zlVertexIterator<float>& iterator)
{
    Lock(m_intensities, first, iterator);
}

void MemoryVertexSet::LockTextureCoords(AccessMode, int first, int, zlVertexIterator<TextureCoords>& iterator)
{
    if (m_textureCoords.empty())
    {
        return;
    }
    // The stride spans the whole per-vertex array of c_maxTextureStages pairs. The shared Lock
    // needs one type for element and iterator, so it can't serve here.
    iterator.pointer = reinterpret_cast<TextureCoords*>(m_textureCoords[static_cast<size_t>(first)].data());
    iterator.stride = sizeof(m_textureCoords[0]);
    m_locked = true;
}

void MemoryVertexSet::LockWeights(AccessMode, int, int, zlVertexIterator<Weights>&) {}

zlVertexSet* MemoryVertexSet::Clone() const
{
    zlRenderDeviceBase* device = GetRenderDevice();
    if (device == nullptr)
    {
        return nullptr;
    }
    // Made by the device, which counts it; the arrays are then this set's.
    auto* clone = static_cast<MemoryVertexSet*>(device->CreateVertexSet(m_vertexCount, m_attributes));
    clone->m_positions = m_positions;
    clone->m_normals = m_normals;
    clone->m_compressedNormals = m_compressedNormals;
    clone->m_colors = m_colors;
    clone->m_intensities = m_intensities;
    clone->m_textureCoords = m_textureCoords;
    clone->m_normalsConverted = m_normalsConverted;
    // The floats are rebuilt from the packed values, so the clone shows the loss: 0.3 was packed
    // as 4915 and returns as about 0.29999.
    if (m_normalsConverted)
    {
        for (size_t index = 0; index < m_normals.size(); ++index)
        {
            const CompressedVector& packed = m_compressedNormals[index];
            clone->m_normals[index] =
                mlVector3D(packed.x / c_normalScale, packed.y / c_normalScale, packed.z / c_normalScale);
        }
        // Puts the clone back in the unconverted state; otherwise its float lock would give
        // nothing.
        clone->m_normalsConverted = false;
        clone->m_compressedNormals.clear();
    }
    return clone;
}

void MemoryVertexSet::ConvertNormals()
{
    m_compressedNormals.resize(m_normals.size());
    for (size_t index = 0; index < m_normals.size(); ++index)
    {
        const auto pack = [](float value) {
            // Clamped before the cast, as a float beyond a short's range has no defined
            // conversion: 2.0 scales to 32768 and is held at 32767. The cast drops the fraction.
            return static_cast<short>(std::clamp(value * c_normalScale, -32767.0f, 32767.0f));
        };
        m_compressedNormals[index] = {pack(m_normals[index].x), pack(m_normals[index].y), pack(m_normals[index].z)};
    }
    m_normalsConverted = true;
}

std::vector<DrawnTriangle> ResolveTriangles(zlVertexSet& vertexSet, const zlFaceSet& faceSet)
{
    std::vector<DrawnTriangle> triangles;
    zlVertexIterator<mlVector3D> positions;
    vertexSet.LockPosition(zlVertexSet::AccessMode_Read, 0, vertexSet.GetVertexCount() - 1, positions);
    const unsigned short* indices = faceSet.GetIndexArray();
    const auto add = [&](int a, int b, int c) { triangles.push_back({positions[a], positions[b], positions[c]}); };
    if (faceSet.GetPrimitiveType() == zlFaceSet::PrimitiveType_TriangleStrip)
    {
        // Each strip is a length followed by that many indices, and the index count includes the
        // lengths: 4, 0, 1, 2, 3, 3, 4, 5, 6 holds strips at 0 and 5, giving (0, 1, 2), (2, 1, 3)
        // and (4, 5, 6).
        for (int position = 0; position < faceSet.GetIndexCount(); position += indices[position] + 1)
        {
            const unsigned short* strip = indices + position + 1;
            for (int k = 0; k + 2 < indices[position]; ++k)
            {
                // A repeated index makes a triangle without area. k still advances past it, so the
                // alternation below keeps its place.
                if (strip[k] == strip[k + 1] || strip[k + 1] == strip[k + 2] || strip[k] == strip[k + 2])
                {
                    continue;
                }
                if ((k & 1) == 0)
                {
                    add(strip[k], strip[k + 1], strip[k + 2]);
                }
                else
                {
                    add(strip[k + 1], strip[k], strip[k + 2]);
                }
            }
        }
    }
    else
    {
        for (int position = 0; position + 2 < faceSet.GetIndexCount(); position += 3)
        {
            add(indices[position], indices[position + 1], indices[position + 2]);
        }
    }
    vertexSet.Unlock();
    return triangles;
}

RecordedGeometrySet::RecordedGeometrySet(zlVertexSet& vertexSet, const zlFaceSet& faceSet,
                                         const zlGeometrySetInfo& info)
    : m_vertexSet(&vertexSet), m_triangles(ResolveTriangles(vertexSet, faceSet)), m_info(info)
{
    SetReferenceCount(1);
    SetVertexAttributeGroup(vertexSet.GetAttributes());
    vertexSet.AddReference();
}

RecordedGeometrySet::~RecordedGeometrySet()
{
    m_vertexSet->Release();
}

void RecordedGeometrySet::GetDescription(zlGeometryDescription& description)
{
    ++description.counter;
}
