/*
 * Keeps a linked list of effects as one scene node and updates, culls and draws them. Cull must
 * run before Render: it sends effects to display lists or sets m_renderDirectly, and Render draws
 * nothing without that flag. In Render, effects that have a display list are passed over, so that
 * they are not drawn twice. The flag zlxEffectBase::s_isRootLevel is shared by all effects and
 * tells them, and GetCameraMatrix, which space is in use.
 */
#include "ZLX_EffectGroup.h"

#include "ML_Matrix4x4.h"
#include "ML_MatrixOperations.h"
#include "ZLX_EffectBase.h"
#include "ZLX_EffectCamera.h"
#include "ZLX_EffectDisplayList.h"
#include "ZLX_EffectManager.h"
#include "ZLX_EffectState.h"
#include "ZL_Camera.h"
#include "ZL_CameraSpaceFrustum.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneOptimiser.h"
#include "ZL_SceneTraversalInfo.h"

namespace
{
/// Optimiser options: always merge the effects' volumes, or only when the node has no finite sphere.
constexpr uint32_t c_optionMergeEffectVolumes = 0x8;
constexpr uint32_t c_optionMergeEffectVolumesIfUnbounded = 0x80000;
constexpr int c_textureStage = 0;

constinit mlMatrix3x4 s_zlxEffectGroupCameraMatrix;

/// The own transform matrix of the camera of the scene display being drawn; the identity without one.
const mlMatrix3x4& CameraNodeMatrix()
{
    const zlSceneDisplay* display = zlGetSceneDisplay();
    const zlCamera* camera = display != nullptr ? display->GetCamera() : nullptr;
    const mlTransform* transform = camera != nullptr ? camera->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetMatrix() : mlMatrix3x4Identity;
}

// In direct mode this is false even for an effect with a list index, so Render draws that effect
// itself.
bool HasDisplayList(const zlxEffectBase& effect)
{
    return zlxEffectManager::GetDisplayListMode() == zlxEffectManager::DisplayListMode_DisplayLists &&
           zlxEffectManager::GetEffectDisplayListIndex(effect) >= 0;
}

void RenderEffect(zlRenderDeviceBase& device, zlxEffectBase& effect, const mlMatrix3x4& cameraMatrix)
{
    device.SetTexture(c_textureStage, effect.GetTexture());
    device.SetRenderState(zlRenderState_PixelBlend, effect.GetPixelBlend());
    effect.Render(cameraMatrix);
}
}  // namespace

const zlSceneNodeClassRegistration zlxEffectGroupMaker::s_registration("EffectGroup", typeid(zlxEffectGroup),
                                                                       zlxEffectGroupMaker::CreateInstance);

zlSceneNode* zlxEffectGroupMaker::CreateInstance()
{
    return new zlxEffectGroup;
}

zlxEffectGroup::zlxEffectGroup()
{
    SetAttribute(zlSceneNodeAttribute_Visible);
}

// The group owns its effects. They are deleted while the group is still whole, because each
// effect's destructor calls back into RemoveEffect.
zlxEffectGroup::~zlxEffectGroup()
{
    DeleteEffects();
}

void zlxEffectGroup::DeleteEffects()
{
    while (m_firstEffect != nullptr)
    {
        delete m_firstEffect;  // each effect leaves the list as it goes
    }
}

// Takes ownership of the effect, which must not be null, and appends it, so effects are drawn in
// the order they were added. Adding A again to the list A, B, C gives B, C, A with the count still
// 3.
void zlxEffectGroup::AddEffect(zlxEffectBase* effect)
{
    // An effect is in one list at most: added again, or to another group, it leaves the list it was in first, which
    // would otherwise lose the effects after it or run round in a loop.
    if (effect->m_group != nullptr)
    {
        effect->m_group->RemoveEffect(effect);
    }
    effect->m_group = this;
    effect->m_next = nullptr;
    zlxEffectBase** tail = &m_firstEffect;
    while (*tail != nullptr)
    {
        tail = &(*tail)->m_next;
    }
    *tail = effect;
    ++m_effectCount;
}

// Unlinks the effect without deleting it, so the caller owns it afterwards. An effect of another
// group, or of none, is left alone.
void zlxEffectGroup::RemoveEffect(zlxEffectBase* effect)
{
    if (effect->m_group != this)
    {
        return;
    }
    // Walks the links rather than the effects, so that removing the first one needs no special
    // case.
    for (zlxEffectBase** link = &m_firstEffect; *link != nullptr; link = &(*link)->m_next)
    {
        if (*link == effect)
        {
            *link = effect->m_next;
            break;
        }
    }
    effect->m_group = nullptr;
    effect->m_next = nullptr;
    --m_effectCount;
}

// With three effects, index 3 gives null. A negative index gives the first effect, as the loop
// does not run.
zlxEffectBase* zlxEffectGroup::GetEffect(int index) const
{
    zlxEffectBase* effect = m_firstEffect;
    for (int step = 0; step < index && effect != nullptr; ++step)
    {
        effect = effect->m_next;
    }
    return effect;
}

// True when the group has no transform of its own and nothing above its parent, that is, when it
// is the root or directly below it.
bool zlxEffectGroup::IsRootLevel() const
{
    const zlSceneNode* parent = GetParent();
    if (parent != nullptr && parent->GetParent() != nullptr)
    {
        return false;
    }
    return GetTransform() == nullptr;
}

void zlxEffectGroup::Update()
{
    zlSceneNode::Update();
    if (!zlxEffectManager::GetAllowUpdateViaSceneTree())
    {
        return;
    }
    // The step to m_next comes after Update, so an effect must not delete itself or leave the
    // group from there.
    for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
    {
        // Only world-space effects are told the group's real level; the others are updated as if
        // at root level.
        zlxEffectBase::s_isRootLevel = effect->RenderInWorldSpace() ? IsRootLevel() : true;
        effect->Update();
    }
}

void zlxEffectGroup::Cull()
{
    m_renderDirectly = false;
    if (HasAttribute(zlSceneNodeAttribute_Visible) && HasAttribute(zlSceneNodeAttribute_Displayable))
    {
        switch (zlxEffectManager::GetDisplayListMode())
        {
        case zlxEffectManager::DisplayListMode_DisplayLists:
            CullIntoDisplayLists();
            break;
        case zlxEffectManager::DisplayListMode_Direct:
            m_renderDirectly = true;
            for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
            {
                if (!effect->IsHidden())
                {
                    effect->Cull();
                }
            }
            break;
        default:
            break;
        }
    }

    // A group with nothing to draw itself is culled as invisible; its children are culled all the same.
    const uint32_t attributes = GetAttributes();
    // The Visible bit is borrowed to tell the base class whether this group needs a Render call.
    // Afterwards only that bit is put back from the saved value, so other attributes that the base
    // Cull changes are kept.
    SetAttributes(m_renderDirectly ? attributes | zlSceneNodeAttribute_Visible
                                   : attributes & ~uint32_t{zlSceneNodeAttribute_Visible});
    zlSceneNode::Cull();
    SetAttributes((GetAttributes() & ~uint32_t{zlSceneNodeAttribute_Visible}) |
                  (attributes & zlSceneNodeAttribute_Visible));
}

// Adds the effects in view to their display lists, and asks for a direct Render if at least one of
// them has none. Once the matrix is pushed, every way out must reach PopMatrix.
void zlxEffectGroup::CullIntoDisplayLists()
{
    zlSceneTraversalInfo* traversal = zlSceneTraversalInfo::s_current_traversal_info;
    if (traversal == nullptr || traversal->GetMatrixDepth() == 0 || !traversal->CanPushMatrix())
    {
        return;
    }
    mlMatrix3x4 toCamera;
    mlMatrixMultiply(toCamera, traversal->GetTopMatrix(), GetLocalToParentTransform().GetMatrix());
    traversal->PushMatrix(toCamera);

    const zlBoundingVolume& volume = GetBoundingVolume();
    // One test of the group's volume decides for all its effects. A volume that is not a sphere
    // cannot be tested and counts as in view.
    const bool inView =
        !volume.IsSphere() || (traversal->GetFrustum().TestBoundingSphere(volume, toCamera) & c_clipRejectMask) == 0;
    const mlMatrix3x4 cameraMatrix = zlxCameraMatrixFromModelToCamera(toCamera);
    for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
    {
        if (effect->IsHidden())
        {
            continue;
        }
        // Called before the view test, so effects that are not hidden get their Cull even when the
        // group is out of view.
        effect->Cull();
        if (!inView)
        {
            continue;
        }
        const int listIndex = zlxEffectManager::GetEffectDisplayListIndex(*effect);
        if (listIndex < 0)
        {
            // One such effect is enough to have the whole group rendered; Render then skips those
            // that went into lists.
            m_renderDirectly = true;
        }
        else if (zlxEffectDisplayList* list = zlxEffectManager::GetDisplayList(listIndex))
        {
            list->Add(*effect, cameraMatrix, toCamera, zlxEffectBase::s_isRootLevel, true);
        }
    }
    traversal->PopMatrix();
}

// Draws in two passes: first the effects that use the group's model transform, then, below root
// level, those in world space. At root level the first pass takes both kinds.
void zlxEffectGroup::Render()
{
    zlRenderDeviceBase* device = zlGetRenderDevice();
    if (!m_renderDirectly || device == nullptr)
    {
        return;
    }
    const mlMatrix3x4 cameraNodeMatrix = CameraNodeMatrix();
    const int savedZBias = device->GetRenderState(zlRenderState_ZBias);
    if (savedZBias != 0)
    {
        device->SetRenderState(zlRenderState_ZBias, 0);
    }
    zlxEffectState::ApplyDefault(*device);
    // Must be set before GetCameraMatrix, which chooses its source by this flag. The result is
    // copied, as the matrix behind the reference is shared by all groups.
    zlxEffectBase::s_isRootLevel = IsRootLevel();
    const mlMatrix3x4 cameraMatrix = GetCameraMatrix();

    bool worldSpacePass = false;
    for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
    {
        if (effect->IsHidden())
        {
            continue;
        }
        if (!zlxEffectBase::s_isRootLevel && effect->RenderInWorldSpace())
        {
            worldSpacePass = true;
            continue;
        }
        if (!HasDisplayList(*effect))
        {
            RenderEffect(*device, *effect, cameraMatrix);
        }
    }

    if (worldSpacePass)
    {
        // World-space vertices are placed by the view transform alone.
        mlMatrix4x4 view;
        device->GetTransform(zlRenderTransform_View, &view);
        // This replaces the model transform that the first pass draws with and GetCameraMatrix
        // reads, so both must be done by now.
        device->SetTransform(zlRenderTransform_Model, view);
        for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
        {
            if (!effect->IsHidden() && effect->RenderInWorldSpace() && !HasDisplayList(*effect))
            {
                RenderEffect(*device, *effect, cameraNodeMatrix);
            }
        }
    }

    if (savedZBias != 0)
    {
        device->SetRenderState(zlRenderState_ZBias, savedZBias);
    }
}

// At root level effects draw in world space and the camera's own matrix serves. Otherwise the
// camera is found by inverting the device's model transform, which must therefore already be set
// for this group. The next call on any group overwrites the result.
const mlMatrix3x4& zlxEffectGroup::GetCameraMatrix()
{
    if (zlxEffectBase::s_isRootLevel)
    {
        s_zlxEffectGroupCameraMatrix = CameraNodeMatrix();
        return s_zlxEffectGroupCameraMatrix;
    }
    mlMatrix4x4 model = mlMatrix4x4Identity;
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        device->GetTransform(zlRenderTransform_Model, &model);
    }
    const auto row = [&model](int index) -> mlVector3D {
        return {model.row[index].x, model.row[index].y, model.row[index].z};
    };
    // Only x, y and z of each row are kept; row 3 holds the translation.
    s_zlxEffectGroupCameraMatrix = zlxCameraMatrixFromModelToCamera(mlMatrix3x4(row(0), row(1), row(2), row(3)));
    return s_zlxEffectGroupCameraMatrix;
}

void zlxEffectGroup::Optimise(zlSceneOptimiserInfo& info)
{
    const bool merge = info.HasOption(c_optionMergeEffectVolumes) ||
                       (info.HasOption(c_optionMergeEffectVolumesIfUnbounded) && !GetBoundingVolume().IsSphere());
    // A group without effects keeps its volume instead of having it replaced by an empty one.
    if (merge && m_firstEffect != nullptr)
    {
        zlBoundingVolume volume;
        for (const zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
        {
            volume.Merge(effect->GetBoundingVolume());
        }
        SetBoundingVolume(volume);
    }
    zlSceneNode::Optimise(info);
}

void zlxEffectGroup::TransformCoordinates(const mlTransform& transform)
{
    // Effects are not child nodes, so the base class call below does not reach them.
    for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->m_next)
    {
        effect->TransformCoordinates(transform);
    }
    zlSceneNode::TransformCoordinates(transform);
}
