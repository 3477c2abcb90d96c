#include "RU_AnimationManager.h"

#include "NUX_Profiler.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationChannel.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationStream.h"

#include <algorithm>
#include <vector>

namespace
{
constinit const ruAnimationManager::DefaultErrorHandler s_defaultErrorHandler;
constinit const ruAnimationManager::ErrorHandler* s_errorHandler = &s_defaultErrorHandler;

/// Updates between two resets of the actor profiler, less two: the countdown runs down through 0 to -1.
constexpr int c_profilerResetCountdown = 60;

/// Everything the manager keeps. Built on first use and never destroyed, since actors and sets can be
/// destroyed after the program's own statics.
struct Registry
{
    std::vector<ruAnimationActor*> m_actors;
    std::vector<ruAnimationPrototype*> m_prototypes;
    std::vector<ruAnimationSourceSet*> m_sourceSets;
    nuxProfiler actorProfiler{ruAnimationManager::ProfilerTask_Count};
    int m_countdown = c_profilerResetCountdown;
};

Registry& GetRegistry()
{
    static Registry* const s_registry = new Registry;
    return *s_registry;
}

template <typename T>
void Remove(std::vector<T*>& objects, T* object)
{
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end())
    {
        objects.erase(found);
    }
}

template <typename T>
T* FindNamed(const std::vector<T*>& objects, const nuxString& name)
{
    for (T* object : objects)
    {
        if (name == object->GetName())
        {
            return object;
        }
    }
    return nullptr;
}

template <typename T>
T* Next(const std::vector<T*>& objects, T* object)
{
    const auto found = std::find(objects.begin(), objects.end(), object);
    return found != objects.end() && found + 1 != objects.end() ? *(found + 1) : nullptr;
}
}  // namespace

void ruAnimationManager::Startup()
{
    ruAnimationChannel::Startup();
    ruAnimationSource::Startup();
    ruAnimationStream::Startup();
}

void ruAnimationManager::Shutdown()
{
    ruAnimationChannel::Shutdown();
    Registry& registry = GetRegistry();
    registry.m_actors.clear();
    registry.m_prototypes.clear();
    registry.m_sourceSets.clear();
}

void ruAnimationManager::Update(float dt)
{
    Registry& registry = GetRegistry();
    registry.actorProfiler.StartSamplingPeriod();
    registry.actorProfiler.SwitchToTask(ProfilerTask_Actors);
    // By index: an actor's update may register new actors. Each actor's records are scattered over the heap and
    // reached one through another; the actors ahead are asked for them a link at a time, the nearest for the last
    // link, so that an actor finds its records waiting.
    constexpr size_t links = ruAnimationActor::c_prefetchLinks;
    for (size_t index = 0; index < registry.m_actors.size(); ++index)
    {
        for (size_t link = 0; link < links; ++link)
        {
            const size_t ahead = index + links - link;
            if (ahead < registry.m_actors.size())
            {
                registry.m_actors[ahead]->PrefetchAnimation(static_cast<int>(link));
            }
        }
        registry.m_actors[index]->UpdateAnimation(dt);
    }
    registry.actorProfiler.SwitchToTask(ProfilerTask_AfterActors);
    if (registry.m_countdown-- < 0)
    {
        registry.m_countdown = c_profilerResetCountdown;
        registry.actorProfiler.Reset();
    }
}

ruAnimationActor* ruAnimationManager::CreateActor(const nuxString& name)
{
    ruAnimationPrototype* prototype = FindPrototype(name);
    return prototype != nullptr ? new ruAnimationActor(prototype) : nullptr;
}

ruAnimationPrototype* ruAnimationManager::FindPrototype(const nuxString& name)
{
    return FindNamed(GetRegistry().m_prototypes, name);
}

ruAnimationSourceSet* ruAnimationManager::FindSourceSet(const nuxString& name)
{
    return FindNamed(GetRegistry().m_sourceSets, name);
}

ruAnimationPrototype* ruAnimationManager::GetFirstPrototype()
{
    const auto& prototypes = GetRegistry().m_prototypes;
    return prototypes.empty() ? nullptr : prototypes.front();
}

ruAnimationPrototype* ruAnimationManager::GetNextPrototype(ruAnimationPrototype* prototype)
{
    return Next(GetRegistry().m_prototypes, prototype);
}

ruAnimationSourceSet* ruAnimationManager::GetFirstSourceSet()
{
    const auto& sets = GetRegistry().m_sourceSets;
    return sets.empty() ? nullptr : sets.front();
}

ruAnimationSourceSet* ruAnimationManager::GetNextSourceSet(ruAnimationSourceSet* set)
{
    return Next(GetRegistry().m_sourceSets, set);
}

int ruAnimationManager::GetActorCount()
{
    return static_cast<int>(GetRegistry().m_actors.size());
}

ruAnimationActor* ruAnimationManager::GetActor(int index)
{
    return GetRegistry().m_actors[static_cast<size_t>(index)];
}

void ruAnimationManager::AddActor(ruAnimationActor* actor)
{
    GetRegistry().m_actors.push_back(actor);
}

void ruAnimationManager::RemoveActor(ruAnimationActor* actor)
{
    Remove(GetRegistry().m_actors, actor);
}

void ruAnimationManager::AddPrototype(ruAnimationPrototype* prototype)
{
    GetRegistry().m_prototypes.push_back(prototype);
}

void ruAnimationManager::RemovePrototype(ruAnimationPrototype* prototype)
{
    Remove(GetRegistry().m_prototypes, prototype);
}

void ruAnimationManager::AddSourceSet(ruAnimationSourceSet* set)
{
    GetRegistry().m_sourceSets.push_back(set);
}

void ruAnimationManager::RemoveSourceSet(ruAnimationSourceSet* set)
{
    Remove(GetRegistry().m_sourceSets, set);
}

void ruAnimationManager::BuildEmbeddedActors()
{
    // Building copies prototypes, and the copies of embedded actors inside them register as they are made: the
    // loop takes them too. Each actor is built once, since building deletes its data.
    const auto& actors = GetRegistry().m_actors;
    for (size_t index = 0; index < actors.size(); ++index)
    {
        actors[index]->BuildEmbedded();
    }
}

void ruAnimationManager::SetErrorHandler(const ErrorHandler* handler)
{
    s_errorHandler = handler != nullptr ? handler : &s_defaultErrorHandler;
}

const ruAnimationManager::ErrorHandler& ruAnimationManager::GetErrorHandler()
{
    return *s_errorHandler;
}

void ruAnimationManager::FileLoadError(const nuxString& message)
{
    s_errorHandler->HandleFileError(message);
}

nuxProfiler& ruAnimationManager::GetActorProfiler()
{
    return GetRegistry().actorProfiler;
}
