#pragma once

#include "RU_AnimationRotation.h"

/// As the rotation channel, but the node's rotation is replaced rather than turned further, and nothing is reset.
class ruAnimationAbsoluteRotation : public ruAnimationRotation
{
public:
    ruAnimationAbsoluteRotation() = default;
    ~ruAnimationAbsoluteRotation() override = default;

    void ApplyToNode(InstanceData* instance, float time, float weight) override;
    void ResetNode(InstanceData* /*instance*/) override {}
    const nuxString& GetChannelType() const override { return TypeName(); }

    /// "ruAnimationAbsoluteOrientation".
    static const nuxString& TypeName();
};
