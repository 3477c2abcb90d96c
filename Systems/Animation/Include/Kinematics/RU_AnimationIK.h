#pragma once

#include "ML_Quaternion.h"
#include "ML_Vector3D.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

class zlSceneNode;

/// A two-bone inverse-kinematics set-up: the names of a limb's three joints (upper, middle, end) and of the three
/// nulls that steer it: the goal the end joint reaches, the up vector that fixes the limb's plane and the
/// sub-child whose orientation the end joint may take. Its controllers (ruAnimationIKController) solve the limb on
/// their actor's nodes every frame. Bones lie along their joints' +X axes.
class ruAnimationIK : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 1;

    enum NodeName
    {
        NodeName_Upper,
        NodeName_Middle,
        NodeName_End,
        NodeName_Goal,
        NodeName_UpVector,
        NodeName_SubChild,
        NodeName_Count,
    };

    /// What the end joint does with the sub-child's orientation.
    enum SubChildMode : int32_t
    {
        SubChildMode_Orient = 0,    ///< takes the sub-child null's orientation relative to the actor's first node
        SubChildMode_Identity = 1,  ///< its rotation becomes the identity
        SubChildMode_Keep = 2,      ///< keeps its rotation
    };

    /// Blends two vectors: a at t = 0, b at t = 1.
    using VectorInterpolateFunction = mlVector3D (*)(float t, const mlVector3D& a, const mlVector3D& b);

    /// What the solver works on: one actor's nodes (not owned) and lengths.
    struct ruIKData
    {
        zlSceneNode* m_actorNode = nullptr;  ///< the actor's first node, the frame of the sub-child's orientation
        zlSceneNode* m_nodes[NodeName_Count] = {};
        float m_upperLength = 0.0f;
        float m_lowerLength = 0.0f;
        zlSceneNode* m_overrideGoal = nullptr;
        zlSceneNode* m_overrideUpVector = nullptr;
        zlSceneNode* m_overrideSubChild = nullptr;
        /// 0 steers by the nulls, 1 or more by the override nodes, between blends the two.
        float m_overrideWeight = 0.0f;
        VectorInterpolateFunction m_overrideInterpolate = nullptr;
        int32_t m_subChildMode = SubChildMode_Orient;
        bool m_overrideActive = false;
        /// Bends the knee towards the up vector rather than away from it.
        bool m_inverseUVC = false;
    };

    ruAnimationIK() = default;
    ~ruAnimationIK() override = default;

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return 0.0f; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override { return 0; }
    ruAnimationSource* Clone() const override;
    int GetAnimatedNodeNameCount() const override { return NodeName_Count; }
    const nuxString& GetAnimatedNodeName(int index) const override;
    /// A new ruAnimationIKController, playing at priority 1.
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    /// "ruAnimationIK".
    static const nuxString& TypeName();

    const nuxString& GetNodeName(NodeName which) const { return m_names[which]; }
    void SetNodeName(NodeName which, const nuxString& name) { m_names[which] = name; }

    /// Bends the limb so that the end joint lies on the goal, as far as the limb reaches: the upper joint turns
    /// towards the goal in the up vector's plane, the middle joint bends about its Y axis. The knee never
    /// straightens fully (its cosine stays within 0.95 of either end).
    static void DoIK(ruIKData& data);

private:
    nuxString m_names[NodeName_Count];
};

using ruAnimationIKFactory = ruAnimationSourceFactoryTemplate<ruAnimationIK>;
