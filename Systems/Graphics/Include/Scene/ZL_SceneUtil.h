#pragma once

#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "NUX_String.h"

class zlSceneNode;

/// Walks and frame changes over scene trees. The frame walks climb from the deeper node by the stored depths,
/// so their cost is the distance between the two nodes and their common ancestor.
class zlSceneUtil
{
public:
    /// The pre-order successor of `node` inside `root`'s subtree, null after the last.
    static zlSceneNode* GetNextInTreeTraversal(zlSceneNode* root, zlSceneNode* node);
    /// The topmost ancestor, or the node itself.
    static zlSceneNode* GetSceneNodeRoot(zlSceneNode* node);
    static const zlSceneNode* GetSceneNodeRoot(const zlSceneNode* node);

    /// Maps coordinates of `from`'s frame into `to`'s frame. Both must belong to one tree.
    static void BuildTransform(mlTransform& out, const zlSceneNode* from, const zlSceneNode* to);
    /// The rotation of BuildTransform alone, scales ignored. From a node to itself w is -1: the inversion
    /// negates w, which games rely on.
    static void BuildQuaternion(mlQuaternion& out, const zlSceneNode* from, const zlSceneNode* to);
    /// The position of `from`'s origin in `to`'s frame.
    static void BuildTranslation(mlVector3D& out, const zlSceneNode* from, const zlSceneNode* to);

    /// From the node's frame to its root's frame, without the root's own transform (culling applies that one).
    /// Outside a scene, or on a root, this works up to the topmost ancestor.
    static void BuildLocalToWorldTransform(mlTransform& out, const zlSceneNode* node);
    /// The node's origin and rotation in its root's frame, again without the root's own transform.
    static mlVector3D GetWorldSpacePosition(const zlSceneNode* node);
    static mlQuaternion GetWorldSpaceOrientation(const zlSceneNode* node);

    /// The type name, the name in parentheses and quotes when there is one, and the address.
    static nuxString GetSceneNodeDescription(const zlSceneNode* node);
    /// Produces no output.
    static void TraceSceneNode(const zlSceneNode* node);
};

/// The elements of the node and its ancestors, root first, each ending with " / ".
nuxString GetSceneNodePathString(const zlSceneNode* node);

/// The node's class name as the language spells it, for example "zlSceneNode".
nuxString zlInternal_GetSceneNodeTypeString(const zlSceneNode* node);
