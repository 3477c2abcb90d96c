#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "RU_AnimationController.h"

class ruAnimationActorNodeData;
class ruAnimationProcedural;
class zlSceneNode;

/// Applies a translation and a rotation that the game sets to the node that its ruAnimationProcedural source
/// names, in the source's modes, blended by the weight: a weight below 1 adds that share, or moves that share
/// of the way from the current pose to the set one, at each application. The translation applies first. The
/// reset puts back the parts of the base pose that the modes touch.
class ruAnimationControllerProcedural : public ruAnimationController
{
public:
    /// Weights whose square is below this do nothing.
    static constexpr float c_minimumWeightSquared = 1.0000001e-6f;

    /// Finds the node; playing, priority 1.
    ruAnimationControllerProcedural(ruAnimationProcedural* source, ruAnimationActor* actor);
    ~ruAnimationControllerProcedural() override = default;

    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    /// The weight tween only, while playing.
    void Update(float dt) override;
    void Apply() override;
    void Reset() override;

    void SetTranslation(const mlVector3D& translation) { m_translation = translation; }
    void SetRotation(const mlQuaternion& rotation) { m_rotation = rotation; }
    const mlVector3D& GetTranslation() const { return m_translation; }
    const mlQuaternion& GetRotation() const { return m_rotation; }
    void Add(const mlVector3D& translation) { m_translation += translation; }
    /// Turns the rotation further by `rotation`, applied after it, and normalises.
    void Add(const mlQuaternion& rotation);
    /// Null when the actor has no node of the source's name.
    ruAnimationActorNodeData* GetNodeData() const { return m_nodeData; }

private:
    const ruAnimationProcedural& Source() const;
    void ApplyTranslation(zlSceneNode& node) const;
    void ApplyRotation(zlSceneNode& node) const;
    /// The frame of modes 3 and 4 (the actor) or 5 and 6 (its scene, or its tree's root outside one).
    const zlSceneNode* ReferenceFrame(int mode) const;

    ruAnimationActorNodeData* m_nodeData = nullptr;
    mlVector3D m_translation{0.0f, 0.0f, 0.0f};
    mlQuaternion m_rotation;
};
