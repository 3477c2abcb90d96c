#pragma once

#include "RU_AnimationController.h"
#include "RU_AnimationIK.h"

/// Solves an ruAnimationIK limb on one actor whenever it applies, playing or not by the base's flag alone: its
/// weight, LOD and disabled flag are not consulted. The game can steer the limb by override nodes of its own in
/// place of the nulls, blended in by the override weight, which a tween can move.
///
/// Valid when the three joints exist and the nodes that the override weight needs do: the nulls below weight 1,
/// the override nodes while the override is active. An invalid controller does nothing.
class ruAnimationIKController : public ruAnimationController
{
public:
    /// Finds the nodes and measures the bones once; playing, priority 1.
    ruAnimationIKController(ruAnimationIK* source, ruAnimationActor* actor);
    ~ruAnimationIKController() override = default;

    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    /// The override-weight tween only: the playback time stays.
    void Update(float dt) override;
    void Apply() override;

    /// SubChildMode_Orient, _Identity or _Keep; any other value is reported and ignored.
    void SetSubChildMode(int mode);
    /// Orient for true, Keep for false.
    void SetApplySubChildOrientation(bool apply);
    void SetInverseUVC(bool inverse) { m_data.m_inverseUVC = inverse; }
    /// Sets the weight and stops the override tween.
    void SetOverrideWeight(float weight);
    /// Moves the override weight to `target` over `duration` seconds (at once for a duration not above 0).
    void StartOverrideWeightTween(float target, float duration);
    void SetOverrideVectorInterpolateFunction(ruAnimationIK::VectorInterpolateFunction function)
    {
        m_data.m_overrideInterpolate = function;
    }
    /// Steers by these nodes, at override weight 1 and with linear interpolation; false, changing nothing, when
    /// any is null.
    bool OverrideIKNulls(zlSceneNode* goal, zlSceneNode* upVector, zlSceneNode* subChild);

    bool IsValid() const { return m_valid; }
    const ruAnimationIK::ruIKData& GetIKData() const { return m_data; }
    float GetOverrideWeight() const { return m_data.m_overrideWeight; }
    bool IsOverrideTweenActive() const { return m_tweenActive; }

private:
    void UpdateValid();
    /// Whether the up-vector null lies on the other side of the limb's rest plane.
    void ComputeInverseUVC();

    float m_tweenRate = 0.0f;  ///< weight per second
    float m_tweenTarget = 0.0f;
    float m_tweenRemaining = 0.0f;
    bool m_tweenActive = false;
    ruAnimationIK::ruIKData m_data;
    bool m_valid = false;
};
