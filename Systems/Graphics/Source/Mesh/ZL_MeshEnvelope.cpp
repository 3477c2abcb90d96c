/*
 * Deforms a mesh by a set of weighted bones. Bones are named first, then weights are set and
 * normalised, and a rest pose is copied from the vertex set; Optimise finds the bone nodes and
 * stores their bind matrices. Each Render computes skinning matrices from the current bone
 * positions, deforms by bone set or by vertex, and draws through zlMeshSurface. Geometry patches
 * are an alternative path built through a device extension that all envelopes share.
 */
#include "ZL_MeshEnvelope.h"

#include "ML_MatrixOperations.h"
#include "ML_Transform.h"
#include "NUX_FatalError.h"
#include "NUX_Profiler.h"
#include "ZL_GeometrySet.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneUtil.h"
#include "ZL_SurfaceProperties.h"
#include "ZL_VertexAttributeArrayGroup.h"
#include "ZL_VertexSet.h"
#include "ZL_VertexTolerances.h"

#include <cmath>

constinit bool zlMeshEnvelope::s_hardwareAccelerationEnabled = false;
constinit int zlMeshEnvelope::s_instanceCount = 0;
constinit bool g_zlMeshEnvelopeTraceDuringCompilation = false;

namespace zlMeshEnvelopeInternal
{
// Shared by all envelopes: the first one constructed asks for it and the last one destroyed gives
// it back.
constinit zlAnimationDeviceExtension* animationDeviceExtension = nullptr;
}  // namespace zlMeshEnvelopeInternal

using zlMeshEnvelopeInternal::animationDeviceExtension;

namespace
{
enum ProfilerTask
{
    ProfilerTask_BoneMatrices,
    ProfilerTask_Deformation,
    ProfilerTask_Drawing,
    ProfilerTask_Rest,
    ProfilerTask_Count,
};

/// The transform from `from`'s frame into `to`'s, as a matrix.
mlMatrix3x4 TransformMatrix(const zlSceneNode* from, const zlSceneNode* to)
{
    mlTransform transform;
    zlSceneUtil::BuildTransform(transform, from, to);
    return transform.GetMatrix();
}
}  // namespace

nuxProfiler& zlMeshEnvelope::GetProfiler()
{
    // One profiler, created on first use, serves every envelope.
    static nuxProfiler envelopeProfiler(ProfilerTask_Count);
    return envelopeProfiler;
}

zlMeshEnvelope::zlMeshEnvelope()
{
    SetAttribute(zlSceneNodeAttribute_Visible);
    if (s_instanceCount++ == 0)
    {
        animationDeviceExtension = zlAnimationDeviceExtension::AskDevice();
    }
}

zlMeshEnvelope::~zlMeshEnvelope()
{
    // Patches must go before the extension is given back, because releasing them may call it.
    ReleasePatchArrays();
    if (--s_instanceCount == 0)
    {
        zlAnimationDeviceExtension::GiveBack(animationDeviceExtension);
    }
}

void zlMeshEnvelope::SetBones(const std::vector<nuxString>& names)
{
    // Every bone starts anew, without node or bind matrix. Call this before SetVertexWeights,
    // which drops influences on bone indices that do not exist yet.
    m_bones.assign(names.size(), Bone());
    for (size_t index = 0; index < names.size(); ++index)
    {
        m_bones[index].m_name = names[index];
    }
}

// The vertex set must already be in place: without one, the weight sets are cut to zero.
void zlMeshEnvelope::SetVertexWeights(const std::vector<VertexWeightSet>& weights)
{
    m_weightSets = weights;
    NormaliseWeights();
    MatchWeightSetsToVertexSet();
    RebuildRestPose();
}

void zlMeshEnvelope::NormaliseWeights()
{
    const int boneCount = GetBoneCount();
    for (VertexWeightSet& set : m_weightSets)
    {
        // Influences on bones the envelope does not have are dropped.
        int kept = 0;
        for (int influence = 0; influence < std::min(set.m_influenceCount, c_maxInfluences); ++influence)
        {
            if (set.m_boneIndices[influence] >= 0 && set.m_boneIndices[influence] < boneCount)
            {
                // Compacts in place; `kept` never passes `influence`, so no unread entry is
                // overwritten. With 3 bones, indices (1, 7, 2) and weights (0.5, 0.2, 0.3) become
                // (1, 2) and (0.5, 0.3), then 0.625 and 0.375 after the division by 0.8.
                set.m_boneIndices[kept] = set.m_boneIndices[influence];
                set.m_weights[kept] = set.m_weights[influence];
                ++kept;
            }
        }
        set.m_influenceCount = kept;
        float sum = 0.0f;
        for (int influence = 0; influence < kept; ++influence)
        {
            sum += set.m_weights[influence];
        }
        // A sum that cannot be divided by leaves the vertex with no influences.
        if (sum == 0.0f || !std::isfinite(sum))
        {
            set.m_influenceCount = 0;
            continue;
        }
        for (int influence = 0; influence < kept; ++influence)
        {
            set.m_weights[influence] /= sum;
        }
    }
}

void zlMeshEnvelope::MatchWeightSetsToVertexSet()
{
    const int vertexCount = GetVertexSet() != nullptr ? GetVertexSet()->GetVertexCount() : 0;
    if (static_cast<int>(m_weightSets.size()) != vertexCount)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("zlMeshEnvelope -- %d vertex weight sets for %d vertices\n",
                                              static_cast<int>(m_weightSets.size()), vertexCount);
        // Surplus sets are cut and missing ones added as default sets, so that each vertex index
        // has a weight set.
        m_weightSets.resize(static_cast<size_t>(vertexCount));
    }
}

// Copies the positions and normals the vertex set holds now, so it must run while these show the
// undeformed mesh. Without a vertex set the rest pose stays empty.
void zlMeshEnvelope::RebuildRestPose()
{
    m_restPositions.clear();
    m_restNormals.clear();
    if (GetVertexSet() == nullptr)
    {
        return;
    }
    const zlVertexAttributeArrayGroup snapshot(*GetVertexSet());
    const int count = std::min(static_cast<int>(m_weightSets.size()), snapshot.GetVertexCount());
    m_restPositions.assign(snapshot.m_positions.get(), snapshot.m_positions.get() + count);
    m_restNormals.assign(snapshot.m_normals.get(), snapshot.m_normals.get() + count);
}

void zlMeshEnvelope::BindBone(Bone& bone)
{
    if (bone.m_node == nullptr)
    {
        return;
    }
    // Makes the bone's present place its bind pose by storing the inverse of its transform into
    // the envelope's frame.
    mlMatrixInvert(bone.m_inverseBindMatrix, TransformMatrix(bone.m_node, this));
}

void zlMeshEnvelope::Optimise(zlSceneOptimiserInfo& info)
{
    // Bones may hang anywhere in the scene, so the search starts at the topmost parent.
    zlSceneNode* root = this;
    while (root->GetParent() != nullptr)
    {
        root = root->GetParent();
    }
    for (Bone& bone : m_bones)
    {
        if (bone.m_node == nullptr)
        {
            bone.m_node = root->FindNode(bone.m_name.c_str());
        }
        // Every bone is bound again, including those found earlier, so the skeleton must stand in
        // its bind pose whenever Optimise runs.
        BindBone(bone);
    }

    if (info.HasOption(zlMeshOptimise_BuildGeometrySets) && animationDeviceExtension != nullptr)
    {
        // The old patches are released first, then one patch array is made per element.
        ReleasePatchArrays();
        m_patchArrays.resize(static_cast<size_t>(GetElementCount()));
        for (int element = 0; element < GetElementCount(); ++element)
        {
            CreateGeometryPatchArrayForElement(element);
        }
        if (s_hardwareAccelerationEnabled && !m_patchArrays.empty())
        {
            // The mark stops the elements' own Optimise from building geometry sets. It has to be
            // set before zlMeshSurface::Optimise is called below.
            for (int element = 0; element < GetElementCount(); ++element)
            {
                GetElement(element).SetAttribute(zlMeshElementAttribute_NeverCompile, true);
            }
            SetVertexSet(nullptr);
        }
    }
    KeepElementsForDeformation(zlMeshElementAttribute_KeepFaceSet);
    zlMeshSurface::Optimise(info);
}

void zlMeshEnvelope::TransformCoordinates(const mlTransform& transform)
{
    // The base moves the vertices first, since the rest pose is then copied from them; the bones
    // are bound again to match.
    zlMeshSurface::TransformCoordinates(transform);
    RebuildRestPose();
    for (Bone& bone : m_bones)
    {
        BindBone(bone);
    }
}

void zlMeshEnvelope::UpdateSkinningMatrices()
{
    for (Bone& bone : m_bones)
    {
        if (bone.m_node == nullptr)
        {
            // A bone whose node was not found leaves its vertices in the rest pose.
            bone.m_skinningMatrix = mlMatrix3x4Identity;
            continue;
        }
        // The inverse bind matrix takes a vertex into the bone's frame and the current transform
        // brings it back. In the bind pose the product is the identity; a bone bound at x = 2 and
        // now at x = 5 shifts its vertices by 3.
        mlMatrixMultiply(bone.m_skinningMatrix, TransformMatrix(bone.m_node, this), bone.m_inverseBindMatrix);
    }
}

void zlMeshEnvelope::Render()
{
    nuxProfiler& profiler = GetProfiler();
    profiler.StartSamplingPeriod();
    profiler.SwitchToTask(ProfilerTask_BoneMatrices);
    UpdateSkinningMatrices();
    profiler.SwitchToTask(ProfilerTask_Deformation);
    if (s_hardwareAccelerationEnabled && !m_patchArrays.empty())
    {
        if (animationDeviceExtension != nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance
                << nuxInternal::FormatDebugString("zlMeshEnvelope::RenderGeometryPatchArray() - Unimplamented");
        }
        return;
    }
    // Bone sets are used when they have been built; otherwise each vertex is deformed on its own.
    if (!m_boneSets.empty())
    {
        DeformByBoneSet();
    }
    else
    {
        DeformByVertex();
    }
    profiler.SwitchToTask(ProfilerTask_Drawing);
    zlMeshSurface::Render();
    profiler.SwitchToTask(ProfilerTask_Rest);
}

void zlMeshEnvelope::CloneData(zlSceneNode& target) const
{
    zlMeshSurface::CloneData(target);
    auto* envelope = dynamic_cast<zlMeshEnvelope*>(&target);
    // A target that is not an envelope gets only the surface data.
    if (envelope == nullptr)
    {
        return;
    }
    envelope->m_bones = m_bones;
    for (Bone& bone : envelope->m_bones)
    {
        // The nodes belong to the source's scene. Cleared, they are looked up by name in the
        // clone's own tree at its next Optimise; until then its bones skin with the identity.
        bone.m_node = nullptr;
    }
    envelope->m_weightSets = m_weightSets;
    envelope->m_boneSets = m_boneSets;
    envelope->m_flattenedWeights = m_flattenedWeights;
    // The rest pose is the source's own: a shared vertex set may already show another clone's pose.
    envelope->m_restPositions = m_restPositions;
    envelope->m_restNormals = m_restNormals;
    // The target's own patches are released before the list is overwritten, and each shared patch
    // then gains a reference to balance the clone's later ReleasePatchArrays.
    envelope->ReleasePatchArrays();
    envelope->m_patchArrays = m_patchArrays;
    for (PatchArray& patches : envelope->m_patchArrays)
    {
        for (Patch& patch : patches.m_patches)
        {
            if (patch.m_geometry != nullptr)
            {
                patch.m_geometry->AddReference();
            }
        }
    }
    envelope->m_skeletonRootName = m_skeletonRootName;
}

bool zlMeshEnvelope::IsExtendedVertexDataEqual(int a, int b, const zlVertexTolerances& tolerances)
{
    const int count = static_cast<int>(m_weightSets.size());
    // An index without a weight set equals only itself.
    if (a < 0 || b < 0 || a >= count || b >= count)
    {
        return a == b;
    }
    const VertexWeightSet& first = m_weightSets[static_cast<size_t>(a)];
    const VertexWeightSet& second = m_weightSets[static_cast<size_t>(b)];
    if (first.m_influenceCount != second.m_influenceCount)
    {
        return false;
    }
    for (int influence = 0; influence < first.m_influenceCount; ++influence)
    {
        // Influences are compared slot by slot, so the same bones in another order count as
        // different. With a tolerance of 0.01, weights 0.50 and 0.52 differ.
        if (first.m_boneIndices[influence] != second.m_boneIndices[influence] ||
            std::fabs(first.m_weights[influence] - second.m_weights[influence]) > tolerances.m_boneWeight)
        {
            return false;
        }
    }
    return true;
}

// `map` needs an entry for each old weight set. Entries outside 0 to newCount - 1 drop the vertex,
// and when several map to one new index the last wins.
void zlMeshEnvelope::RemapExtendedVertexData(const int* map, int newCount)
{
    std::vector<VertexWeightSet> remapped(static_cast<size_t>(std::max(newCount, 0)));
    for (size_t index = 0; index < m_weightSets.size(); ++index)
    {
        if (map[index] >= 0 && map[index] < newCount)
        {
            remapped[static_cast<size_t>(map[index])] = m_weightSets[index];
        }
    }
    m_weightSets = std::move(remapped);
    // Reads the vertex set again, so that must already be in the new order.
    RebuildRestPose();
    // The vertices keep the order of their bone sets: only the sets' counts and weights change.
    if (!m_boneSets.empty())
    {
        BuildBoneSets();
    }
}

void zlMeshEnvelope::SetShaderBlock(unsigned int block)
{
    for (PatchArray& patches : m_patchArrays)
    {
        for (Patch& patch : patches.m_patches)
        {
            if (patch.m_geometry != nullptr)
            {
                patch.m_geometry->SetShaderBlock(block);
            }
        }
    }
}

void zlMeshEnvelope::ReleasePatchArrays()
{
    for (PatchArray& patches : m_patchArrays)
    {
        for (Patch& patch : patches.m_patches)
        {
            if (patch.m_geometry == nullptr)
            {
                continue;
            }
            zlGeometrySet* geometry = patch.m_geometry;
            // Counts down by hand, as zlGeometrySet::Release does, but at one the patch goes to
            // the animation extension instead of the render device. At 2 or more it lives on for
            // its other holders, such as clones.
            geometry->SetReferenceCount(geometry->GetReferenceCount() - 1);
            if (geometry->GetReferenceCount() == 0)
            {
                delete geometry;
            }
            else if (geometry->GetReferenceCount() == 1 && animationDeviceExtension != nullptr)
            {
                animationDeviceExtension->DeleteGeometryPatch(geometry);
            }
            patch.m_geometry = nullptr;
        }
    }
    m_patchArrays.clear();
}
