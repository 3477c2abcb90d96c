/*
 * Walks the scene graph depth first, tests nodes against the camera frustum and adds the visible
 * ones to a display list. The traversal that s_current_traversal_info points to supplies the
 * filter, matrix stack, frustum and lists, so it must be in place, with a matrix already pushed,
 * before the root is culled. A node joins its transform to the stack, lets its behaviour object
 * vote before and after the tests, and hands the outcome of its tree test to its children through
 * the global g_allInView. That shared flag ties the walk to one thread at a time.
 */
#include "ML_MatrixOperations.h"
#include "ZL_DisplayList.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneTraversalInfo.h"

// The per-frame hot path: at most two sphere tests a node, none below a subtree that lies wholly inside the
// frustum, no matrix pushed for a node without a transform, and nothing allocated.
void zlSceneNode::Cull()
{
    using zlCullTraversalInternal::g_allInView;
    using CullResult = zlSceneNodeCullBehaviour::CullResult;

    zlSceneTraversalInfo* const traversal = zlSceneTraversalInfo::s_current_traversal_info;
    // A node the filter turns down takes its subtree with it, because the children are reached
    // from the loop below.
    if (traversal == nullptr || traversal->GetMatrixDepth() == 0 || !traversal->PassesFilter(m_attributes))
    {
        return;
    }

    bool pushed = false;
    if (m_transform)
    {
        if (!traversal->CanPushMatrix())
        {
            return;  // The stack is full: a branch this deep is left out whole.
        }
        mlMatrix3x4 toCamera;
        mlMatrixMultiply(toCamera, traversal->GetTopMatrix(), m_transform->GetMatrix());
        traversal->PushMatrix(toCamera);
        pushed = true;
    }
    const mlMatrix3x4& toCamera = traversal->GetTopMatrix();
    const zlCameraSpaceFrustum& frustum = traversal->GetFrustum();

    CullResult result = zlSceneNodeCullBehaviour::CullResult_Visible;
    if (m_cullBehaviour != nullptr)
    {
        const CullResult before = m_cullBehaviour->PreCull();
        if (before == zlSceneNodeCullBehaviour::CullResult_Abort)
        {
            // Abort leaves out the children too. The matrix has to come off first, or the next
            // sibling would be placed under this node's transform.
            if (pushed)
            {
                traversal->PopMatrix();
            }
            return;
        }
        if (before != zlSceneNodeCullBehaviour::CullResult_Unchanged)
        {
            result = before;
        }
    }

    uint32_t clip = c_clipUntested;
    uint32_t childClip = c_clipUntested;
    // Hiding a node does not hide its children: they are still walked, though the node itself is
    // not listed and gets no PostCull.
    if (!HasAttribute(zlSceneNodeAttribute_Visible))
    {
        result = zlSceneNodeCullBehaviour::CullResult_Culled;
    }
    if (g_allInView != 0)
    {
        clip = 0;
        childClip = 0;
        // Only the screen-size test is left, with the radius as it stands in the node's frame.
        if (result == zlSceneNodeCullBehaviour::CullResult_Visible && m_nodeVolume.IsSphere())
        {
            // The smallest radius kept grows with depth: if factor times ratio is 0.01, a node at
            // depth 200 needs a radius of at least 2.
            const float depth = toCamera.TransformPoint(m_nodeVolume.GetSphereCentre()).z;
            if (m_nodeVolume.GetSphereRadius() <
                frustum.GetScreenSizeFactor() * g_currentScreenspaceCullingRatio * depth)
            {
                result = zlSceneNodeCullBehaviour::CullResult_Culled;
            }
        }
    }

    bool descend = true;
    // Without a tree sphere childClip stays untested, so the children run their own frustum tests.
    if (m_treeVolume.IsSphere() && clip != 0)
    {
        clip = frustum.TestBoundingSphereFullClipping(m_treeVolume, toCamera);
        childClip = clip;
        if ((clip & c_clipRejectMask) != 0)
        {
            descend = false;
            result = zlSceneNodeCullBehaviour::CullResult_Culled;
        }
    }

    if (result != zlSceneNodeCullBehaviour::CullResult_Culled)
    {
        if (clip != 0 && m_nodeVolume.IsSphere())
        {
            clip = frustum.TestBoundingSphere(m_nodeVolume, toCamera);
            if ((clip & c_clipRejectMask) != 0)
            {
                result = HasAttribute(zlSceneNodeAttribute_AbortOnNodeCull)
                             ? zlSceneNodeCullBehaviour::CullResult_Abort
                             : zlSceneNodeCullBehaviour::CullResult_Culled;
            }
        }
        if (m_cullBehaviour != nullptr)
        {
            // The behaviour has the last word: it can turn a culled node visible, or abort and
            // drop the subtree.
            const CullResult after = m_cullBehaviour->PostCull(result);
            if (after == zlSceneNodeCullBehaviour::CullResult_Abort)
            {
                if (pushed)
                {
                    traversal->PopMatrix();
                }
                return;
            }
            if (after != zlSceneNodeCullBehaviour::CullResult_Unchanged)
            {
                result = after;
            }
        }
        if (result == zlSceneNodeCullBehaviour::CullResult_Visible)
        {
            // An index outside the traversal's lists, or naming an absent one, lists nothing.
            if (zlDisplayList* const list = traversal->GetDisplayList(m_displayListIndex))
            {
                list->Add(*this, toCamera, clip);
            }
        }
    }

    if (descend)
    {
        const uint8_t allInView = g_allInView;
        for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
        {
            // Zero means that the tree sphere crosses no plane, so nothing below it needs a plane
            // test.
            g_allInView = childClip == 0 ? 1 : 0;
            child->Cull();
        }
        g_allInView = allInView;
    }
    if (pushed)
    {
        traversal->PopMatrix();
    }
}
