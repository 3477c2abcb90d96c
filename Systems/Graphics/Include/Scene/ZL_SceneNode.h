#pragma once

#include <cstdint>
#include <memory>

#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "ML_Vector3D.h"
#include "NUX_Memory.h"
#include "ZL_BoundingVolume.h"
#include "ZL_HeapObject.h"
#include "ZL_SceneNodeAttribute.h"
#include "ZL_SceneNodeBehaviour.h"
#include "ZL_SimpleString.h"

class qlSerialiser;
class zlScene;
class zlSceneOptimiserInfo;
class zlSceneValidationInfo;

/// A node of the scene graph: a place in a tree, an optional transform to the parent's frame, a node volume
/// around its own content and a tree volume around its whole subtree (both in its own frame), a name, an
/// attribute word, a display-list index and three pluggable behaviours.
///
/// A node owns its children and its owned behaviours and deletes them with itself. The transform exists only
/// while it differs from the identity: operations that can bring it back to the identity free it again.
/// Nodes are used from one thread; nothing here is locked.
class zlSceneNode : public zlHeapObject
{
public:
    enum TranslationType
    {
        TranslationType_Local = 0,   ///< along the node's own axes
        TranslationType_Parent = 1,  ///< along the parent's axes
        TranslationType_World = 2,   ///< along the axes of the tree's root
    };

    enum RotationType
    {
        RotationType_Local = 0,          ///< about the node's own axes
        RotationType_Parent = 1,         ///< about the parent's origin; the position turns too
        RotationType_ParentInPlace = 2,  ///< about the node's origin, in the parent's axes
        RotationType_WorldInPlace = 3,   ///< about the node's origin, in the root's axes
    };

    /// Appends a child where the position would pass the last one.
    static constexpr int c_lastPosition = 2147483647;
    /// A clone option: copies of instances (and of animation prototypes and source sets) get a copy of what the
    /// original shares, made once, instead of sharing it.
    static constexpr uint32_t c_cloneCopiesPrototypes = 0x4;

    zlSceneNode();
    zlSceneNode(const zlSceneNode&) = delete;
    zlSceneNode& operator=(const zlSceneNode&) = delete;
    /// Leaves the parent, then deletes owned behaviours and every child.
    ~zlSceneNode() override;

    // Traversals, statistics, optimisation, validation and records.
    virtual void Update();
    virtual void Cull();
    virtual void Render() {}
    virtual void GenerateStats(int* a, int* b, int* c, int* d, int* e, int* f);
    /// Re-expresses the node's content in `transform`'s space without moving anything in the world.
    virtual void TransformCoordinates(const mlTransform& transform);
    virtual void Optimise(zlSceneOptimiserInfo& info);
    virtual void Validate(zlSceneValidationInfo& info);
    /// The node part of a record: overrides write their own fields, then call this.
    virtual void SerialiseData(qlSerialiser& serialiser);
    /// Copies this node's state into `target`; overrides call this first, then copy their own fields.
    virtual void CloneData(zlSceneNode& target) const;

    // Tree.
    /// Leaves the current parent and joins `parent` (if any) at `position`: 0 first, n after the n-th child,
    /// past the last child (c_lastPosition among them) last. Depths are renumbered when the parent changes.
    void SetParent(zlSceneNode* parent, int position);
    /// As SetParent, but right after `previous`, a child of `parent` (first when null): appending a run of
    /// children this way costs no walk along the list.
    void SetParentAfter(zlSceneNode* parent, zlSceneNode* previous);
    /// Link or unlink a child in this node's list only; the child's parent pointer and depth are left alone.
    void AddChild(zlSceneNode* child, int position);
    void RemoveChild(zlSceneNode* child);

    zlSceneNode* GetParent() const { return m_parent; }
    zlSceneNode* GetFirstChild() const { return m_firstChild; }
    zlSceneNode* GetNextSibling() const { return m_nextSibling; }
    zlSceneNode* GetNextChild(const zlSceneNode* child) const { return child->m_nextSibling; }
    int GetChildCount() const;
    int32_t GetDepth() const { return m_depth; }
    /// `depth` on this node, depth + 1 on its children and so on.
    void SetDepth(int depth);
    /// True when `node` is a proper ancestor of this one.
    bool IsDescendentOf(const zlSceneNode* node) const;
    /// The root of this node's tree when that root is a scene, else null.
    zlScene* GetScene() const;
    /// The first node of the subtree in pre-order named exactly `name` (unnamed nodes are ""), or null.
    zlSceneNode* FindNode(const char* name);

    // Name, attributes and display list.
    void SetName(const char* name) { m_name.Set(name); }
    const char* GetName() const { return m_name.c_str(); }
    uint32_t GetAttributes() const { return m_attributes; }
    void SetAttributes(uint32_t attributes) { m_attributes = attributes; }
    bool HasAttribute(uint32_t bits) const { return (m_attributes & bits) != 0; }
    void SetAttribute(uint32_t bits) { m_attributes |= bits; }
    void ClearAttribute(uint32_t bits) { m_attributes &= ~bits; }
    int32_t GetDisplayListIndex() const { return m_displayListIndex; }
    void SetDisplayListIndex(int index) { m_displayListIndex = index; }

    // Transform.
    /// The node's transform, or the shared identity when it has none.
    const mlTransform& GetLocalToParentTransform() const;
    /// The node's own transform, null while it is the identity.
    mlTransform* GetTransform() const { return m_transform.get(); }
    /// Asks for the memory of the node's link to its transform, ahead of changing the transforms of many nodes.
    /// A hint only: it reads nothing.
    void PrefetchTransformLink() const { nuxPrefetchHint(&m_transform); }
    /// Asks for the memory of the transform, once its link has arrived: it reads the link. A hint only.
    void PrefetchTransform() const { nuxPrefetchHint(m_transform.get()); }
    void SetLocalToParentTransform(const mlTransform& transform);
    void SetPosition(const mlVector3D& position);
    void SetOrientation(const mlQuaternion& orientation);
    void SetScale(float scale);
    /// Multiplies the scale.
    void Scale(float factor);
    void Translate(TranslationType type, const mlVector3D& offset);
    void Rotate(RotationType type, const mlQuaternion& rotation);
    void Rotate(RotationType type, const mlVector3D& axis, float angle);
    void Rotate(RotationType type, mlAxis axis, float angle);
    void TransformCoordinatesTree(const mlTransform& transform);

    // Bounding volumes.
    const zlBoundingVolume& GetBoundingVolume() const { return m_nodeVolume; }
    const zlBoundingVolume& GetBoundingVolumeTree() const { return m_treeVolume; }
    void SetBoundingVolume(const zlBoundingVolume& volume) { m_nodeVolume = volume; }
    void SetBoundingVolumeTree(const zlBoundingVolume& volume) { m_treeVolume = volume; }
    /// Node volume back to the zero kind.
    void DeleteBoundingVolume();
    /// Tree volume back to the infinite kind.
    void DeleteBoundingVolumeTree();

    // Behaviours.
    void SetUpdateBehaviour(zlSceneNodeUpdateBehaviour* behaviour, zlSceneNodeBehaviourUsage usage);
    void SetCullBehaviour(zlSceneNodeCullBehaviour* behaviour, zlSceneNodeBehaviourUsage usage);
    void SetRenderBehaviour(zlSceneNodeRenderBehaviour* behaviour, zlSceneNodeBehaviourUsage usage);
    zlSceneNodeUpdateBehaviour* GetUpdateBehaviour() const { return m_updateBehaviour; }
    zlSceneNodeCullBehaviour* GetCullBehaviour() const { return m_cullBehaviour; }
    zlSceneNodeRenderBehaviour* GetRenderBehaviour() const { return m_renderBehaviour; }

    // Copies.
    /// The node alone, made through the node factory by its class name; null when the class cannot be made.
    zlSceneNode* Clone() const;
    /// The node and every child that can be made. The copy is the first child of this node's parent.
    zlSceneNode* CloneTree() const;
    static uint32_t GetDefaultCloneOptions() { return s_defaultCloneOptions; }
    static void SetDefaultCloneOptions(unsigned int options) { s_defaultCloneOptions = options; }

    // Records.
    /// Reads or writes this node's whole record.
    void Serialise(qlSerialiser& serialiser);
    /// Reads child records until the block ends, or writes one record for each child.
    void SerialiseChildren(qlSerialiser& serialiser);

private:
    template <typename Behaviour>
    static void InstallBehaviour(zlSceneNode* node, Behaviour*& slot, Behaviour* behaviour,
                                 zlSceneNodeBehaviourUsage usage);

    mlTransform& MakeTransform();
    /// Frees the transform when it is exactly the identity.
    void FreeIdentityTransform();
    void LinkChild(zlSceneNode* child, int position);

    static inline constinit uint32_t s_defaultCloneOptions = 2;

    zlSceneNode* m_parent = nullptr;
    zlSceneNode* m_nextSibling = nullptr;
    zlSceneNode* m_firstChild = nullptr;
    uint32_t m_attributes = c_defaultSceneNodeAttributes;
    std::unique_ptr<mlTransform> m_transform;
    zlSceneNodeCullBehaviour* m_cullBehaviour = nullptr;
    zlSceneNodeRenderBehaviour* m_renderBehaviour = nullptr;
    zlBoundingVolume m_treeVolume{zlBoundingVolumeType_Infinite};
    zlBoundingVolume m_nodeVolume{zlBoundingVolumeType_Zero};
    zlSimpleString m_name;
    zlSceneNodeUpdateBehaviour* m_updateBehaviour = nullptr;
    int32_t m_depth = 0;
    int32_t m_displayListIndex = 0;
};
