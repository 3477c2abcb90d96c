#pragma once

#include "ML_Vector3D.h"
#include "ZL_SceneNodeBehaviour.h"

#include <cstdint>

class zlSceneNode;

/// Turns its node every update so that the node's x axis points at a target node, about an up vector (+Z in the
/// parent's space unless set otherwise). Owned by the node it is made for; the target must outlive it. A node
/// without a parent, or a behaviour without a target, is left as it is.
class zlxSceneNodeLookAtBehaviour : public zlSceneNodeUpdateBehaviour
{
public:
    zlxSceneNodeLookAtBehaviour(zlSceneNode* node, const zlSceneNode* target);

    void Update() override;

    void SetTarget(const zlSceneNode* target) { m_target = target; }
    const zlSceneNode* GetTarget() const { return m_target; }
    /// `inParentSpace` false: the up vector is given in world space.
    void SetUpVector(const mlVector3D& up, bool inParentSpace);
    const mlVector3D& GetUpVector() const { return m_up; }
    bool IsUpVectorInParentSpace() const { return m_upInParentSpace != 0; }

private:
    zlSceneNode* m_node = nullptr;
    const zlSceneNode* m_target = nullptr;
    mlVector3D m_up{0.0f, 0.0f, 1.0f};
    int32_t m_upInParentSpace = 1;
};

/// Turns `node` once so that its x axis points at `point` (world space), about `up` (world space). A node without
/// a parent is left as it is.
void LookAtPoint(zlSceneNode* node, const mlVector3D& point, const mlVector3D& up);
