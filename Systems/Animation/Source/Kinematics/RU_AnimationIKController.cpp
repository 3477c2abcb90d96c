/*
 * Poses a limb of three joints so that it reaches for a goal, with an optional second set of goal
 * nodes blended in by weight. The constructor turns names into nodes and measures the bones,
 * Update moves the blend weight along a tween, and Apply hands the shared data to DoIK. Apply
 * looks only at m_valid and m_playing, so a change to the override nodes or the weight has to be
 * followed by UpdateValid.
 */
#include "RU_AnimationIKController.h"

#include "NUX_FatalError.h"
#include "RU_ActorNodeSearch.h"
#include "RU_AnimationActor.h"
#include "ZL_SceneUtil.h"

namespace
{
constexpr float c_controllerPriority = 1.0f;

/// The distance between two nodes' origins, in `from`'s units.
float BoneLength(const zlSceneNode* from, const zlSceneNode* to)
{
    mlTransform transform;
    zlSceneUtil::BuildTransform(transform, from, to);
    // The translation comes out in the units of `to`; dividing by the scale of `from` relative to
    // `to` converts it. With a translation of 6 and a scale of 2 the bone is 3 long.
    return transform.GetTranslation().Magnitude() / transform.GetScale();
}

mlVector3D PositionIn(const zlSceneNode* node, const zlSceneNode* frame)
{
    mlVector3D position;
    zlSceneUtil::BuildTranslation(position, node, frame);
    return position;
}

mlVector3D Direction(const mlVector3D& v)
{
    mlVector3D direction = v;
    direction.NormaliseSafe();  // a point on another leaves zero, which decides nothing
    return direction;
}
}  // namespace

ruAnimationIKController::ruAnimationIKController(ruAnimationIK* source, ruAnimationActor* actor)
    : ruAnimationController(source, actor)
{
    m_playing = true;
    m_priority = c_controllerPriority;
    m_data.m_actorNode = actor->GetNodeCount() > 0 ? actor->GetNode(0) : nullptr;
    for (int name = 0; name < ruAnimationIK::NodeName_Count; ++name)
    {
        const ruAnimationActorNodeData* nodeData =
            ruFindLastActorNode(*actor, source->GetNodeName(static_cast<ruAnimationIK::NodeName>(name)));
        // A name the actor does not have leaves a null here, and UpdateValid then decides whether
        // the controller can run without that node.
        m_data.m_nodes[name] = nodeData != nullptr ? nodeData->GetNode() : nullptr;
    }
    zlSceneNode* const* nodes = m_data.m_nodes;
    if (nodes[ruAnimationIK::NodeName_Upper] != nullptr && nodes[ruAnimationIK::NodeName_Middle] != nullptr &&
        nodes[ruAnimationIK::NodeName_End] != nullptr)
    {
        // The lengths are taken once, at construction. DoIK works from these stored values and
        // does not measure the bones again.
        m_data.m_upperLength = BoneLength(nodes[ruAnimationIK::NodeName_Upper], nodes[ruAnimationIK::NodeName_Middle]);
        m_data.m_lowerLength = BoneLength(nodes[ruAnimationIK::NodeName_Middle], nodes[ruAnimationIK::NodeName_End]);
    }
    UpdateValid();
    if (m_valid)
    {
        // This reads the limb's own goal and up vector without checking them, so it has to come
        // after UpdateValid.
        ComputeInverseUVC();
    }
}

void ruAnimationIKController::UpdateValid()
{
    zlSceneNode* const* nodes = m_data.m_nodes;
    const bool joints = nodes[ruAnimationIK::NodeName_Upper] != nullptr &&
                        nodes[ruAnimationIK::NodeName_Middle] != nullptr &&
                        nodes[ruAnimationIK::NodeName_End] != nullptr;
    const bool nulls = nodes[ruAnimationIK::NodeName_Goal] != nullptr &&
                       nodes[ruAnimationIK::NodeName_UpVector] != nullptr &&
                       nodes[ruAnimationIK::NodeName_SubChild] != nullptr;
    const bool overrides = m_data.m_overrideGoal != nullptr && m_data.m_overrideUpVector != nullptr &&
                           m_data.m_overrideSubChild != nullptr;
    if (m_data.m_overrideActive)
    {
        // At full weight DoIK reads only the override nodes, so the limb's own may be missing. At
        // 0.4 it blends both sets and needs all six.
        m_valid = joints && overrides && (m_data.m_overrideWeight >= 1.0f || nulls);
    }
    else
    {
        m_valid = joints && nulls;
    }
}

// Compares the side the knee bends to with the side the up vector lies on, by the sign of the dot
// product of two plane normals. With upper (0,0,0), middle (1,0,1) and goal (2,0,0), an up vector
// at (1,0,2) gives 0.8 and false; at (1,0,-2) it gives -0.8 and true, which makes DoIK negate the
// knee's sine. A straight limb has a zero normal and gives false.
void ruAnimationIKController::ComputeInverseUVC()
{
    const zlSceneNode* frame = m_data.m_actorNode;
    zlSceneNode* const* nodes = m_data.m_nodes;
    const mlVector3D upper = PositionIn(nodes[ruAnimationIK::NodeName_Upper], frame);
    const mlVector3D middle = PositionIn(nodes[ruAnimationIK::NodeName_Middle], frame);
    const mlVector3D goal = PositionIn(nodes[ruAnimationIK::NodeName_Goal], frame);
    const mlVector3D upVector = PositionIn(nodes[ruAnimationIK::NodeName_UpVector], frame);
    const mlVector3D a = Direction(middle - upper);
    const mlVector3D b = Direction(goal - middle);
    const mlVector3D c = Direction(upVector - upper);
    const mlVector3D d = Direction(goal - upVector);
    m_data.m_inverseUVC = mlVectorCross(a, b) * mlVectorCross(c, d) < 0.0f;
}

void ruAnimationIKController::Update(float dt)
{
    if (!m_tweenActive)
    {
        return;
    }
    // From 0 to 1 in 0.5 the rate is 2: steps of 0.2 give 0.4, then 0.8, and the third step,
    // longer than the 0.1 left, sets the target itself, so no rounding error or overshoot remains.
    if (dt < m_tweenRemaining)
    {
        m_tweenRemaining -= dt;
        m_data.m_overrideWeight += m_tweenRate * dt;
    }
    else
    {
        m_data.m_overrideWeight = m_tweenTarget;
        m_tweenRemaining = 0.0f;
        m_tweenActive = false;
    }
    // Validity depends on the weight: once it drops below 1 the limb's own nodes are needed too.
    UpdateValid();
}

void ruAnimationIKController::Apply()
{
    if (m_valid && m_playing)
    {
        ruAnimationIK::DoIK(m_data);
    }
}

void ruAnimationIKController::SetSubChildMode(int mode)
{
    // The test relies on Orient and Keep being the lowest and highest modes. A rejected value
    // leaves the mode as it was.
    if (mode < ruAnimationIK::SubChildMode_Orient || mode > ruAnimationIK::SubChildMode_Keep)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("Illegal subchild mode %d requested!", mode);
        return;
    }
    m_data.m_subChildMode = mode;
}

void ruAnimationIKController::SetApplySubChildOrientation(bool apply)
{
    m_data.m_subChildMode = apply ? ruAnimationIK::SubChildMode_Orient : ruAnimationIK::SubChildMode_Keep;
}

void ruAnimationIKController::SetOverrideWeight(float weight)
{
    m_data.m_overrideWeight = weight;
    // A weight set directly ends a running tween, which would otherwise overwrite it at the next
    // Update.
    m_tweenActive = false;
    UpdateValid();
}

void ruAnimationIKController::StartOverrideWeightTween(float target, float duration)
{
    // Written as a negation so that NaN is caught along with zero and negative durations, none of
    // which may reach the division below.
    if (!(duration > 0.0f))
    {
        SetOverrideWeight(target);
        return;
    }
    m_tweenTarget = target;
    m_tweenRemaining = duration;
    // The rate is taken from the present weight, so a tween started during another carries on
    // without a jump.
    m_tweenRate = (target - m_data.m_overrideWeight) / duration;
    m_tweenActive = true;
}

bool ruAnimationIKController::OverrideIKNulls(zlSceneNode* goal, zlSceneNode* upVector, zlSceneNode* subChild)
{
    // All three nodes or none: a refused call leaves an earlier override untouched.
    if (goal == nullptr || upVector == nullptr || subChild == nullptr)
    {
        return false;
    }
    m_data.m_overrideGoal = goal;
    m_data.m_overrideUpVector = upVector;
    m_data.m_overrideSubChild = subChild;
    m_data.m_overrideActive = true;
    m_data.m_overrideWeight = 1.0f;
    m_data.m_overrideInterpolate = &mlInterpolate;
    UpdateValid();
    return true;
}
