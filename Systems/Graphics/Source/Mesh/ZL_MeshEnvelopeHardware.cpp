#include "ZL_FaceSet.h"
#include "ZL_GenTriStrip.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_VertexSet.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
/// The most patch vertices one creation record holds.
constexpr int c_maxPatchVertices = 1000;
/// Triangles are counted by bone count up to this; more count as one above it.
constexpr int c_maxCountedBones = 5;

using Triangle = std::array<int, 3>;
using BoneCombination = std::set<int>;

/// What an element's triangles need: for each bone combination, the triangles that need exactly it.
struct FaceGroupMapping
{
    std::set<int> vertices;
    std::set<int> bones;
    int largestBoneCount = 0;
    int trianglesByBoneCount[c_maxCountedBones + 2] = {};
    std::map<BoneCombination, std::vector<Triangle>> trianglesByCombination;
};

/// The element's triangles, strips unpacked with their alternation.
std::vector<Triangle> ElementTriangles(const zlFaceSet& faceSet)
{
    std::vector<Triangle> triangles;
    const unsigned short* indices = faceSet.GetIndexArray();
    const int count = faceSet.GetIndexCount();
    if (faceSet.GetPrimitiveType() == zlFaceSet::PrimitiveType_TriangleStrip)
    {
        for (int position = 0; position < count; position += indices[position] + 1)
        {
            const int length = std::min<int>(indices[position], count - position - 1);
            const unsigned short* strip = indices + position + 1;
            for (int k = 0; k + 2 < length; ++k)
            {
                const bool odd = (k & 1) != 0;
                triangles.push_back({strip[odd ? k + 1 : k], strip[odd ? k : k + 1], strip[k + 2]});
            }
        }
    }
    else
    {
        for (int position = 0; position + 2 < count; position += 3)
        {
            triangles.push_back({indices[position], indices[position + 1], indices[position + 2]});
        }
    }
    return triangles;
}
}  // namespace

void zlMeshEnvelope::CreateGeometryPatchArrayForElement(int elementIndex)
{
    zlMeshElement& element = GetElement(elementIndex);
    g_zelvaneInternal_currentOptimisationMeshElement = &element;
    zlAnimationDeviceExtension* extension = zlMeshEnvelopeInternal::animationDeviceExtension;
    const zlFaceSet* faceSet = element.GetFaceSet();
    if (faceSet == nullptr || faceSet->GetFaceGroupCount() == 0 || extension == nullptr || GetVertexSet() == nullptr ||
        static_cast<size_t>(elementIndex) >= m_patchArrays.size())
    {
        return;
    }

    // Which bones each triangle needs.
    FaceGroupMapping mapping;
    const int weighted = static_cast<int>(m_weightSets.size());
    for (const Triangle& triangle : ElementTriangles(*faceSet))
    {
        BoneCombination bones;
        for (const int vertex : triangle)
        {
            mapping.vertices.insert(vertex);
            const VertexWeightSet* set = vertex < weighted ? &m_weightSets[static_cast<size_t>(vertex)] : nullptr;
            for (int influence = 0; set != nullptr && influence < set->m_influenceCount; ++influence)
            {
                bones.insert(set->m_boneIndices[influence]);
            }
        }
        mapping.bones.insert(bones.begin(), bones.end());
        const int boneCount = static_cast<int>(bones.size());
        mapping.largestBoneCount = std::max(mapping.largestBoneCount, boneCount);
        ++mapping.trianglesByBoneCount[std::min(boneCount, c_maxCountedBones + 1)];
        mapping.trianglesByCombination[bones].push_back(triangle);
    }

    PatchArray& patches = m_patchArrays[static_cast<size_t>(elementIndex)];
    for (const int bone : mapping.bones)
    {
        if (patches.m_elementBoneCount < PatchArray::c_maxElementBones)
        {
            patches.m_elementBones[patches.m_elementBoneCount++] = bone;
        }
    }

    for (const auto& [combination, triangles] : mapping.trianglesByCombination)
    {
        zlAnimationDeviceExtension::PatchRecord record;
        record.paletteSize = std::min(static_cast<int>(combination.size()), c_maxCountedBones);
        std::copy_n(combination.begin(), record.paletteSize, record.palette);

        // The non-degenerate triangles, each with its indices ascending, into strips.
        std::vector<unsigned short> list;
        for (Triangle triangle : triangles)
        {
            std::sort(triangle.begin(), triangle.end());
            if (triangle[0] != triangle[1] && triangle[1] != triangle[2])
            {
                list.insert(list.end(),
                            {static_cast<unsigned short>(triangle[0]), static_cast<unsigned short>(triangle[1]),
                             static_cast<unsigned short>(triangle[2])});
            }
        }
        zlFaceSet::PrimitiveType type = zlFaceSet::PrimitiveType_TriangleList;
        int count = static_cast<int>(list.size());
        std::unique_ptr<unsigned short[]> strips(
            GenTriStrip_Optimise(&type, &count, list.data(), false, false, nullptr));

        // Records of at most c_maxPatchVertices strip indices, split between strips.
        for (int position = 0; strips != nullptr && position < count;)
        {
            const int first = position;
            int vertices = 0;
            while (position < count && (vertices == 0 || vertices + strips[position] <= c_maxPatchVertices))
            {
                vertices += strips[position];
                position += strips[position] + 1;
            }
            std::vector<zlAnimationDeviceExtension::PatchVertex> patchVertices;
            for (int entry = first; entry < position; entry += strips[entry] + 1)
            {
                for (int index = entry + 1; index <= entry + strips[entry]; ++index)
                {
                    zlAnimationDeviceExtension::PatchVertex vertex;
                    vertex.vertexIndex = strips[index];
                    const VertexWeightSet* set = vertex.vertexIndex < weighted
                                                     ? &m_weightSets[static_cast<size_t>(vertex.vertexIndex)]
                                                     : nullptr;
                    for (int slot = 0; set != nullptr && slot < record.paletteSize; ++slot)
                    {
                        for (int influence = 0; influence < set->m_influenceCount; ++influence)
                        {
                            if (set->m_boneIndices[influence] == record.palette[slot])
                            {
                                vertex.weights[slot] += set->m_weights[influence];
                            }
                        }
                    }
                    patchVertices.push_back(vertex);
                }
            }
            record.vertices = patchVertices.data();
            record.vertexCount = static_cast<int>(patchVertices.size());
            zlFaceSet patchFaces(zlFaceSet::PrimitiveType_TriangleStrip, strips.get() + first, position - first);
            Patch patch;
            patch.m_paletteSize = record.paletteSize;
            patch.m_vertexCount = record.vertexCount;
            patch.m_geometry = extension->CreateGeometryPatch(*GetVertexSet(), patchFaces, record,
                                                              patches.m_elementBones, patches.m_elementBoneCount);
            if (patch.m_geometry != nullptr)
            {
                patch.m_geometry->AddReference();
                patches.m_patches.push_back(patch);
            }
        }
    }
}
