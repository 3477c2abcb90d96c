#pragma once

#include "ML_Transform.h"

#include <cstdint>
#include <memory>

class zlSceneNode;

/// An actor's record of one node of its copied subtree: the copy, the prototype's node it came from, an optional
/// base pose the game sets, and the flags of the channels bound to it. The resets put one part of the node's
/// transform back to the base pose: the prototype node's, else the base transform's; a node with neither is left
/// as it is.
class ruAnimationActorNodeData
{
public:
    enum Flag : uint32_t
    {
        Flag_ShapeBlendStarted = 0x8,  ///< a shape channel has started the node's blend list
        Flag_ShapeBlendClear = 0x10,   ///< a shape channel clears the blend list at the next reset
        Flag_AnyChannel = 0x20,
        Flag_Translation = 0x40,
        Flag_Rotation = 0x80,
        Flag_Scale = 0x100,
        Flag_Shape = 0x200,
    };

    ruAnimationActorNodeData() = default;
    ruAnimationActorNodeData(zlSceneNode* node, const zlSceneNode* prototypeNode)
        : m_node(node), m_prototypeNode(prototypeNode)
    {
    }

    void ResetTranslation();
    void ResetRotation();
    void ResetScale();

    zlSceneNode* GetNode() const { return m_node; }
    /// Null when the node has none.
    const zlSceneNode* GetPrototypeNode() const { return m_prototypeNode; }
    /// Null unless the game set one.
    const mlTransform* GetBaseTransform() const { return m_baseTransform.get(); }
    /// The base pose of a node without a prototype node.
    void SetBaseTransform(const mlTransform& transform);

    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }

    /// The prototype is going away: its node's pose becomes the base pose (unless the game set one) and the link
    /// to it goes.
    void ForgetPrototypeNode();

private:
    /// The transform that holds the base pose; null when there is none.
    const mlTransform* BasePose() const;

    zlSceneNode* m_node = nullptr;
    const zlSceneNode* m_prototypeNode = nullptr;
    std::unique_ptr<mlTransform> m_baseTransform;
    uint32_t m_flags = 0;
};
