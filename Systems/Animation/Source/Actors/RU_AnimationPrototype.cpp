/*
 * Keeps a subtree registered with ruAnimationManager from construction to destruction, so that
 * actors can find it by name and copy it. Its transforms are left out of collapsing and baking,
 * and the caller's options are restored afterwards.
 */
#include "RU_AnimationPrototype.h"

#include "RU_AnimationActor.h"
#include "RU_AnimationManager.h"
#include "ZL_SceneOptimiser.h"

namespace
{
const zlSceneNodeClassRegistration s_registration("ruAnimationPrototype", typeid(ruAnimationPrototype),
                                                  ruAnimationPrototypeMaker::CreateInstance);

constexpr const char* c_copySuffix = "_copy";
constexpr uint32_t c_movesTransform =
    zlSceneOptimiser::CollapseTransform | zlSceneOptimiser::BakeRotation | zlSceneOptimiser::BakeScale;
}  // namespace

ruAnimationPrototype::ruAnimationPrototype()
{
    ClearAttribute(zlSceneNodeAttribute_Displayable);
    SetAttribute(zlSceneNodeAttribute_KeepName);
    ruAnimationManager::AddPrototype(this);
}

ruAnimationPrototype::~ruAnimationPrototype()
{
    ruAnimationManager::RemovePrototype(this);
    // Actors are told here, before the base class's destructor runs, so the prototype is still a
    // whole node while they let go of it.
    for (int index = 0; index < ruAnimationManager::GetActorCount(); ++index)
    {
        ruAnimationManager::GetActor(index)->ForgetPrototype(this);
    }
}

void ruAnimationPrototype::Optimise(zlSceneOptimiserInfo& info)
{
    zlSceneOptimiserInfo passed = info;
    passed.SetOptions(passed.GetOptions() & ~c_movesTransform);
    zlSceneNode::Optimise(passed);
    passed.SetOptions(info.GetOptions());
    info = passed;
}

void ruAnimationPrototype::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    if ((GetDefaultCloneOptions() & c_cloneCopiesPrototypes) != 0)
    {
        // KeepName is off only during the renaming and returns if the target had it. The suffix
        // must match the one ruAnimationActor::CloneData adds.
        const bool keepName = target.HasAttribute(zlSceneNodeAttribute_KeepName);
        target.ClearAttribute(zlSceneNodeAttribute_KeepName);
        target.SetName((nuxString(target.GetName()) + c_copySuffix).c_str());
        if (keepName)
        {
            target.SetAttribute(zlSceneNodeAttribute_KeepName);
        }
    }
}
