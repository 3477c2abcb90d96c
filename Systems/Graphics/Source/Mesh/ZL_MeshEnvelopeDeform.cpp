#include "ZL_MeshEnvelope.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_VertexSet.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{
/// The bones a vertex uses, one bit a bone below 32.
uint32_t BoneMask(const zlMeshEnvelope::VertexWeightSet& set)
{
    constexpr int maskBits = 32;
    uint32_t mask = 0;
    for (int influence = 0; influence < set.m_influenceCount; ++influence)
    {
        if (set.m_boneIndices[influence] < maskBits)
        {
            mask |= 1u << set.m_boneIndices[influence];
        }
    }
    return mask;
}

using BoneField = std::pair<uint32_t, int>;  ///< a vertex's bone mask and its index

/// Orders vertices by their bone masks alone.
bool BoneFieldLessThan(const BoneField& a, const BoneField& b)
{
    return a.first < b.first;
}

/// The positions and normals to deform: the vertices that have a weight set and a rest pose.
struct DeformTarget
{
    zlVertexIterator<mlVector3D> positions;
    zlVertexIterator<mlVector3D> normals;
    int count = 0;
};

DeformTarget Lock(zlVertexSet* set, int weightedCount)
{
    DeformTarget target;
    if (set == nullptr)
    {
        return target;
    }
    const int last = set->GetVertexCount() - 1;
    set->LockPosition(zlVertexSet::AccessMode_Write, 0, last, target.positions);
    set->LockNormal(zlVertexSet::AccessMode_Write, 0, last, target.normals);
    target.count = target.positions.IsNull() ? 0 : std::min(weightedCount, set->GetVertexCount());
    return target;
}

/// The consecutive vertices of one bone set.
struct SkinSpan
{
    const DeformTarget& target;
    const mlVector3D* restPositions;
    const mlVector3D* restNormals;
    int first;
    int count;
};

void KeepAtRest(const SkinSpan& span)
{
    for (int vertex = span.first; vertex < span.first + span.count; ++vertex)
    {
        span.target.positions[vertex] = span.restPositions[vertex];
        if (!span.target.normals.IsNull())
        {
            span.target.normals[vertex] = span.restNormals[vertex];
        }
    }
}

constexpr int c_rowLanes = 4;  ///< x, y, z and one that carries nothing

/// A row of a matrix in the lanes of one vector register, so that its three sums go at once. Each lane is rounded
/// as the same sum of single floats would be, because the build fuses no multiply into an add; where the target
/// has no vector unit the compiler does the lanes one by one.
using Row = float __attribute__((vector_size(c_rowLanes * sizeof(float))));

Row ToRow(const mlVector3D& v)
{
    return Row{v.x, v.y, v.z, 0.0f};
}

mlVector3D ToVector(Row row)
{
    return {row[0], row[1], row[2]};
}

/// An mlMatrix3x4 by rows.
struct RowMatrix
{
    Row imageOfX;
    Row imageOfY;
    Row imageOfZ;
    Row translation;

    static RowMatrix From(const mlMatrix3x4& matrix)
    {
        return {ToRow(matrix.row[0]), ToRow(matrix.row[1]), ToRow(matrix.row[2]),
                ToRow(matrix.row[mlMatrix3x4::c_translationRow])};
    }
    /// Summed in the order of mlMatrix3x4::TransformVector and TransformPoint.
    Row TransformVector(const mlVector3D& v) const { return imageOfX * v.x + imageOfY * v.y + imageOfZ * v.z; }
    Row TransformPoint(const mlVector3D& p) const
    {
        return imageOfX * p.x + imageOfY * p.y + imageOfZ * p.z + translation;
    }
};

/// Deforms a span whose vertices use `Bones` bones, taking their weights in order; answers the weights after it.
/// A vertex moves to the weighted sum of where each bone's matrix takes it, bone by bone in the set's order and
/// from zero, as DeformByVertex sums a vertex's influences.
template <int Bones>
const float* SkinVertices(const SkinSpan& span, const mlMatrix3x4* palette, const float* weights)
{
    RowMatrix bones[Bones];
    for (int bone = 0; bone < Bones; ++bone)
    {
        bones[bone] = RowMatrix::From(palette[bone]);
    }
    // Locals, which the vertex writes cannot reach, so that nothing is loaded again a vertex.
    const zlVertexIterator<mlVector3D> positions = span.target.positions;
    const zlVertexIterator<mlVector3D> normals = span.target.normals;
    const bool hasNormals = !normals.IsNull();
    for (int vertex = span.first; vertex < span.first + span.count; ++vertex)
    {
        const mlVector3D& restPosition = span.restPositions[vertex];
        Row position{};
        for (int bone = 0; bone < Bones; ++bone)
        {
            position += bones[bone].TransformPoint(restPosition) * weights[bone];
        }
        positions[vertex] = ToVector(position);
        if (hasNormals)
        {
            const mlVector3D& restNormal = span.restNormals[vertex];
            Row normal{};
            for (int bone = 0; bone < Bones; ++bone)
            {
                normal += bones[bone].TransformVector(restNormal) * weights[bone];
            }
            normals[vertex] = ToVector(normal);
        }
        weights += Bones;
    }
    return weights;
}
}  // namespace

void zlMeshEnvelope::DeformByVertex()
{
    DeformTarget target = Lock(GetVertexSet(), static_cast<int>(m_restPositions.size()));
    for (int index = 0; index < target.count; ++index)
    {
        const VertexWeightSet& set = m_weightSets[static_cast<size_t>(index)];
        const mlVector3D& restPosition = m_restPositions[static_cast<size_t>(index)];
        const mlVector3D& restNormal = m_restNormals[static_cast<size_t>(index)];
        if (set.m_influenceCount == 0)
        {
            target.positions[index] = restPosition;
            if (!target.normals.IsNull())
            {
                target.normals[index] = restNormal;
            }
            continue;
        }
        mlVector3D position(0.0f, 0.0f, 0.0f);
        mlVector3D normal(0.0f, 0.0f, 0.0f);
        for (int influence = 0; influence < set.m_influenceCount; ++influence)
        {
            const mlMatrix3x4& matrix = m_bones[static_cast<size_t>(set.m_boneIndices[influence])].m_skinningMatrix;
            const float weight = set.m_weights[influence];
            position += matrix.TransformPoint(restPosition) * weight;
            normal += matrix.TransformVector(restNormal) * weight;
        }
        target.positions[index] = position;
        if (!target.normals.IsNull())
        {
            target.normals[index] = normal;
        }
    }
    if (GetVertexSet() != nullptr)
    {
        GetVertexSet()->Unlock();
    }
}

void zlMeshEnvelope::DeformByBoneSet()
{
    DeformTarget target = Lock(GetVertexSet(), static_cast<int>(m_restPositions.size()));
    const float* weights = m_flattenedWeights.data();
    int vertex = 0;
    for (const BoneSet& boneSet : m_boneSets)
    {
        // The set's palette, fetched once into locals that the vertex writes cannot reach.
        mlMatrix3x4 palette[c_maxInfluences];
        for (int bone = 0; bone < boneSet.m_boneCount; ++bone)
        {
            palette[bone] = m_bones[static_cast<size_t>(boneSet.m_boneIndices[bone])].m_skinningMatrix;
        }
        const int count = std::max(std::min(boneSet.m_vertexCount, target.count - vertex), 0);
        SkinSpan span{target, m_restPositions.data(), m_restNormals.data(), vertex, count};
        switch (boneSet.m_boneCount)
        {
        case 1:
            weights = SkinVertices<1>(span, palette, weights);
            break;
        case 2:
            weights = SkinVertices<2>(span, palette, weights);
            break;
        case 3:
            weights = SkinVertices<3>(span, palette, weights);
            break;
        case c_maxInfluences:
            weights = SkinVertices<c_maxInfluences>(span, palette, weights);
            break;
        default:
            // Vertices without influence stay at rest.
            KeepAtRest(span);
            break;
        }
        vertex += boneSet.m_vertexCount;
    }
    if (GetVertexSet() != nullptr)
    {
        GetVertexSet()->Unlock();
    }
}

void zlMeshEnvelope::SortByBoneSet()
{
    const int count = static_cast<int>(m_weightSets.size());
    // The vertex set is rebuilt in the new order by the device; without one nothing may move.
    if (GetBoneCount() > c_maxBoneSetBones || GetVertexSet() == nullptr || zlRenderDeviceBase::s_instance == nullptr ||
        GetVertexSet()->GetVertexCount() != count)
    {
        return;
    }
    std::vector<BoneField> sorted(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        sorted[static_cast<size_t>(index)] = {BoneMask(m_weightSets[static_cast<size_t>(index)]), index};
    }
    std::stable_sort(sorted.begin(), sorted.end(), BoneFieldLessThan);
    std::vector<int> map(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position)
    {
        map[static_cast<size_t>(sorted[static_cast<size_t>(position)].second)] = position;
    }
    m_boneSets.clear();
    RemapGeometry(map.data(), count);
    RemapExtendedVertexData(map.data(), count);
    BuildBoneSets();
}

void zlMeshEnvelope::BuildBoneSets()
{
    m_boneSets.clear();
    m_flattenedWeights.clear();
    uint32_t currentMask = 0;
    for (size_t index = 0; index < m_weightSets.size(); ++index)
    {
        const VertexWeightSet& set = m_weightSets[index];
        const uint32_t mask = BoneMask(set);
        if (m_boneSets.empty() || mask != currentMask)
        {
            // The first vertex names the set's bones, each once, in its own order.
            BoneSet boneSet;
            for (int influence = 0; influence < set.m_influenceCount; ++influence)
            {
                const int bone = set.m_boneIndices[influence];
                if (std::find(boneSet.m_boneIndices, boneSet.m_boneIndices + boneSet.m_boneCount, bone) ==
                    boneSet.m_boneIndices + boneSet.m_boneCount)
                {
                    boneSet.m_boneIndices[boneSet.m_boneCount++] = bone;
                }
            }
            m_boneSets.push_back(boneSet);
            currentMask = mask;
        }
        BoneSet& boneSet = m_boneSets.back();
        ++boneSet.m_vertexCount;
        // Each vertex's whole weight on each bone of the set, in the set's order.
        for (int bone = 0; bone < boneSet.m_boneCount; ++bone)
        {
            float weight = 0.0f;
            for (int influence = 0; influence < set.m_influenceCount; ++influence)
            {
                if (set.m_boneIndices[influence] == boneSet.m_boneIndices[bone])
                {
                    weight += set.m_weights[influence];
                }
            }
            m_flattenedWeights.push_back(weight);
        }
    }
}
