#pragma once

#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

/// Turns a node's +X axis towards a target node: the names of both. A target named "NULL" is none, and the game
/// gives one through the controller (ruAnimationAimAtNodeController::SetAimAtTargetNode).
class ruAnimationAimAtNode : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 1;
    /// The target name that stands for no target.
    static constexpr char c_noTarget[] = "NULL";

    ruAnimationAimAtNode() = default;
    ~ruAnimationAimAtNode() override = default;

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return 0.0f; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override { return 0; }
    ruAnimationSource* Clone() const override;
    /// The node and the target.
    int GetAnimatedNodeNameCount() const override { return 2; }
    const nuxString& GetAnimatedNodeName(int index) const override;
    /// A new ruAnimationAimAtNodeController, playing at priority 1.
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    /// "ruAnimationAimAtNode".
    static const nuxString& TypeName();

    const nuxString& GetNodeName() const { return m_nodeName; }
    void SetNodeName(const nuxString& name) { m_nodeName = name; }
    const nuxString& GetTargetName() const { return m_targetName; }
    void SetTargetName(const nuxString& name) { m_targetName = name; }

private:
    nuxString m_nodeName;
    nuxString m_targetName;
};

using ruAnimationAimAtNodeFactory = ruAnimationSourceFactoryTemplate<ruAnimationAimAtNode>;
