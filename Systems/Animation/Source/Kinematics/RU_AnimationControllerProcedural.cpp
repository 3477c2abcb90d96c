/*
 * Applies a translation and a rotation, set from code instead of read from keys, to one node of an
 * actor. The source's modes decide whether each is added or set, and whether it is given in local,
 * actor or scene axes. Apply converts the value into the space of the node's parent, where
 * positions and orientations are stored, and blends it in by the controller's weight. The adding
 * modes build on the node's current pose, so Reset has to come before the next Apply.
 */
#include "RU_AnimationControllerProcedural.h"

#include "RU_AnimationActor.h"
#include "RU_AnimationProcedural.h"
#include "ZL_Scene.h"
#include "ZL_SceneUtil.h"

namespace
{
constexpr float c_controllerPriority = 1.0f;

bool IsActorFrame(int mode)
{
    // ReferenceFrame passes rotation modes through here too, so this relies on the actor values of
    // both mode enumerations being the same numbers.
    return mode == ruAnimationProcedural::TranslationMode_AddActor ||
           mode == ruAnimationProcedural::TranslationMode_SetActor;
}
}  // namespace

ruAnimationControllerProcedural::ruAnimationControllerProcedural(ruAnimationProcedural* source, ruAnimationActor* actor)
    : ruAnimationController(source, actor)
{
    m_playing = true;
    m_priority = c_controllerPriority;
    // The source's name doubles as the name of the node it drives. With null node data, Apply and
    // Reset do nothing.
    m_nodeData = actor->GetNodeData(source->GetName());
}

const ruAnimationProcedural& ruAnimationControllerProcedural::Source() const
{
    // The constructor accepts only a procedural source, which makes the cast valid; callers check
    // m_source for null first.
    return static_cast<const ruAnimationProcedural&>(*m_source);
}

void ruAnimationControllerProcedural::Add(const mlQuaternion& rotation)
{
    // The new turn goes on the left, so it acts after the accumulated one and about the fixed
    // axes. Normalising stops rounding errors from building up over many calls.
    m_rotation = rotation * m_rotation;
    m_rotation.Normalise();
}

void ruAnimationControllerProcedural::Update(float dt)
{
    // Only the weight tween advances; there is no playback time to move, so the base Update is not
    // called.
    if (m_playing)
    {
        UpdateTween(dt);
    }
}

void ruAnimationControllerProcedural::Reset()
{
    if (m_nodeData == nullptr || m_source == nullptr)
    {
        return;
    }
    // Only what the modes let Apply change is reset, leaving the rest to other controllers.
    if (Source().GetRotationMode() != ruAnimationProcedural::RotationMode_None)
    {
        m_nodeData->ResetRotation();
    }
    if (Source().GetTranslationMode() != ruAnimationProcedural::TranslationMode_None)
    {
        m_nodeData->ResetTranslation();
    }
}

void ruAnimationControllerProcedural::Apply()
{
    if (!m_playing || m_source == nullptr || m_actor == nullptr || m_nodeData == nullptr)
    {
        return;
    }
    // The weight is compared squared, so a negative weight counts by its size.
    if (Source().GetLOD() > m_actor->GetLOD() || m_lod < c_minimumLOD || m_disabled ||
        m_weight * m_weight < c_minimumWeightSquared)
    {
        return;
    }
    zlSceneNode& node = *m_nodeData->GetNode();
    // Translation comes first because a local offset is turned by the node's current rotation;
    // after ApplyRotation it would follow the new one.
    ApplyTranslation(node);
    ApplyRotation(node);
}

const zlSceneNode* ruAnimationControllerProcedural::ReferenceFrame(int mode) const
{
    if (IsActorFrame(mode))
    {
        return m_actor;
    }
    // An actor outside any scene works in its tree's root, where a scene would be.
    const zlScene* scene = m_actor->GetScene();
    return scene != nullptr ? scene : zlSceneUtil::GetSceneNodeRoot(static_cast<const zlSceneNode*>(m_actor));
}

void ruAnimationControllerProcedural::ApplyTranslation(zlSceneNode& node) const
{
    const int mode = Source().GetTranslationMode();
    const mlTransform& current = node.GetLocalToParentTransform();
    const zlSceneNode* parent = node.GetParent();
    mlVector3D value;
    bool adds = false;
    switch (mode)
    {
    case ruAnimationProcedural::TranslationMode_AddLocal:
        // The offset goes from the node's axes to the parent's: on an unscaled node whose x axis
        // lies along the parent's y, (1, 0, 0) becomes (0, 1, 0).
        value = current.TransformVector(m_translation);
        adds = true;
        break;
    case ruAnimationProcedural::TranslationMode_Set:
        value = m_translation;
        break;
    case ruAnimationProcedural::TranslationMode_AddActor:
    case ruAnimationProcedural::TranslationMode_SetActor:
    case ruAnimationProcedural::TranslationMode_AddScene:
    case ruAnimationProcedural::TranslationMode_SetScene:
    {
        if (parent == nullptr)
        {
            return;
        }
        mlTransform parentToFrame;
        zlSceneUtil::BuildTransform(parentToFrame, parent, ReferenceFrame(mode));
        // Takes a point of the frame into the parent's space: with an unrotated, unscaled parent
        // at (10, 0, 0) in the frame, (12, 0, 0) becomes (2, 0, 0).
        value = parentToFrame.TransformPointInverse(m_translation);
        adds = mode == ruAnimationProcedural::TranslationMode_AddActor ||
               mode == ruAnimationProcedural::TranslationMode_AddScene;
        break;
    }
    default:
        return;
    }
    const mlVector3D& position = current.GetTranslation();
    const float weight = m_weight;
    if (adds)
    {
        // Full weight skips the blend and its rounding. At weight 0.5, position 2 and value 6 give
        // 5 here, but 4 in the setting branch below.
        node.SetPosition(weight == 1.0f ? position + value : position + value * weight);
    }
    else
    {
        node.SetPosition(weight == 1.0f ? value : mlInterpolate(weight, position, value));
    }
}

void ruAnimationControllerProcedural::ApplyRotation(zlSceneNode& node) const
{
    enum class Action
    {
        AddInNodeAxes,
        AddInParentAxes,
        Set,
    };
    const int mode = Source().GetRotationMode();
    const zlSceneNode* parent = node.GetParent();
    mlQuaternion value = m_rotation;
    Action action = Action::Set;
    switch (mode)
    {
    case ruAnimationProcedural::RotationMode_AddLocal:
        action = Action::AddInNodeAxes;
        break;
    case ruAnimationProcedural::RotationMode_Set:
        break;
    case ruAnimationProcedural::RotationMode_AddActor:
    case ruAnimationProcedural::RotationMode_SetActor:
    case ruAnimationProcedural::RotationMode_AddScene:
    case ruAnimationProcedural::RotationMode_SetScene:
    {
        if (parent == nullptr)
        {
            return;
        }
        mlTransform parentToFrame;
        zlSceneUtil::BuildTransform(parentToFrame, parent, ReferenceFrame(mode));
        if (mode == ruAnimationProcedural::RotationMode_AddActor ||
            mode == ruAnimationProcedural::RotationMode_AddScene)
        {
            // The turn's axis from the frame's axes into the parent's.
            parentToFrame.SetScale(1.0f);
            // Only the axis is converted and w is kept, so the angle stays the same. With the
            // scale set to 1, the vector part keeps its length and the quaternion stays a unit
            // one.
            const mlVector3D axis = parentToFrame.TransformVectorInverse(mlVector3D(value.x, value.y, value.z));
            value = mlQuaternion(value.w, axis.x, axis.y, axis.z);
            action = Action::AddInParentAxes;
        }
        else
        {
            const mlQuaternion& frame = parentToFrame.GetRotation();
            // The frame's quaternion with w negated is its conjugate times -1, which stands for
            // the inverse rotation. The product is the orientation in the parent that gives
            // m_rotation in the frame.
            value = mlQuaternion(-frame.w, frame.x, frame.y, frame.z) * value;
        }
        break;
    }
    default:
        return;
    }
    const mlQuaternion& current = node.GetLocalToParentTransform().GetRotation();
    const float weight = m_weight;
    if (action == Action::Set)
    {
        node.SetOrientation(weight == 1.0f ? value : mlQuaternionInterpolate(weight, current, value, 0));
        return;
    }
    // An added turn is weakened towards no turn, not towards the current orientation: half the
    // weight of a 90 degree turn is 45 degrees.
    const mlQuaternion turn = weight == 1.0f ? value : mlQuaternionInterpolateFromIdentity(weight, value);
    // The order picks the axes: a turn on the right acts in the node's own axes, one on the left
    // in the parent's.
    node.SetOrientation(action == Action::AddInNodeAxes ? current * turn : turn * current);
}
