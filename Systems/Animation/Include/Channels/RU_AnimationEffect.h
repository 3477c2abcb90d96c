#pragma once

#include "ML_Vector3D.h"
#include "RU_AnimationChannel.h"
#include "RU_AnimationChannelFactory.h"
#include "RU_AnimationSpline.h"

/// Animates one effect of an effect group (zlxEffectGroup), chosen by its position in the group's list: its
/// position and radius relative to the prototype's effect, its colour and whether it shows. Every spline is
/// optional; the reset puts back the prototype effect's values for the splines present.
///
/// Whether the effect shows follows a sum kept for each actor: it starts at the prototype's state (1 shown, 0
/// hidden), each application adds the spline's value less that state, and the effect shows while the sum is above
/// 0.5. Each channel keeps a sum of its own, so of two channels on one effect the later one decides.
class ruAnimationEffect : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 2;
    /// The tolerance with which the visibility spline is reduced.
    static constexpr float c_visibilityTolerance = 0.1f;

    enum Spline
    {
        Spline_Position,
        Spline_Radius,
        Spline_Color,
        Spline_Visibility,
        Spline_ReleaseVelocity,
        Spline_ReleaseVelocitySpread,
        Spline_Acceleration,
        Spline_Count,
    };

    /// The actor's visibility sum and key index caches.
    class EffectInstanceData : public InstanceData
    {
    public:
        float m_visibilitySum = 0.0f;
        int32_t m_keyIndices[Spline_Count] = {};
    };

    ruAnimationEffect() = default;
    ~ruAnimationEffect() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* instance) override;
    void TransformCoordinates(const mlTransform& transform) override;
    /// Effect channels are not counted.
    int GetMemorySize() const override { return 0; }
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    /// Reduces and keeps the channel: never true.
    bool Reduce(const ruAnimationStream_ReductionParameters& parameters) override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }
    /// An EffectInstanceData whose sum starts at the prototype effect's state.
    InstanceData* GetInstanceData(ruAnimationActorNodeData* nodeData, InstanceData* instance) override;

    /// "ruAnimationEffect".
    static const nuxString& TypeName();
    /// Nothing to start.
    static void Startup() {}

    int GetEffectIndex() const { return m_effectIndex; }
    void SetEffectIndex(int index) { m_effectIndex = index; }
    // The splines, null when absent; each setter takes ownership and deletes the one held.
    ruAnimationSpline<mlVector3D>* GetPositionSpline() const { return m_positionSpline.get(); }
    void SetPositionSpline(ruAnimationSpline<mlVector3D>* spline) { m_positionSpline.reset(spline); }
    ruAnimationSpline<float>* GetRadiusSpline() const { return m_radiusSpline.get(); }
    void SetRadiusSpline(ruAnimationSpline<float>* spline) { m_radiusSpline.reset(spline); }
    ruAnimationSpline<mlVector3D>* GetColorSpline() const { return m_colorSpline.get(); }
    void SetColorSpline(ruAnimationSpline<mlVector3D>* spline) { m_colorSpline.reset(spline); }
    ruAnimationSpline<float>* GetVisibilitySpline() const { return m_visibilitySpline.get(); }
    void SetVisibilitySpline(ruAnimationSpline<float>* spline) { m_visibilitySpline.reset(spline); }

protected:
    /// The actor's effect at the channel's index and the prototype's; false when the node has none there.
    bool FindEffects(const InstanceData& instance, zlxEffectBase*& effect, const zlxEffectBase*& prototype) const;

private:
    int32_t m_effectIndex = 0;
    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_positionSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_radiusSpline;
    std::unique_ptr<ruAnimationSpline<mlVector3D>> m_colorSpline;
    std::unique_ptr<ruAnimationSpline<float>> m_visibilitySpline;
};

using ruAnimationEffectFactory = ruAnimationChannelFactoryTemplate<ruAnimationEffect>;
