/*
 * Splits the triangles of a mesh element into patches that share one set of bones and hands each
 * patch to the animation device extension. Triangles are unpacked from the face set, grouped by
 * the bones of their corners, joined into strips again, and cut into creation records that hold a
 * bone palette and the weights for every strip index. Strips are arrays of runs throughout, a
 * length followed by that many indices, and the loops over them step by length plus one. The
 * weight sets must already match the order of the vertex set, since a vertex index is used
 * directly as an index into both.
 */
#include "ZL_FaceSet.h"
#include "ZL_GenTriStrip.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_VertexSet.h"

#include <algorithm>

// Running totals over the patches built by CreateGeometryPatchForBoneCombination, which only adds
// to them.
constinit zlMeshEnvelope::PatchCounters zlMeshEnvelope::s_patchCounters = {};

namespace
{
/// The most patch vertices one creation record holds.
constexpr int c_maxPatchVertices = 1000;

using PatchTriangle = zlMeshEnvelope::PatchTriangle;

/// The element's triangles, strips unpacked with their alternation.
std::vector<PatchTriangle> ElementTriangles(const zlFaceSet& faceSet)
{
    std::vector<PatchTriangle> triangles;
    const unsigned short* indices = faceSet.GetIndexArray();
    const int count = faceSet.GetIndexCount();
    if (faceSet.GetPrimitiveType() == zlFaceSet::PrimitiveType_TriangleStrip)
    {
        // A run of length zero still moves on by one, so the loop ends whatever lengths the array
        // holds.
        for (int position = 0; position < count; position += indices[position] + 1)
        {
            // Cuts a run that claims more indices than the array has left, so no index is read
            // past the end.
            const int length = std::min<int>(indices[position], count - position - 1);
            const unsigned short* strip = indices + position + 1;
            for (int k = 0; k + 2 < length; ++k)
            {
                // Every second triangle of a strip has its first two corners swapped to keep the
                // winding. The run 4, 0, 1, 2, 3 gives (0, 1, 2) for k = 0 and (2, 1, 3) for k =
                // 1.
                const bool odd = (k & 1) != 0;
                triangles.push_back({strip[odd ? k + 1 : k], strip[odd ? k : k + 1], strip[k + 2]});
            }
        }
    }
    else
    {
        // One or two indices left over at the end make no triangle and are passed over.
        for (int position = 0; position + 2 < count; position += 3)
        {
            triangles.push_back({indices[position], indices[position + 1], indices[position + 2]});
        }
    }
    return triangles;
}
}  // namespace

// Adds to the element's entry in m_patchArrays without clearing it, and does nothing if that
// entry, the extension, the vertex set or any faces are lacking.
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

    const FaceGroupMapping mapping = CreateFaceGroupMappingForElement(element);
    PatchArray& patches = m_patchArrays[static_cast<size_t>(elementIndex)];
    for (const int bone : mapping.bones)
    {
        // The list stops growing at c_maxElementBones; bones after that are not entered.
        if (patches.m_elementBoneCount < PatchArray::c_maxElementBones)
        {
            patches.m_elementBones[patches.m_elementBoneCount++] = bone;
        }
    }

    for (const auto& [combination, triangles] : mapping.trianglesByCombination)
    {
        for (PatchCreation& creation : CreateGeometryPatchForBoneCombination(combination, triangles))
        {
            // The pointer is taken only now that the vertex vector has stopped growing, as growth
            // could move its storage. It is good for this turn of the loop, because the creations
            // are gone once the loop over them ends.
            creation.record.vertices = creation.vertices.data();
            creation.record.vertexCount = static_cast<int>(creation.vertices.size());
            zlFaceSet patchFaces(zlFaceSet::PrimitiveType_TriangleStrip, creation.strips.data(),
                                 static_cast<int>(creation.strips.size()));
            Patch patch;
            patch.m_paletteSize = creation.record.paletteSize;
            patch.m_vertexCount = creation.record.vertexCount;
            patch.m_geometry = extension->CreateGeometryPatch(*GetVertexSet(), patchFaces, creation.record,
                                                              patches.m_elementBones, patches.m_elementBoneCount);
            // A patch the extension could not make leaves no entry. One that is kept gets a
            // reference for the pointer stored in m_patches.
            if (patch.m_geometry != nullptr)
            {
                patch.m_geometry->AddReference();
                patches.m_patches.push_back(patch);
            }
        }
    }
}

// Files each triangle under the union of the bones its three corners use. Corners with bones {1},
// {1, 4} and {4} put the triangle under {1, 4} and count it as a two-bone triangle.
zlMeshEnvelope::FaceGroupMapping zlMeshEnvelope::CreateFaceGroupMappingForElement(const zlMeshElement& element) const
{
    FaceGroupMapping mapping;
    if (element.GetFaceSet() == nullptr)
    {
        return mapping;
    }
    const int weighted = static_cast<int>(m_weightSets.size());
    for (const PatchTriangle& triangle : ElementTriangles(*element.GetFaceSet()))
    {
        BoneCombination bones;
        for (const int vertex : triangle)
        {
            mapping.vertices.insert(vertex);
            // A vertex past the last weight set adds no bones; a triangle made only of such
            // vertices goes under the empty combination.
            const VertexWeightSet* set = vertex < weighted ? &m_weightSets[static_cast<size_t>(vertex)] : nullptr;
            for (int influence = 0; set != nullptr && influence < set->m_influenceCount; ++influence)
            {
                bones.insert(set->m_boneIndices[influence]);
            }
        }
        mapping.bones.insert(bones.begin(), bones.end());
        const int boneCount = static_cast<int>(bones.size());
        mapping.largestBoneCount = std::max(mapping.largestBoneCount, boneCount);
        // The last counter takes all triangles with more than c_maxCountedBones bones, which keeps
        // the index inside the array.
        ++mapping.trianglesByBoneCount[std::min(boneCount, FaceGroupMapping::c_maxCountedBones + 1)];
        mapping.trianglesByCombination[bones].push_back(triangle);
    }
    return mapping;
}

// The palette is the same for every record made here; only the strips and vertices differ.
std::vector<zlMeshEnvelope::PatchCreation> zlMeshEnvelope::CreateGeometryPatchForBoneCombination(
    const BoneCombination& bones, const std::vector<PatchTriangle>& triangles)
{
    zlAnimationDeviceExtension::PatchRecord record;
    // Bones that do not fit the palette are left out, and so are their weights, since the weights
    // below are looked up by palette slot.
    record.paletteSize =
        std::min(static_cast<int>(bones.size()), zlAnimationDeviceExtension::PatchRecord::c_paletteSlots);
    std::copy_n(bones.begin(), record.paletteSize, record.palette);

    int count = 0;
    const std::unique_ptr<unsigned short[]> strips = CreateTriangleStripForPatch(triangles, &count);
    const int weighted = static_cast<int>(m_weightSets.size());
    std::vector<PatchCreation> creations;
    // Records of at most c_maxPatchVertices strip indices, split between strips.
    for (int position = 0; strips != nullptr && position < count;)
    {
        PatchCreation& creation = creations.emplace_back();
        creation.record = record;
        const int first = position;
        int vertices = 0;
        // A strip is never cut. Strips of 600, 300 and 200 indices give one record of 900 and one
        // of 200. The test for zero lets a strip longer than the limit in by itself; without it
        // the position would never advance.
        while (position < count && (vertices == 0 || vertices + strips[position] <= c_maxPatchVertices))
        {
            vertices += strips[position];
            // A strip of n indices holds n - 2 triangles, and one shorter than that counts as
            // none.
            s_patchCounters.triangles += std::max(strips[position] - 2, 0);
            position += strips[position] + 1;
        }
        // The lengths are copied along with the indices, so the piece is a complete strip array
        // that a zlFaceSet can be made from.
        creation.strips.assign(strips.get() + first, strips.get() + position);
        for (int entry = first; entry < position; entry += strips[entry] + 1)
        {
            for (int index = entry + 1; index <= entry + strips[entry]; ++index)
            {
                // One patch vertex is made per strip index, in strip order, so a vertex that the
                // strips name twice appears twice and the vertex count equals the sum of the strip
                // lengths.
                zlAnimationDeviceExtension::PatchVertex vertex;
                vertex.vertexIndex = strips[index];
                const VertexWeightSet* set =
                    vertex.vertexIndex < weighted ? &m_weightSets[static_cast<size_t>(vertex.vertexIndex)] : nullptr;
                for (int slot = 0; set != nullptr && slot < record.paletteSize; ++slot)
                {
                    for (int influence = 0; influence < set->m_influenceCount; ++influence)
                    {
                        // Weights go by palette slot, not by influence order. With palette {2, 5},
                        // influences of 0.7 on bone 5 and 0.3 on bone 2 add 0.3 to slot 0 and 0.7
                        // to slot 1. Two influences on the same bone are summed.
                        if (set->m_boneIndices[influence] == record.palette[slot])
                        {
                            vertex.weights[slot] += set->m_weights[influence];
                        }
                    }
                }
                creation.vertices.push_back(vertex);
            }
        }
        ++s_patchCounters.patches;
        s_patchCounters.patchVertices += static_cast<int>(creation.vertices.size());
    }
    return creations;
}

std::unique_ptr<unsigned short[]> zlMeshEnvelope::CreateTriangleStripForPatch(
    const std::vector<PatchTriangle>& triangles, int* count)
{
    std::vector<unsigned short> list;
    for (PatchTriangle triangle : triangles)
    {
        // Sorting brings equal indices side by side, so two comparisons find any repeat: (7, 3, 7)
        // becomes (3, 7, 7) and is dropped. The triangle is a copy, so the caller's list is
        // untouched.
        std::sort(triangle.begin(), triangle.end());
        if (triangle[0] != triangle[1] && triangle[1] != triangle[2])
        {
            list.insert(list.end(), {static_cast<unsigned short>(triangle[0]), static_cast<unsigned short>(triangle[1]),
                                     static_cast<unsigned short>(triangle[2])});
        }
    }
    zlFaceSet::PrimitiveType type = zlFaceSet::PrimitiveType_TriangleList;
    *count = static_cast<int>(list.size());
    // The count goes in as the length of the list and is read by the caller as the length of the
    // strip array. The unique_ptr owns the returned array, and a null one makes the caller produce
    // no records.
    return std::unique_ptr<unsigned short[]>(GenTriStrip_Optimise(&type, count, list.data(), false, false, nullptr));
}
