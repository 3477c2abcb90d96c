/*
 * Keeps the list of effects to update, the display lists they are drawn through, and a record of
 * camera motion for each display. Update walks the update list under a lock flag. While the flag
 * is set, additions and removals wait in two pending lists that are merged after the walk, so an
 * effect's own Update may add, remove or delete effects. Startup puts the shared static state in
 * its first condition, and Shutdown gives back the storage of the three lists.
 */
#include "ZLX_EffectManager.h"

#include "ZLX_EffectBase.h"
#include "ZLX_EffectDisplayList.h"
#include "ZLX_EffectGroup.h"
#include "ZL_Camera.h"
#include "ZL_SceneDisplay.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr size_t c_updateListReserve = 256;
constexpr size_t c_pendingListReserve = 32;

using EffectList = std::vector<zlxEffectBase*>;

// Built on first use and never destroyed: effects may be made before main and deleted after it, and each one
// leaves the lists as it goes.
EffectList& UpdateList()
{
    static EffectList& s_effectGroupUpdateList = *new EffectList;
    return s_effectGroupUpdateList;
}

EffectList& PendingAdditions()
{
    static EffectList& s_effectGroupsPendingAdditionToUpdateList = *new EffectList;
    return s_effectGroupsPendingAdditionToUpdateList;
}

EffectList& PendingRemovals()
{
    static EffectList& s_effectGroupsPendingRemovalFromUpdateList = *new EffectList;
    return s_effectGroupsPendingRemovalFromUpdateList;
}

bool Contains(const EffectList& list, const zlxEffectBase* effect)
{
    return std::find(list.begin(), list.end(), effect) != list.end();
}

// A linear search keeps duplicates out, so that no effect is updated twice in one walk.
void AppendUnlessPresent(EffectList& list, zlxEffectBase* effect)
{
    if (!Contains(list, effect))
    {
        list.push_back(effect);
    }
}

// Keeps the order of the remaining entries. With a null `effect` it drops the entries cleared
// during a walk.
void Remove(EffectList& list, const zlxEffectBase* effect)
{
    list.erase(std::remove(list.begin(), list.end(), effect), list.end());
}

void EmptyAndReserve(EffectList& list, size_t capacity)
{
    list.clear();
    list.reserve(capacity);
}

void FreeStorage(EffectList& list)
{
    // Clearing would keep the capacity; the swap hands the storage to a temporary that frees it.
    // The list itself stays usable for effects deleted later.
    EffectList().swap(list);
}

// The identity stands in when the display has no camera or the camera has no transform. `display`
// itself must be valid.
const mlMatrix3x4& CameraMatrix(const zlSceneDisplay& display)
{
    const zlCamera* camera = display.GetCamera();
    const mlTransform* transform = camera != nullptr ? camera->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetMatrix() : mlMatrix3x4Identity;
}
}  // namespace

constinit zlxEffectManager::DisplayInstance zlxEffectManager::s_displayInstanceArray[c_displayInstanceCount] = {};

void zlxEffectManager::Startup()
{
    s_displayInstanceCount = 0;
    s_allowUpdateViaSceneTree = true;
    s_lockEffectGroupUpdateList = false;
    EmptyAndReserve(UpdateList(), c_updateListReserve);
    EmptyAndReserve(PendingAdditions(), c_pendingListReserve);
    EmptyAndReserve(PendingRemovals(), c_pendingListReserve);
    // An index of -1 means that the blend mode has no default list; GetDisplayList answers null
    // for it.
    std::fill(std::begin(s_defaultDisplayLists), std::end(s_defaultDisplayLists), -1);
    std::fill(std::begin(s_displayLists), std::end(s_displayLists), nullptr);
    s_displayListMode = DisplayListMode_Direct;
}

void zlxEffectManager::Shutdown()
{
    FreeStorage(UpdateList());
    FreeStorage(PendingAdditions());
    FreeStorage(PendingRemovals());
}

void zlxEffectManager::Update(float timeStep)
{
    zlxEffectBase::s_timeStep = timeStep;
    EffectList& list = UpdateList();
    // Nothing can be pending here: the pending lists fill only while the flag is set, and each
    // walk empties them.
    if (list.empty())
    {
        return;
    }

    // From here until the flag is cleared, adding, removing and deleting no longer change the
    // length of the list being walked.
    s_lockEffectGroupUpdateList = true;
    // Effects made meanwhile wait among the pending additions, so the list keeps its length; a deleted effect's
    // entry is cleared, and the walk passes over it.
    for (size_t index = 0; index < list.size(); ++index)
    {
        zlxEffectBase* effect = list[index];
        if (effect == nullptr)
        {
            continue;
        }
        // The root level flag is shared by all effects, so it is set afresh before each Update. A
        // world-space effect takes it from its group, or counts as root level without one.
        if (effect->RenderInWorldSpace())
        {
            const zlxEffectGroup* group = effect->GetGroup();
            zlxEffectBase::s_isRootLevel = group == nullptr || group->IsRootLevel();
        }
        else
        {
            zlxEffectBase::s_isRootLevel = true;
        }
        effect->Update();
    }
    Remove(list, nullptr);

    // An effect waits in at most one of the pending lists, as joining one takes it out of the
    // other. One that was removed and then added again during the walk is found present here and
    // keeps its place.
    for (zlxEffectBase* effect : PendingAdditions())
    {
        AppendUnlessPresent(list, effect);
    }
    PendingAdditions().clear();
    for (const zlxEffectBase* effect : PendingRemovals())
    {
        Remove(list, effect);
    }
    PendingRemovals().clear();
    s_lockEffectGroupUpdateList = false;
}

// Draws in index order and empties each list after drawing it, so that its entries are not drawn
// again next time.
void zlxEffectManager::RenderDisplayLists()
{
    for (zlxEffectDisplayList* list : s_displayLists)
    {
        if (list != nullptr)
        {
            list->Render();
            list->Clear();
        }
    }
}

void zlxEffectManager::SetDefaultDisplayList(zlPixelBlendMode mode, int index)
{
    if (mode >= 0 && mode < c_pixelBlendModeCount)
    {
        s_defaultDisplayLists[mode] = index;
    }
}

int zlxEffectManager::GetDefaultDisplayList(int pixelBlend)
{
    return pixelBlend >= 0 && pixelBlend < c_pixelBlendModeCount ? s_defaultDisplayLists[pixelBlend] : -1;
}

void zlxEffectManager::SetDisplayList(int index, zlxEffectDisplayList* list)
{
    if (index >= 0 && index < c_displayListCount)
    {
        s_displayLists[index] = list;
    }
}

zlxEffectDisplayList* zlxEffectManager::GetDisplayList(int index)
{
    return index >= 0 && index < c_displayListCount ? s_displayLists[index] : nullptr;
}

// The effect's own index wins when it is not negative. With an own index of -1 and a default of 5
// for its blend mode the answer is 5; it is -1 when neither is set.
int zlxEffectManager::GetEffectDisplayListIndex(const zlxEffectBase& effect)
{
    const int own = effect.GetDisplayListIndex();
    return own >= 0 ? own : GetDefaultDisplayList(effect.GetPixelBlend());
}

void zlxEffectManager::AddToUpdateList(zlxEffectBase* effect)
{
    if (!s_lockEffectGroupUpdateList)
    {
        AppendUnlessPresent(UpdateList(), effect);
        return;
    }
    // Cancels a removal asked for earlier in the same walk, so that the latest request counts.
    Remove(PendingRemovals(), effect);
    AppendUnlessPresent(PendingAdditions(), effect);
}

// During a walk the entry stays in the list until the merge, so an effect whose turn has not come
// is still updated once more.
void zlxEffectManager::RemoveFromUpdateList(zlxEffectBase* effect)
{
    if (!s_lockEffectGroupUpdateList)
    {
        Remove(UpdateList(), effect);
        return;
    }
    AppendUnlessPresent(PendingRemovals(), effect);
    Remove(PendingAdditions(), effect);
}

bool zlxEffectManager::IsInUpdateList(zlxEffectBase* effect)
{
    if (!s_lockEffectGroupUpdateList)
    {
        return Contains(UpdateList(), effect);
    }
    // Answers as the list will stand after the merge: an effect removed during the walk already
    // counts as gone, and one added already counts as present.
    return (Contains(UpdateList(), effect) && !Contains(PendingRemovals(), effect)) ||
           Contains(PendingAdditions(), effect);
}

// To be called for every effect that is deleted, since the lists hold plain pointers. During a
// walk the entry is set to null instead of erased, because erasing would shift later effects and
// make the walk skip one. Leaving the pending lists keeps the merge from bringing the dead pointer
// back.
void zlxEffectManager::ForgetDeletedEffect(zlxEffectBase* effect)
{
    if (!s_lockEffectGroupUpdateList)
    {
        Remove(UpdateList(), effect);
        return;
    }
    std::replace(UpdateList().begin(), UpdateList().end(), effect, static_cast<zlxEffectBase*>(nullptr));
    Remove(PendingAdditions(), effect);
    Remove(PendingRemovals(), effect);
}

// Measures camera motion once per frame of a display; further calls in the same frame return the
// same values. The reference points into the shared array, whose slots may pass to another
// display.
zlxEffectManager::DisplayInstance& zlxEffectManager::GetCurrentDisplayInstance(const zlSceneDisplay* display)
{
    DisplayInstance* instance = nullptr;
    for (int index = 0; index < s_displayInstanceCount; ++index)
    {
        if (s_displayInstanceArray[index].display == display)
        {
            instance = &s_displayInstanceArray[index];
            break;
        }
    }
    if (instance == nullptr)
    {
        if (s_displayInstanceCount >= c_displayInstanceCount)
        {
            s_displayInstanceCount = 0;  // a fifth display forgets the others, which come back as they are drawn
        }
        instance = &s_displayInstanceArray[s_displayInstanceCount++];
        instance->display = display;
        // With the current frame recorded, motion is first measured when the frame number changes.
        instance->frame = display->GetCurrentFrame();
        instance->cameraMatrix = CameraMatrix(*display);
    }

    if (instance->frame != display->GetCurrentFrame())
    {
        const mlMatrix3x4& current = CameraMatrix(*display);
        // A reference to the stored matrix, not a copy, so that matrix may be overwritten only
        // after both deltas are worked out.
        const mlMatrix3x4& previous = instance->cameraMatrix;
        instance->frame = display->GetCurrentFrame();
        instance->cameraDeltaLinear = current.GetTranslation() - previous.GetTranslation();
        // Each product of a current axis with a previous one gives the sine of the turn about the
        // third axis. A turn of 0.1 radians about the first axis gives about (0.0998, 0, 0), close
        // to the angle itself while turns are small.
        const mlVector3D angular(current.row[1] * previous.row[2], current.row[2] * previous.row[0],
                                 current.row[0] * previous.row[1]);
        instance->cameraDeltaAngular = current.TransformVector(angular);
        instance->cameraMatrix = current;
    }
    return *instance;
}
