#include "RU_AnimationIK.h"

#include "ZL_SceneNode.h"
#include "ZL_SceneUtil.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The knee never quite straightens, nor folds flat.
constexpr float c_maximumKneeCosine = 0.95f;

/// A unit direction in a plane, as (cos, sin) of its angle.
struct Pair
{
    float first = 0.0f;
    float second = 0.0f;
};

/// (a, b) made unit; `fallback` when it has no length, which would give NaN rotations.
Pair Normalised(float a, float b, Pair fallback)
{
    const float length = std::sqrt(a * a + b * b);
    if (!(length > 0.0f) || std::isinf(length))
    {
        return fallback;
    }
    return {a / length, b / length};
}

constexpr Pair c_alongX{1.0f, 0.0f};
constexpr Pair c_alongY{0.0f, 1.0f};

/// The rotation about the unit `axis` by the angle whose (cos, sin) is `pair`, with no trigonometric call: the
/// half-angle pair is (1 + cos, sin) normalised, or (sin, 1 - cos) for a cosine not above 0, which rounds better
/// there and gives the same rotation.
mlQuaternion HalfAngleRotation(const mlVector3D& axis, Pair pair)
{
    const Pair half = pair.first > 0.0f ? Normalised(1.0f + pair.first, pair.second, c_alongX)
                                        : Normalised(pair.second, 1.0f - pair.first, c_alongX);
    return {half.first, axis.x * half.second, axis.y * half.second, axis.z * half.second};
}

/// `v` turned by -angle of `h` about Z: the goal's direction about Z becomes +X.
mlVector3D IntoXZ(const mlVector3D& v, Pair h)
{
    return {v.x * h.first + v.y * h.second, v.y * h.first - v.x * h.second, v.z};
}

mlVector3D TranslationIn(const zlSceneNode* node, const zlSceneNode* frame)
{
    mlVector3D position;
    zlSceneUtil::BuildTranslation(position, node, frame);
    return position;
}

mlQuaternion RotationIn(const zlSceneNode* node, const zlSceneNode* frame)
{
    mlQuaternion rotation;
    zlSceneUtil::BuildQuaternion(rotation, node, frame);
    return rotation;
}
}  // namespace

void ruAnimationIK::DoIK(ruIKData& data)
{
    zlSceneNode* upper = data.m_nodes[NodeName_Upper];
    upper->SetOrientation(mlQuaternionIdentity);

    // The goal and up vector in the upper joint's unturned frame, the sub-child's orientation in the actor's.
    mlVector3D goal;
    mlVector3D up;
    mlQuaternion subChild;
    const float weight = data.m_overrideWeight;
    if (!data.m_overrideActive || weight <= 0.0f)
    {
        goal = TranslationIn(data.m_nodes[NodeName_Goal], upper);
        up = TranslationIn(data.m_nodes[NodeName_UpVector], upper);
        subChild = RotationIn(data.m_nodes[NodeName_SubChild], data.m_actorNode);
    }
    else if (weight >= 1.0f)
    {
        goal = TranslationIn(data.m_overrideGoal, upper);
        up = TranslationIn(data.m_overrideUpVector, upper);
        subChild = RotationIn(data.m_overrideSubChild, data.m_actorNode);
    }
    else
    {
        VectorInterpolateFunction interpolate = data.m_overrideInterpolate;
        if (interpolate == nullptr)
        {
            interpolate = &mlInterpolate;
        }
        goal = interpolate(weight, TranslationIn(data.m_nodes[NodeName_Goal], upper),
                           TranslationIn(data.m_overrideGoal, upper));
        up = interpolate(weight, TranslationIn(data.m_nodes[NodeName_UpVector], upper),
                         TranslationIn(data.m_overrideUpVector, upper));
        subChild = mlQuaternionInterpolate(weight, RotationIn(data.m_nodes[NodeName_SubChild], data.m_actorNode),
                                           RotationIn(data.m_overrideSubChild, data.m_actorNode), 0);
    }

    // The goal turned about Z into the XZ plane, and its direction in that plane.
    const Pair h = Normalised(goal.x, goal.y, c_alongX);
    const mlVector3D planeGoal = IntoXZ(goal, h);
    const Pair pq = Normalised(goal.z, planeGoal.x, c_alongY);
    // The up vector's direction about the goal line.
    const mlVector3D planeUp = IntoXZ(up, h);
    const Pair w = Normalised(planeUp.y, up.z * pq.second - planeUp.x * pq.first, c_alongY);

    // The knee's angle by the law of cosines; bones of no length give 0/0, taken as a knee at its straightest.
    const float upperLength = data.m_upperLength;
    const float lowerLength = data.m_lowerLength;
    const float numerator =
        planeGoal.x * planeGoal.x + goal.z * goal.z - upperLength * upperLength - lowerLength * lowerLength;
    const float denominator = 2.0f * upperLength * lowerLength;
    float kneeCosine = numerator / denominator;
    kneeCosine = std::isnan(kneeCosine) ? c_maximumKneeCosine
                                        : std::clamp(kneeCosine, -c_maximumKneeCosine, c_maximumKneeCosine);
    float kneeSine = std::sqrt(1.0f - kneeCosine * kneeCosine);
    if (data.m_inverseUVC)
    {
        kneeSine = -kneeSine;
    }

    // The direction from the upper joint to the goal, seen from the bent limb.
    const float along = upperLength + lowerLength * kneeCosine;
    const float across = lowerLength * kneeSine;
    const Pair e = Normalised(goal.z * along - planeGoal.x * across, planeGoal.x * along + goal.z * across, c_alongY);

    mlVector3D goalAxis(planeGoal.x, planeGoal.y, planeGoal.z);
    if (!goalAxis.NormaliseSafe())
    {
        goalAxis = mlVector3D(1.0f, 0.0f, 0.0f);
    }
    const mlQuaternion qA = HalfAngleRotation(mlVector3D(0.0f, 1.0f, 0.0f), {e.second, -e.first});
    const mlQuaternion qB = HalfAngleRotation(goalAxis, {w.second, -w.first});
    const mlQuaternion qC = HalfAngleRotation(mlVector3D(0.0f, 0.0f, 1.0f), h);
    upper->SetOrientation(qC * qB * qA);

    const Pair knee = Normalised(1.0f + kneeCosine, -kneeSine, c_alongX);
    data.m_nodes[NodeName_Middle]->SetOrientation(mlQuaternion(knee.first, 0.0f, knee.second, 0.0f));

    zlSceneNode* end = data.m_nodes[NodeName_End];
    switch (data.m_subChildMode)
    {
    case SubChildMode_Orient:
        end->SetOrientation(mlQuaternionIdentity);
        end->SetOrientation(RotationIn(data.m_actorNode, end) * subChild);
        break;
    case SubChildMode_Identity:
        end->SetOrientation(mlQuaternionIdentity);
        break;
    default:
        break;
    }
}
