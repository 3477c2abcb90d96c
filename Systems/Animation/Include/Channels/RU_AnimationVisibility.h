#pragma once

#include "RU_AnimationChannel.h"
#include "RU_AnimationSpline.h"

/// Shows or hides a node: a spline value above 0.5 shows it. With hide tree set the channel drives attribute 0x2
/// (the whole subtree, to display traversals), otherwise 0x1 (the node alone). The weight is not used.
class ruAnimationVisibility : public ruAnimationChannel
{
public:
    static constexpr int c_codeVersion = 1;
    static constexpr float c_shownAbove = 0.5f;

    ruAnimationVisibility() = default;
    ~ruAnimationVisibility() override = default;

    float GetLength() const override;
    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    /// Copies the bit from the prototype node; leaves a node without one alone.
    void ResetNode(InstanceData* instance) override;
    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    int GetMemorySize() const override;
    const nuxString& GetChannelType() const override { return TypeName(); }
    void CloneData(ruAnimationChannel* target) const override;
    void SerialiseData(qlSerialiser& serialiser, int dataVersion) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    /// "ruAnimationVisibility".
    static const nuxString& TypeName();

    bool GetHideTree() const { return m_hideTree; }
    void SetHideTree(bool hideTree) { m_hideTree = hideTree; }
    ruAnimationSpline<float>* GetSpline() const { return m_spline.get(); }
    void SetSpline(ruAnimationSpline<float>* spline) { m_spline.reset(spline); }

private:
    uint32_t DrivenAttribute() const;

    bool m_hideTree = false;
    std::unique_ptr<ruAnimationSpline<float>> m_spline;
};
