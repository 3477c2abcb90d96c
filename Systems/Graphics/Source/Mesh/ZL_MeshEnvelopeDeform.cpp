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
    const bool normals = !target.normals.IsNull();
    int vertex = 0;
    const float* weights = m_flattenedWeights.data();
    for (const BoneSet& boneSet : m_boneSets)
    {
        // The set's palette, fetched once.
        const mlMatrix3x4* palette[c_maxInfluences] = {};
        for (int bone = 0; bone < boneSet.m_boneCount; ++bone)
        {
            palette[bone] = &m_bones[static_cast<size_t>(boneSet.m_boneIndices[bone])].m_skinningMatrix;
        }
        const int end = std::min(vertex + boneSet.m_vertexCount, target.count);
        for (; vertex < end; ++vertex)
        {
            const mlVector3D& restPosition = m_restPositions[static_cast<size_t>(vertex)];
            const mlVector3D& restNormal = m_restNormals[static_cast<size_t>(vertex)];
            if (boneSet.m_boneCount == 0)
            {
                target.positions[vertex] = restPosition;
                if (normals)
                {
                    target.normals[vertex] = restNormal;
                }
                continue;
            }
            mlVector3D position(0.0f, 0.0f, 0.0f);
            mlVector3D normal(0.0f, 0.0f, 0.0f);
            for (int bone = 0; bone < boneSet.m_boneCount; ++bone)
            {
                const float weight = *weights++;
                position += palette[bone]->TransformPoint(restPosition) * weight;
                if (normals)
                {
                    normal += palette[bone]->TransformVector(restNormal) * weight;
                }
            }
            target.positions[vertex] = position;
            if (normals)
            {
                target.normals[vertex] = normal;
            }
        }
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
    std::vector<std::pair<uint32_t, int>> sorted(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        sorted[static_cast<size_t>(index)] = {BoneMask(m_weightSets[static_cast<size_t>(index)]), index};
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
