#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ML_Matrix3x4.h"
#include "NUX_String.h"
#include "ZL_AnimationDeviceExtension.h"
#include "ZL_MeshSurface.h"

class nuxProfiler;

/// A mesh whose vertices follow a skeleton: each vertex is bound to up to four bones (scene nodes of the same tree,
/// found by name) with weights, and every frame its positions and normals are computed again from a stored rest
/// pose before drawing. The first `Optimise` binds the bones and must run while the skeleton is in its bind pose.
///
/// Deformation runs in software on the vertex set, by bone sets (vertices sorted by the bones they use, when there
/// are at most 31 bones) or vertex by vertex. A bone without a node is the identity; a vertex without influence
/// stays at rest. The hardware path compiles the mesh into bone-palette patches for the device's animation
/// extension, which no device of this system has.
class zlMeshEnvelope : public zlMeshSurface
{
public:
    static constexpr int c_maxInfluences = 4;
    /// Bone sets take bone masks of 32 bits, and are built only below this many bones.
    static constexpr int c_maxBoneSetBones = 31;

    struct Bone
    {
        nuxString m_name;
        zlSceneNode* m_node = nullptr;  ///< not owned; found by Optimise
        mlMatrix3x4 m_skinningMatrix;
        mlMatrix3x4 m_inverseBindMatrix;
    };

    struct VertexWeightSet
    {
        int32_t m_influenceCount = 0;
        int32_t m_boneIndices[c_maxInfluences] = {};
        float m_weights[c_maxInfluences] = {};
    };

    /// Consecutive vertices that use the same bones; their weights lie consecutively in the flattened weights,
    /// one for each bone of the set, in the set's order.
    struct BoneSet
    {
        int32_t m_boneCount = 0;
        int32_t m_vertexCount = 0;
        int32_t m_boneIndices[c_maxInfluences] = {};
    };

    struct Patch
    {
        int32_t m_paletteSize = 0;
        int32_t m_vertexCount = 0;
        zlGeometrySet* m_geometry = nullptr;  ///< one counted reference
    };

    struct PatchArray
    {
        static constexpr int c_maxElementBones = 12;
        std::vector<Patch> m_patches;
        int32_t m_elementBoneCount = 0;
        int32_t m_elementBones[c_maxElementBones] = {};
    };

    zlMeshEnvelope();
    ~zlMeshEnvelope() override;

    void Render() override;
    void TransformCoordinates(const mlTransform& transform) override;
    /// Binds the bones, then optimises as a mesh that keeps its vertex set, face sets and float arrays.
    void Optimise(zlSceneOptimiserInfo& info) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    void CloneData(zlSceneNode& target) const override;
    void RemapExtendedVertexData(const int* map, int newCount) override;
    bool IsExtendedVertexDataEqual(int a, int b, const zlVertexTolerances& tolerances) override;

    /// Sorts the vertices by the bones they use and builds the bone sets; nothing with more than 31 bones.
    void SortByBoneSet();
    void DeformByVertex();
    void DeformByBoneSet();
    /// Passes the shader block to the device geometry of every patch.
    void SetShaderBlock(unsigned int block);

    // The hardware path.
    using PatchTriangle = std::array<int, 3>;
    using BoneCombination = std::set<int>;

    /// What an element's triangles need of the skeleton.
    struct FaceGroupMapping
    {
        /// Triangles are counted by bone count up to this; more count as one above it.
        static constexpr int c_maxCountedBones = 5;

        std::set<int> vertices;
        std::set<int> bones;
        int largestBoneCount = 0;
        int trianglesByBoneCount[c_maxCountedBones + 2] = {};
        /// For each bone combination, the triangles that need exactly it.
        std::map<BoneCombination, std::vector<PatchTriangle>> trianglesByCombination;
    };

    /// One patch to be made: its palette and patch vertices, and the strips they follow.
    struct PatchCreation
    {
        zlAnimationDeviceExtension::PatchRecord record;
        std::vector<zlAnimationDeviceExtension::PatchVertex> vertices;
        std::vector<unsigned short> strips;
    };

    /// Patches made, their triangles and their patch vertices, since the start.
    struct PatchCounters
    {
        int patches = 0;
        int triangles = 0;
        int patchVertices = 0;
    };

    /// Replaces the element's patches with one for each combination of bones its triangles need.
    void CreateGeometryPatchArrayForElement(int element);
    /// The bones each triangle of the element needs; strips are read with their alternation.
    FaceGroupMapping CreateFaceGroupMappingForElement(const zlMeshElement& element) const;
    /// The creation records for the triangles of one bone combination, at most 1000 patch vertices each.
    std::vector<PatchCreation> CreateGeometryPatchForBoneCombination(const BoneCombination& bones,
                                                                     const std::vector<PatchTriangle>& triangles);
    /// The non-degenerate triangles, each with its indices ascending, as strips; *count gets their entries.
    static std::unique_ptr<unsigned short[]> CreateTriangleStripForPatch(const std::vector<PatchTriangle>& triangles,
                                                                         int* count);

    // Building by code.
    void SetSkeletonRootName(const char* name) { m_skeletonRootName = name; }
    const nuxString& GetSkeletonRootName() const { return m_skeletonRootName; }
    /// Bones named as given, without nodes.
    void SetBones(const std::vector<nuxString>& names);
    int GetBoneCount() const { return static_cast<int>(m_bones.size()); }
    Bone& GetBone(int index) { return m_bones[static_cast<size_t>(index)]; }
    /// One weight set a vertex of the vertex set; weights are normalised to sum 1 and bad bone indices dropped.
    void SetVertexWeights(const std::vector<VertexWeightSet>& weights);
    const std::vector<VertexWeightSet>& GetVertexWeights() const { return m_weightSets; }
    const std::vector<BoneSet>& GetBoneSets() const { return m_boneSets; }
    int GetPatchArrayCount() const { return static_cast<int>(m_patchArrays.size()); }
    const PatchArray& GetPatchArray(int index) const { return m_patchArrays[static_cast<size_t>(index)]; }
    /// The rest pose as it stands.
    const std::vector<mlVector3D>& GetRestPositions() const { return m_restPositions; }

    static bool s_hardwareAccelerationEnabled;
    static int s_instanceCount;
    static PatchCounters s_patchCounters;
    /// Bone matrices, deformation, drawing and the rest.
    static nuxProfiler& GetProfiler();

private:
    /// The rest pose becomes a copy of the vertex set's positions and normals.
    void RebuildRestPose();
    /// Bone sets and flattened weights from the vertex order as it stands.
    void BuildBoneSets();
    void UpdateSkinningMatrices();
    void BindBone(Bone& bone);
    /// Weights to sum 1; a set whose weights sum to 0 loses its influences and stays at rest.
    void NormaliseWeights();
    void ReleasePatchArrays();
    /// Makes the weight sets match the vertex set: a damaged record's extra ones go, missing ones have no influence.
    void MatchWeightSetsToVertexSet();

    nuxString m_skeletonRootName;
    std::vector<Bone> m_bones;
    std::vector<VertexWeightSet> m_weightSets;
    std::vector<mlVector3D> m_restPositions;
    std::vector<mlVector3D> m_restNormals;
    std::vector<BoneSet> m_boneSets;
    std::vector<float> m_flattenedWeights;
    std::vector<PatchArray> m_patchArrays;
};

/// The device's animation extension while an envelope lives, null when the device has none.
namespace zlMeshEnvelopeInternal
{
extern zlAnimationDeviceExtension* animationDeviceExtension;
}

extern bool g_zlMeshEnvelopeTraceDuringCompilation;
