/*
 * Carries out the optimiser options on one node and, when asked, on what lies below it. Names and
 * transforms are dealt with on the way down, then the prototype tree and the children are visited.
 * Bounds come last, on the way back up, so that a parent merges volumes its descendants have
 * already refreshed. The info object handed to each call carries the options and the geometry
 * description.
 */
#include "NUX_FatalError.h"
#include "ZL_NameRegistry.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_SceneNodePrototype.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneUtil.h"

namespace
{
// Each level adds its own 1%: a sphere of radius 10 about a child's origin is stored as 10.1, and
// a parent at the same place, merging it, stores about 10.2.
constexpr float c_treeVolumeMargin = 1.01f;

/// The prototype tree an instance draws, or null.
zlSceneNode* PrototypeTreeOf(zlSceneNode& node)
{
    auto* instance = dynamic_cast<zlSceneNodeInstance*>(&node);
    if (instance == nullptr || instance->GetPrototype() == nullptr)
    {
        return nullptr;
    }
    return instance->GetPrototype()->GetSceneNode();
}
}  // namespace

void zlSceneNode::Optimise(zlSceneOptimiserInfo& info)
{
    const uint32_t options = info.GetOptions();

    if ((options & zlSceneOptimiser::RebuildBoundingVolumeTree) != 0)
    {
        // This leaves the tree volume infinite, and only the bounds step at the end of the same
        // call makes it finite again, hence the check that both options are set.
        DeleteBoundingVolumeTree();
        if ((options & zlSceneOptimiser::UpdateBoundingVolumeTree) == 0)
        {
            nuxInternal::FatalErrorStream::s_instance
                << "You must set 'UpdateBoundingVolumeTree' if you choose 'RebuildBoundingVolumeTree'\n";
        }
    }

    if ((options & zlSceneOptimiser::StripNames) != 0 && !HasAttribute(zlSceneNodeAttribute_KeepName) &&
        !zlNameRegistry::IsRegisteredName(zlNameRegistry::Category_ProtectedNames, GetName()))
    {
        SetName(nullptr);
    }

    // Each step pushes what it removes from the transform as it stands after the step before.
    if ((options & zlSceneOptimiser::CollapseTransform) != 0 && !HasAttribute(zlSceneNodeAttribute_KeepTransform))
    {
        const mlTransform local = GetLocalToParentTransform();
        TransformCoordinates(local);
        m_transform.reset();
    }
    if ((options & zlSceneOptimiser::BakeRotation) != 0)
    {
        const mlTransform rotation(GetLocalToParentTransform().GetRotation(), mlVector3D(), 1.0f);
        TransformCoordinates(rotation);
        // After a collapse there is no transform object left to reset.
        if (m_transform)
        {
            m_transform->SetRotation(mlQuaternion());
        }
    }
    if ((options & zlSceneOptimiser::BakeScale) != 0)
    {
        const mlTransform scale(mlQuaternion(), mlVector3D(), GetLocalToParentTransform().GetScale());
        TransformCoordinates(scale);
        if (m_transform)
        {
            m_transform->SetScale(1.0f);
        }
    }

    zlSceneNode* const prototypeTree = PrototypeTreeOf(*this);
    if ((options & zlSceneOptimiser::Recurse) != 0)
    {
        if (prototypeTree != nullptr)
        {
            prototypeTree->Optimise(info);
        }
        for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
        {
            child->Optimise(info);
        }
    }

    if ((options & zlSceneOptimiser::UpdateBoundingVolumeTree) != 0)
    {
        zlBoundingVolume bounds;
        for (zlSceneNode* node = this; node != nullptr; node = zlSceneUtil::GetNextInTreeTraversal(this, node))
        {
            mlTransform toThis;
            zlSceneUtil::BuildTransform(toThis, node, this);
            zlBoundingVolume nodeVolume = node->m_nodeVolume;
            nodeVolume.Transform(toThis);
            bounds.Merge(nodeVolume);
            // The node's own old tree volume stays out: it is what is being replaced, and merging
            // it would let the bounds grow by the margin on every pass and never shrink, or stay
            // infinite after a rebuild.
            if (node != this)
            {
                zlBoundingVolume treeVolume = node->m_treeVolume;
                treeVolume.Transform(toThis);
                bounds.Merge(treeVolume);
            }
        }
        if (prototypeTree != nullptr)
        {
            bounds.Merge(prototypeTree->m_treeVolume);
        }
        bounds.Scale(c_treeVolumeMargin);
        m_treeVolume = bounds;
    }

    FreeIdentityTransform();
}
