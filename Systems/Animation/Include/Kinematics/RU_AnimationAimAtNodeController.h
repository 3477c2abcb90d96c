#pragma once

#include "RU_AnimationController.h"

class ruAnimationActorNodeData;
class ruAnimationAimAtNode;
class zlSceneNode;

/// Aims one of an actor's nodes: each application turns it, from its base pose, by the shortest turn that takes
/// its +X axis onto the direction of the target. The weight is not used. A target within 0.01 of the node's
/// origin leaves it as it is.
class ruAnimationAimAtNodeController : public ruAnimationController
{
public:
    /// |v|^2 up to which a target counts as on the node's origin.
    static constexpr float c_minimumDistanceSquared = 1e-4f;

    /// Finds the node and the target among the actor's nodes; playing, priority 1.
    ruAnimationAimAtNodeController(ruAnimationAimAtNode* source, ruAnimationActor* actor);
    ~ruAnimationAimAtNodeController() override = default;

    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    void Update(float /*dt*/) override {}
    void Apply() override;
    /// Puts the node's rotation back to its base pose.
    void Reset() override;

    /// Any node of the same tree as the aimed one (not owned); null for none.
    void SetAimAtTargetNode(zlSceneNode* target) { m_target = target; }
    zlSceneNode* GetAimAtTargetNode() const { return m_target; }
    /// The aimed node's data; null when the actor has no node of that name.
    ruAnimationActorNodeData* GetNodeData() const { return m_nodeData; }

private:
    ruAnimationActorNodeData* m_nodeData = nullptr;
    zlSceneNode* m_target = nullptr;
};
