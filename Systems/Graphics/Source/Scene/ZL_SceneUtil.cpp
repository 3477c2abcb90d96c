/*
 * Walks the parent, child and sibling links of scene nodes to find roots, step through a tree,
 * build transforms between two nodes and describe nodes as text. The Build functions climb from
 * both nodes to their common ancestor, gathering one chain of transforms on each side, and join
 * the first with the inverse of the second. World space here means the frame of the tree's root,
 * so the root's own transform is left out of it.
 */
#include "ZL_SceneUtil.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <typeinfo>

#include "ZL_SceneNode.h"

namespace
{
/// Climbs one step: `transform` becomes itself then the cursor's transform, and the cursor its parent.
void Climb(mlTransform& transform, const zlSceneNode*& cursor)
{
    if (const mlTransform* local = cursor->GetTransform())
    {
        transform.TransformSelf(*local);
    }
    cursor = cursor->GetParent();
}

void ClimbRotation(mlQuaternion& rotation, const zlSceneNode*& cursor)
{
    if (const mlTransform* local = cursor->GetTransform())
    {
        // The newer, outer rotation goes on the left, because the right-hand factor acts first.
        rotation = local->GetRotation() * rotation;
    }
    cursor = cursor->GetParent();
}

// Brings both nodes to the same depth, then climbs in step until they meet. Nodes of separate
// trees run out of parents together and give null.
const zlSceneNode* CommonAncestor(const zlSceneNode* a, const zlSceneNode* b)
{
    while (a != nullptr && b != nullptr && a->GetDepth() > b->GetDepth())
    {
        a = a->GetParent();
    }
    while (a != nullptr && b != nullptr && b->GetDepth() > a->GetDepth())
    {
        b = b->GetParent();
    }
    while (a != b && a != nullptr && b != nullptr)
    {
        a = a->GetParent();
        b = b->GetParent();
    }
    return a == b ? a : nullptr;
}

nuxString NamedElement(const zlSceneNode* node)
{
    nuxString element = zlInternal_GetSceneNodeTypeString(node);
    if (node->GetName()[0] != '\0')
    {
        element += "(\"";
        element += node->GetName();
        element += "\")";
    }
    return element;
}
}  // namespace

// Gives the next node in depth-first order, parents before children, or null after the last one.
// `node` must not be null and should lie under `root`.
zlSceneNode* zlSceneUtil::GetNextInTreeTraversal(zlSceneNode* root, zlSceneNode* node)
{
    if (node->GetFirstChild() != nullptr)
    {
        return node->GetFirstChild();
    }
    for (zlSceneNode* current = node; current != nullptr; current = current->GetParent())
    {
        // Tested before the siblings are looked at, so the walk can't leak into trees beside
        // `root`.
        if (current == root)
        {
            return nullptr;
        }
        if (current->GetNextSibling() != nullptr)
        {
            return current->GetNextSibling();
        }
    }
    return nullptr;
}

zlSceneNode* zlSceneUtil::GetSceneNodeRoot(zlSceneNode* node)
{
    while (node->GetParent() != nullptr)
    {
        node = node->GetParent();
    }
    return node;
}

const zlSceneNode* zlSceneUtil::GetSceneNodeRoot(const zlSceneNode* node)
{
    while (node->GetParent() != nullptr)
    {
        node = node->GetParent();
    }
    return node;
}

// Maps coordinates in the frame of `from` to the frame of `to`. The common ancestor's own
// transform isn't used, since both chains end in its frame. If either node is null no climbing
// takes place and the result is the identity.
void zlSceneUtil::BuildTransform(mlTransform& out, const zlSceneNode* from, const zlSceneNode* to)
{
    mlTransform fromUp;
    mlTransform toUp;
    const zlSceneNode* fromCursor = from;
    const zlSceneNode* toCursor = to;
    // The deeper side climbs alone first: with `from` at depth 3 and `to` at depth 1, `from` takes
    // two steps before both move together. Without this the cursors could pass the common ancestor
    // without meeting.
    while (fromCursor != nullptr && toCursor != nullptr && fromCursor->GetDepth() > toCursor->GetDepth())
    {
        Climb(fromUp, fromCursor);
    }
    while (fromCursor != nullptr && toCursor != nullptr && toCursor->GetDepth() > fromCursor->GetDepth())
    {
        Climb(toUp, toCursor);
    }
    while (fromCursor != toCursor && fromCursor != nullptr && toCursor != nullptr)
    {
        Climb(fromUp, fromCursor);
        Climb(toUp, toCursor);
    }
    mlCombineTransformInverse(out, fromUp, toUp);
}

void zlSceneUtil::BuildQuaternion(mlQuaternion& out, const zlSceneNode* from, const zlSceneNode* to)
{
    mlQuaternion fromUp = mlQuaternionIdentity;
    mlQuaternion toUp = mlQuaternionIdentity;
    const zlSceneNode* fromCursor = from;
    const zlSceneNode* toCursor = to;
    while (fromCursor != nullptr && toCursor != nullptr && fromCursor->GetDepth() > toCursor->GetDepth())
    {
        ClimbRotation(fromUp, fromCursor);
    }
    while (fromCursor != nullptr && toCursor != nullptr && toCursor->GetDepth() > fromCursor->GetDepth())
    {
        ClimbRotation(toUp, toCursor);
    }
    while (fromCursor != toCursor && fromCursor != nullptr && toCursor != nullptr)
    {
        ClimbRotation(fromUp, fromCursor);
        ClimbRotation(toUp, toCursor);
    }
    // Negating w alone gives the conjugate with its sign flipped, and a quaternion and its
    // negative are the same rotation, so this inverts the unit quaternion `toUp`.
    toUp.w = -toUp.w;
    out = toUp * fromUp;
}

// Carries the origin of `from` up to the common ancestor and down again, giving its position in
// the frame of `to`.
void zlSceneUtil::BuildTranslation(mlVector3D& out, const zlSceneNode* from, const zlSceneNode* to)
{
    const zlSceneNode* const ancestor = CommonAncestor(from, to);
    mlVector3D point = mlVector3DZero;
    for (const zlSceneNode* node = from; node != ancestor && node != nullptr; node = node->GetParent())
    {
        point = node->GetLocalToParentTransform().TransformPoint(point);
    }

    // Down from the ancestor to `to`, undoing each transform on the way: the node `step` levels above `to`.
    int steps = 0;
    for (const zlSceneNode* node = to; node != ancestor && node != nullptr; node = node->GetParent())
    {
        ++steps;
    }
    // Parent links only lead up, so each step down climbs afresh from `to`. With three levels,
    // step 2 is the node just below the ancestor and is undone first; step 0 is `to` itself.
    for (int step = steps - 1; step >= 0; --step)
    {
        const zlSceneNode* node = to;
        for (int climb = 0; climb < step; ++climb)
        {
            node = node->GetParent();
        }
        point = node->GetLocalToParentTransform().TransformPointInverse(point);
    }
    out = point;
}

void zlSceneUtil::BuildLocalToWorldTransform(mlTransform& out, const zlSceneNode* node)
{
    BuildTransform(out, node, GetSceneNodeRoot(node));
}

mlVector3D zlSceneUtil::GetWorldSpacePosition(const zlSceneNode* node)
{
    mlVector3D position = mlVector3DZero;
    // Stops before the root's transform is applied, in agreement with BuildLocalToWorldTransform;
    // a root is therefore at zero.
    for (; node->GetParent() != nullptr; node = node->GetParent())
    {
        position = node->GetLocalToParentTransform().TransformPoint(position);
    }
    return position;
}

mlQuaternion zlSceneUtil::GetWorldSpaceOrientation(const zlSceneNode* node)
{
    mlQuaternion orientation = mlQuaternionIdentity;
    for (; node->GetParent() != nullptr; node = node->GetParent())
    {
        orientation = node->GetLocalToParentTransform().GetRotation() * orientation;
    }
    return orientation;
}

nuxString zlSceneUtil::GetSceneNodeDescription(const zlSceneNode* node)
{
    nuxString description = NamedElement(node);
    // Just the low 32 bits of the address are printed.
    description += nuxFormatString(" 0x%08x", static_cast<unsigned int>(reinterpret_cast<uintptr_t>(node)));
    return description;
}

void zlSceneUtil::TraceSceneNode(const zlSceneNode* /*node*/) {}

nuxString GetSceneNodePathString(const zlSceneNode* node)
{
    nuxString path;
    for (; node != nullptr; node = node->GetParent())
    {
        // Putting each parent in front makes the root come first. Every element brings its
        // separator, so the path also ends in " / ", and a null node gives an empty string.
        path.insert(0, NamedElement(node) + " / ");
    }
    return path;
}

nuxString zlInternal_GetSceneNodeTypeString(const zlSceneNode* node)
{
    // Dereferencing makes typeid report the node's dynamic class, so `node` must not be null.
    const char* const mangled = typeid(*node).name();
    int status = 0;
    char* const demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    nuxString name(status == 0 && demangled != nullptr ? demangled : mangled);
    // __cxa_demangle hands over a malloc'd buffer, released once `name` has copied it; on failure
    // it is null, which free accepts.
    std::free(demangled);
    return name;
}
