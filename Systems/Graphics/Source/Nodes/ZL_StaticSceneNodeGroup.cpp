/*
 * Culls a whole subtree under one matrix and draws it as a single display list entry. Cull works
 * out the group's matrix, and CullFast walks the tree and records each visible node with its clip
 * flags. Render later sets that matrix once and draws the recorded nodes in order. This holds only
 * if no descendant has a transform of its own, which Validate checks. The entries are plain node
 * pointers, so the nodes must live from Cull until Render is done.
 */
#include "ZL_StaticSceneNodeGroup.h"

#include "ML_Matrix4x4.h"
#include "ML_MatrixOperations.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_DisplayList.h"
#include "ZL_PerformanceManager.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_SceneUtil.h"
#include "ZL_ValidationManager.h"

// True while CullFast is below a node whose whole tree lies inside the frustum. The recursion
// passes it down through this global instead of a parameter.
constinit bool cullFast_AllChildrenContained = false;
constinit bool g_isRenderingStaticSceneNodeGroup = false;

namespace
{
bool IsRejected(uint32_t clip)
{
    return (clip & c_clipRejectMask) != 0;
}
}  // namespace

zlStaticSceneNodeGroup::zlStaticSceneNodeGroup(int nodeCount)
{
    SetNodeCount(nodeCount);
}

void zlStaticSceneNodeGroup::SetNodeCount(int nodeCount)
{
    // A negative count is taken as zero. The old storage is given back before the new size is set,
    // and entries recorded so far are lost.
    m_nodeCount = nodeCount > 0 ? nodeCount : 0;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_entries.resize(static_cast<size_t>(m_nodeCount));
    m_entryCount = 0;
}

void zlStaticSceneNodeGroup::AddEntry(zlSceneNode* node, uint32_t clip)
{
    // More visible nodes than the group was made for: the entries grow and keep the room.
    if (static_cast<size_t>(m_entryCount) == m_entries.size())
    {
        m_entries.push_back({});
    }
    m_entries[static_cast<size_t>(m_entryCount++)] = {node, clip};
}

void zlStaticSceneNodeGroup::Cull()
{
    if (!zlPerformanceManager::IsSwitchOn(zlPerformanceSwitch_StaticSceneNodeGroupEnable))
    {
        zlSceneNode::Cull();
        return;
    }
    zlSceneTraversalInfo* traversal = zlSceneTraversalInfo::s_current_traversal_info;
    // The top matrix is read and a new one pushed below, so both must be possible.
    if (traversal == nullptr || traversal->GetMatrixDepth() == 0 || !traversal->CanPushMatrix())
    {
        return;
    }

    if (const mlTransform* transform = GetTransform())
    {
        mlMatrixMultiply(m_toCamera, traversal->GetTopMatrix(), transform->GetMatrix());
    }
    else
    {
        m_toCamera = traversal->GetTopMatrix();
    }
    traversal->PushMatrix(m_toCamera);
    m_frustum = &traversal->GetFrustum();
    m_entryCount = 0;
    // The walk starts at the group itself, so its own tree volume can reject everything at once.
    CullFast(this);
    // The group goes in as one entry even if no node passed; its nodes are not listed separately.
    if (zlDisplayList* list = traversal->GetDisplayList(0))
    {
        list->Add(*this, m_toCamera, c_clipUntested);
    }
    traversal->PopMatrix();
}

void zlStaticSceneNodeGroup::CullFast(zlSceneNode* node)
{
    bool isVisible = node->HasAttribute(zlSceneNodeAttribute_Visible);
    bool descend = true;
    uint32_t treeClip = 0;
    uint32_t clip = 0;
    const zlBoundingVolume& nodeVolume = node->GetBoundingVolume();

    if (!cullFast_AllChildrenContained)
    {
        const zlBoundingVolume& treeVolume = node->GetBoundingVolumeTree();
        // A tree volume that is not a sphere cannot be tested here and is marked as untested.
        treeClip =
            treeVolume.IsSphere() ? m_frustum->TestBoundingSphereFullClipping(treeVolume, m_toCamera) : c_clipUntested;
        if (IsRejected(treeClip))
        {
            isVisible = false;
            descend = false;
        }
        clip = treeClip;
        // The node's own sphere is tested only when the tree was not wholly inside. With a tree
        // result of 0 the node needs no test and is drawn with no clip flags.
        if (isVisible && clip != 0 && nodeVolume.IsSphere())
        {
            clip = m_frustum->TestBoundingSphere(nodeVolume, m_toCamera);
            isVisible = !IsRejected(clip);
        }
    }
    else if (isVisible && nodeVolume.IsSphere())
    {
        // Wholly inside: only a sphere too small to see is left out, judged by its radius as it stands.
        const float depth = m_toCamera.TransformPoint(nodeVolume.GetSphereCentre()).z;
        // With a screen size factor of 1, a culling ratio of 0.01 and a depth of 100, the limit is
        // 1: a radius of 0.5 is left out, a radius of 1 stays.
        isVisible = !(nodeVolume.GetSphereRadius() <
                      m_frustum->GetScreenSizeFactor() * g_currentScreenspaceCullingRatio * depth);
    }

    if (isVisible)
    {
        AddEntry(node, clip);
    }
    // A hidden node still has its children visited; only a rejected tree volume stops the descent.
    if (!descend)
    {
        return;
    }
    const bool wasContained = cullFast_AllChildrenContained;
    for (zlSceneNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Below a contained node the tree test is skipped and the result stays 0, so containment
        // carries on to all deeper levels.
        cullFast_AllChildrenContained = treeClip == 0;
        CullFast(child);
    }
    // Restored so that the caller's siblings are judged by their own parent's result.
    cullFast_AllChildrenContained = wasContained;
}

void zlStaticSceneNodeGroup::Render()
{
    g_isRenderingStaticSceneNodeGroup = true;
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (device != nullptr)
    {
        device->SetTransform(zlRenderTransform_Model, mlMatrix4x4(m_toCamera));
        // Clears both texture stages, so the first node does not inherit textures from whatever
        // was drawn earlier.
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
    }
    for (int index = 0; index < m_entryCount; ++index)
    {
        const Entry& entry = m_entries[static_cast<size_t>(index)];
        if (device != nullptr)
        {
            // Set for every node, because clip flags differ between entries.
            device->SetRenderState(zlRenderState_Clipping, static_cast<int>(entry.clip));
        }
        zlSceneNodeRenderBehaviour* behaviour = entry.node->GetRenderBehaviour();
        if (behaviour != nullptr)
        {
            behaviour->PreRender();
        }
        entry.node->Render();
        if (behaviour != nullptr)
        {
            behaviour->PostRender();
        }
    }
    g_isRenderingStaticSceneNodeGroup = false;
}

void zlStaticSceneNodeGroup::Validate(zlSceneValidationInfo& info)
{
    // CullFast starts at the group, so a visible group could become one of its own entries and
    // Render would then call itself.
    if (HasAttribute(zlSceneNodeAttribute_Visible))
    {
        zlValidationManager::ThrowError(
            "zlStaticSceneNodeGroup instance has attribute zlSceneNodeAttribute_Visible.\n");
    }
    // Starts after the group, whose own transform is allowed because Cull multiplies it in.
    for (zlSceneNode* node = zlSceneUtil::GetNextInTreeTraversal(this, this); node != nullptr;
         node = zlSceneUtil::GetNextInTreeTraversal(this, node))
    {
        const mlTransform* transform = node->GetTransform();
        // Culling and drawing use the group's matrix for all nodes, so a descendant's own
        // transform would have no effect.
        if (transform != nullptr && !transform->IsIdentity())
        {
            zlValidationManager::ThrowError("Static scene node group descendent has non-identity transform.\n%s\n",
                                            GetSceneNodePathString(node).c_str());
        }
        if (dynamic_cast<zlSceneNodeInstance*>(node) != nullptr)
        {
            zlValidationManager::ThrowError(
                "Static scene node group descendent is of type zlSceneNodeInstance (or derived).\n%s\n",
                GetSceneNodePathString(node).c_str());
        }
    }
    zlSceneNode::Validate(info);
}
