/*
 * Fills the display list with the polygons the camera may see, ordered from far to near. Cull sets
 * up the frustum and the matrix to camera space, then the walk goes down through CullID, CullNode
 * and CullLeaf. The clip flags pass down with it: once a node's result lacks c_clipUntested,
 * nothing below that node is tested again.
 */
#include "ZLX_GBSPTree.h"

#include "ML_MatrixOperations.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_SceneTraversalInfo.h"

#include <algorithm>

namespace
{
/// The least distance the far plane keeps beyond the near plane.
constexpr float c_minimumFarBeyondNear = 0.001f;

bool Rejected(uint32_t clip)
{
    return (clip & c_clipRejectMask) != 0;
}
}  // namespace

void zlxGBSPTree::Cull()
{
    zlSceneTraversalInfo* traversal = zlSceneTraversalInfo::s_current_traversal_info;
    if (traversal == nullptr || traversal->GetMatrixDepth() == 0)
    {
        return;
    }
    zlCameraSpaceFrustum& frustum = traversal->GetFrustum();
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    frustum.GetClipRange(nearDistance, farDistance);
    // The tree is culled with its own far distance: near 1, far 1000 and a scale of 0.5 give 500,
    // and a scale of 0 gives 1.001. Both ways out below put the old value back.
    frustum.SetFarClip(std::max(farDistance * m_farClipScale, nearDistance + c_minimumFarBeyondNear));
    m_displayList->Clear();

    const zlxGBSPNode* rootNode = GetNode(m_rootIndex);
    const zlxGBSPLeaf* rootLeaf = GetLeaf(m_rootIndex);
    if (rootNode == nullptr && rootLeaf == nullptr)
    {
        frustum.SetFarClip(farDistance);  // so that the nodes culled after this tree see the whole frustum
        return;
    }

    mlMatrix3x4 toCamera = traversal->GetTopMatrix();
    if (const mlTransform* transform = GetTransform())
    {
        mlMatrixMultiply(toCamera, traversal->GetTopMatrix(), transform->GetMatrix());
    }
    // Node planes are in the tree's space, so the camera's origin is brought there once instead of
    // taking each plane to the camera.
    const mlVector3D camera = toCamera.TransformPointByTranspose(mlVector3D(0.0f, 0.0f, 0.0f));
    if (rootNode != nullptr)
    {
        CullNode(*rootNode, camera, frustum, toCamera, c_clipUntested);
    }
    else
    {
        CullLeaf(*rootLeaf, frustum, toCamera, c_clipUntested);
    }

    zlSceneNode::Cull();
    frustum.SetFarClip(farDistance);
}

void zlxGBSPTree::CullID(int32_t id, const mlVector3D& camera, const zlCameraSpaceFrustum& frustum,
                         const mlMatrix3x4& toCamera, uint32_t clip)
{
    // Id 0, or one out of range, is an empty child and adds nothing.
    if (const zlxGBSPNode* node = GetNode(id))
    {
        CullNode(*node, camera, frustum, toCamera, clip);
    }
    else if (const zlxGBSPLeaf* leaf = GetLeaf(id))
    {
        CullLeaf(*leaf, frustum, toCamera, clip);
    }
}

void zlxGBSPTree::CullNode(const zlxGBSPNode& node, const mlVector3D& camera, const zlCameraSpaceFrustum& frustum,
                           const mlMatrix3x4& toCamera, uint32_t clip)
{
    if ((clip & c_clipUntested) != 0)
    {
        clip = frustum.TestBoundingSphere(node.m_boundingVolume, toCamera);
        if (Rejected(clip))
        {
            // Drops the whole subtree, so a node's sphere has to enclose its children and its own
            // polygons.
            return;
        }
    }
    // The far side first, so the list runs back to front.
    const bool cameraInside = node.Side(camera) > 0.0f;
    // A side of exactly 0 counts as outside, so m_inside is then walked first.
    CullID(cameraInside ? node.m_outside : node.m_inside, camera, frustum, toCamera, clip);
    CullLeaf(node.m_polygon, frustum, toCamera, clip);
    CullID(cameraInside ? node.m_inside : node.m_outside, camera, frustum, toCamera, clip);
}

void zlxGBSPTree::CullLeaf(const zlxGBSPLeaf& leaf, const zlCameraSpaceFrustum& frustum, const mlMatrix3x4& toCamera,
                           uint32_t clip)
{
    for (const zlxGBSPLeaf* polygon = &leaf; polygon != nullptr; polygon = ChainNext(*polygon))
    {
        if ((clip & c_clipUntested) == 0 || !Rejected(frustum.TestBoundingSphere(polygon->m_boundingVolume, toCamera)))
        {
            // The polygon's own test only decides whether it is added; the flags handed on are
            // those the walk came with.
            m_displayList->Add(*polygon, clip);
        }
    }
}
