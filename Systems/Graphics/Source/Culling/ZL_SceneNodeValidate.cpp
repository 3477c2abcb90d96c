/*
 * Checks the nesting of bounding volumes that culling relies on: a visible node's own volume
 * inside its tree volume, and both inside the tree volume of each ancestor. Cull rejects a whole
 * subtree on its tree volume, so a volume that sticks out could make a node vanish while it is
 * still in view. The validation info's options choose the checks, and failures go to the
 * validation manager with both volumes spelled out. A call covers one node and looks upwards, not
 * down to its children.
 */
#include "ZL_BoundingVolumeDescription.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"
#include "ZL_SceneValidationInfo.h"
#include "ZL_ValidationManager.h"
#include "ZL_ValidationUtility.h"

// Infinite and zero volumes are named before the sphere is read. Otherwise centre (1,2,3) with
// radius 4 prints as [(1.000000,2.000000,3.000000) r=4.000000].
nuxString GetBoundingVolumeDescription(const zlBoundingVolume& volume)
{
    if (volume.IsInfinite())
    {
        return nuxString("<infinite>");
    }
    if (volume.IsZero())
    {
        return nuxString("<zero>");
    }
    const mlVector3D& centre = volume.GetSphereCentre();
    return nuxFormatString("[(%f,%f,%f) r=%f]", static_cast<double>(centre.x), static_cast<double>(centre.y),
                           static_cast<double>(centre.z), static_cast<double>(volume.GetSphereRadius()));
}

void zlSceneNode::Validate(zlSceneValidationInfo& info)
{
    if (info.HasOption(zlSceneValidationOption_Transforms) && m_transform)
    {
        zlValidationUtility::ValidateTransform(*m_transform, "local-to-parent transform");
    }
    if (!info.HasOption(zlSceneValidationOption_BoundingVolumes))
    {
        return;
    }
    if (HasAttribute(zlSceneNodeAttribute_Visible) && !m_treeVolume.Contains(m_nodeVolume))
    {
        zlValidationManager::ThrowError(
            "node's bounding volume exceeds node's tree volume\n  tree bound:     %s\n  node bound:     %s\n",
            GetBoundingVolumeDescription(m_treeVolume).c_str(), GetBoundingVolumeDescription(m_nodeVolume).c_str());
    }
    // Going past the parent shows which ancestors are too small, at the cost of building a fresh
    // transform for each level.
    for (const zlSceneNode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        mlTransform toAncestor;
        zlSceneUtil::BuildTransform(toAncestor, this, ancestor);
        // Contains needs both volumes in one frame, so copies are moved into the ancestor's frame
        // and the node's own members stay as they are.
        zlBoundingVolume nodeVolume = m_nodeVolume;
        nodeVolume.Transform(toAncestor);
        zlBoundingVolume treeVolume = m_treeVolume;
        treeVolume.Transform(toAncestor);
        const nuxString ancestorDescription = zlSceneUtil::GetSceneNodeDescription(ancestor);
        const nuxString ancestorTree = GetBoundingVolumeDescription(ancestor->m_treeVolume);
        const nuxString description = zlSceneUtil::GetSceneNodeDescription(this);
        if (!ancestor->m_treeVolume.Contains(nodeVolume))
        {
            zlValidationManager::ThrowError(
                "descendent's node bounding volume exceeds ancestor's tree volume\n  ancestor:       %s\n    tree "
                "bound:     %s\n  descendent:     %s\n    node bound:     %s (in ancestor's coordinates)\n",
                ancestorDescription.c_str(), ancestorTree.c_str(), description.c_str(),
                GetBoundingVolumeDescription(nodeVolume).c_str());
        }
        if (!ancestor->m_treeVolume.Contains(treeVolume))
        {
            zlValidationManager::ThrowError(
                "descendent's tree bounding volume exceeds ancestor's tree volume\n  ancestor:       %s\n    tree "
                "bound:     %s\n  descendent:     %s\n    tree bound:     %s (in ancestor's coordinates)\n",
                ancestorDescription.c_str(), ancestorTree.c_str(), description.c_str(),
                GetBoundingVolumeDescription(treeVolume).c_str());
        }
    }
}
