/*
 * Keeps a node's placement in its parent as an optional mlTransform, where having none allocated
 * means the identity. The setters replace one part of it, while Translate and Rotate combine in a
 * change given in the node's, the parent's or the root's frame and then drop the transform if the
 * result is the identity. TransformCoordinates and its tree form re-express a node's data in new
 * axes and adjust the neighbouring transforms to match. Throughout, mlCombineTransform applies its
 * second argument first and its third after it.
 */
#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

namespace
{
bool IsZero(const mlVector3D& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

bool IsIdentity(const mlQuaternion& q)
{
    return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
}

mlTransform Inverted(const mlTransform& transform)
{
    mlTransform inverse = transform;
    inverse.Invert();
    return inverse;
}

/// The transform from the frame of the tree's root to that of `node`'s parent; the identity for a root.
mlTransform RootToParent(const zlSceneNode& node)
{
    mlTransform result;
    if (node.GetParent() != nullptr)
    {
        zlSceneUtil::BuildTransform(result, zlSceneUtil::GetSceneNodeRoot(node.GetParent()), node.GetParent());
    }
    return result;
}
}  // namespace

// The reference is to the node's own transform or to the shared identity, so a later call that
// allocates or frees the transform makes it stale; copy it before changing the node.
const mlTransform& zlSceneNode::GetLocalToParentTransform() const
{
    return m_transform ? *m_transform : mlTransformIdentity;
}

mlTransform& zlSceneNode::MakeTransform()
{
    if (!m_transform)
    {
        m_transform = std::make_unique<mlTransform>();
    }
    return *m_transform;
}

void zlSceneNode::FreeIdentityTransform()
{
    if (m_transform && m_transform->IsIdentity())
    {
        m_transform.reset();
    }
}

void zlSceneNode::SetLocalToParentTransform(const mlTransform& transform)
{
    if (transform.IsIdentity())
    {
        m_transform.reset();
        return;
    }
    MakeTransform() = transform;
}

void zlSceneNode::SetPosition(const mlVector3D& position)
{
    // Zero on a node without a transform is already true, so nothing is allocated. A transform
    // that exists is updated and kept, even if it becomes the identity.
    if (IsZero(position) && !m_transform)
    {
        return;
    }
    MakeTransform().SetTranslation(position);
}

void zlSceneNode::SetOrientation(const mlQuaternion& orientation)
{
    if (IsIdentity(orientation) && !m_transform)
    {
        return;
    }
    MakeTransform().SetRotation(orientation);
}

void zlSceneNode::SetScale(float scale)
{
    if (scale == 1.0f && !m_transform)
    {
        return;
    }
    MakeTransform().SetScale(scale);
}

void zlSceneNode::Scale(float factor)
{
    if (factor == 1.0f)
    {
        return;
    }
    MakeTransform().ApplyScale(factor);
}

void zlSceneNode::Translate(TranslationType type, const mlVector3D& offset)
{
    mlTransform& local = MakeTransform();
    switch (type)
    {
    case TranslationType_Local:
        // The offset is a point in the node's frame, and where it lands in the parent becomes the
        // new translation: at (10, 0, 0) with scale 2 and no rotation, (1, 0, 0) moves the node to
        // (12, 0, 0).
        local.SetTranslation(local.TransformPoint(offset));
        break;
    case TranslationType_Parent:
        local.ApplyTranslation(offset);
        break;
    case TranslationType_World:
        local.ApplyTranslation(RootToParent(*this).TransformVector(offset));
        break;
    }
    FreeIdentityTransform();
}

void zlSceneNode::Rotate(RotationType type, const mlQuaternion& rotation)
{
    mlTransform& local = MakeTransform();
    const mlTransform turn(rotation, mlVector3DZero, 1.0f);
    switch (type)
    {
    case RotationType_Local:
        mlCombineTransform(local, turn, local);
        break;
    // Turns about the parent's origin, so the position swings too: a half turn about z takes a
    // node at (1, 0, 0) to (-1, 0, 0). The in-place kinds leave it at (1, 0, 0).
    case RotationType_Parent:
        mlCombineTransform(local, local, turn);
        break;
    case RotationType_ParentInPlace:
    {
        mlTransform unplaced = local;
        unplaced.SetTranslation(mlVector3DZero);
        mlCombineTransform(local, unplaced, mlTransform(rotation, local.GetTranslation(), 1.0f));
        break;
    }
    case RotationType_WorldInPlace:
    {
        // The turn is made in the root's frame about the node's own position, then the resulting
        // rotation is brought back into the parent's frame. Only the rotation is written, so
        // translation and scale stay exactly as they were.
        const mlTransform rootToParent = RootToParent(*this);
        mlTransform nodeToRoot;
        mlCombineTransformInverse(nodeToRoot, local, rootToParent);
        mlTransform unplaced = nodeToRoot;
        unplaced.SetTranslation(mlVector3DZero);
        mlTransform turned;
        mlCombineTransform(turned, unplaced, mlTransform(rotation, nodeToRoot.GetTranslation(), 1.0f));
        local.SetRotation(rootToParent.GetRotation() * turned.GetRotation());
        break;
    }
    }
    FreeIdentityTransform();
}

void zlSceneNode::Rotate(RotationType type, const mlVector3D& axis, float angle)
{
    Rotate(type, mlQuaternion(axis, angle));
}

void zlSceneNode::Rotate(RotationType type, mlAxis axis, float angle)
{
    Rotate(type, mlQuaternion(axis, angle));
}

// Changes the node's axes without moving anything in the parent: its volumes and children take
// `transform`, and its own transform takes the inverse first. With a shift of 5 along x, a node at
// 10 goes to 5 and its child at 2 goes to 7, so the child still sits at 12.
void zlSceneNode::TransformCoordinates(const mlTransform& transform)
{
    if (m_nodeVolume.IsSphere())
    {
        m_nodeVolume.Transform(transform);
    }
    if (m_treeVolume.IsSphere())
    {
        m_treeVolume.Transform(transform);
    }

    mlTransform local = GetLocalToParentTransform();
    mlCombineTransform(local, Inverted(transform), local);
    SetLocalToParentTransform(local);

    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        mlTransform childLocal = child->GetLocalToParentTransform();
        mlCombineTransform(childLocal, childLocal, transform);
        child->SetLocalToParentTransform(childLocal);
    }
}

void zlSceneNode::TransformCoordinatesTree(const mlTransform& transform)
{
    // Every node below gets `transform` appended by its parent's TransformCoordinates call. A root
    // has no parent to do so, hence this step; a subtree's top node goes without and stays in
    // place in its parent.
    if (m_parent == nullptr)
    {
        mlTransform local = GetLocalToParentTransform();
        mlCombineTransform(local, local, transform);
        SetLocalToParentTransform(local);
    }
    TransformCoordinates(transform);
    for (zlSceneNode* child = m_firstChild; child != nullptr; child = child->m_nextSibling)
    {
        child->TransformCoordinatesTree(transform);
    }
}
