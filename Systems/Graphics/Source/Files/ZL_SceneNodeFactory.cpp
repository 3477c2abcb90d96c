/*
 * Maps class names to creator functions and C++ types back to class names, for reading and writing
 * scene nodes. Static registration objects run before main, when the maps do not exist yet, so
 * they put their entries in a queue. Startup creates the maps and copies the queue into them, and
 * Shutdown deletes the maps but leaves the queue, so a later Startup can fill them again.
 */
#include "ZL_SceneNodeFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Keeps only the pointers, so the name must live as long as the queue, as a string literal does.
struct QueuedRegistration
{
    const char* name;
    const std::type_info* type;
    zlSceneNodeFactory::Creator creator;
};

struct Queue
{
    std::vector<QueuedRegistration> entries;
    int liveRegistrations = 0;
};

// Looked up by plain character strings, so that reading a node record allocates no key.
struct Maps
{
    std::map<nuxString, zlSceneNodeFactory::Creator, std::less<>> creators;
    std::map<nuxString, nuxString, std::less<>> typeNames;  // keyed by the type's name string
};

constexpr size_t c_queueReserve = 32;

// Registration objects run before main and the factory's maps live between Startup and Shutdown,
// so both are plain pointers that start out null.
constinit Queue* g_queue = nullptr;
constinit Maps* g_maps = nullptr;

// Needs g_maps to exist. A repeated name replaces the earlier creator, and a type entered under
// two names is written under the later one.
void Enter(const char* name, const std::type_info& type, zlSceneNodeFactory::Creator creator)
{
    g_maps->creators[nuxString(name)] = creator;
    g_maps->typeNames[nuxString(type.name())] = nuxString(name);
}
}  // namespace

zlSceneNodeClassRegistration::zlSceneNodeClassRegistration(const char* name, const std::type_info& type,
                                                           zlSceneNodeFactory::Creator creator)
{
    // Created on demand, because the order in which static objects of different source files are
    // constructed is not fixed.
    if (g_queue == nullptr)
    {
        g_queue = new Queue;
        g_queue->entries.reserve(c_queueReserve);
    }
    g_queue->entries.push_back({name, &type, creator});
    ++g_queue->liveRegistrations;
}

zlSceneNodeClassRegistration::~zlSceneNodeClassRegistration()
{
    // The last registration object to go deletes the queue, whatever order they are destroyed in.
    if (g_queue != nullptr && --g_queue->liveRegistrations == 0)
    {
        delete g_queue;
        g_queue = nullptr;
    }
}

void zlSceneNodeFactory::Startup()
{
    // A second call keeps the maps and enters the same entries over themselves.
    if (g_maps == nullptr)
    {
        g_maps = new Maps;
    }
    if (g_queue != nullptr)
    {
        for (const QueuedRegistration& entry : g_queue->entries)
        {
            Enter(entry.name, *entry.type, entry.creator);
        }
    }
}

void zlSceneNodeFactory::Shutdown()
{
    delete g_maps;
    g_maps = nullptr;
}

// Enters the maps directly and bypasses the queue, so it has no effect before Startup, and what it
// adds is lost at Shutdown.
void zlSceneNodeFactory::RegisterClass(const char* name, const std::type_info& type, Creator creator)
{
    if (g_maps != nullptr)
    {
        Enter(name, type, creator);
    }
}

// Returns a new node that the caller takes over, or null for an unknown name or before Startup.
zlSceneNode* zlSceneNodeFactory::CreateInstance(const char* name)
{
    if (g_maps == nullptr)
    {
        return nullptr;
    }
    const auto found = g_maps->creators.find(name);
    if (found == g_maps->creators.end() || found->second == nullptr)
    {
        return nullptr;
    }
    return found->second();
}

// Matches the exact type only: a class derived from a registered one but not registered itself
// gives an empty string, which the node writer tests for.
nuxString zlSceneNodeFactory::FindTypeClassName(const std::type_info& type)
{
    if (g_maps != nullptr)
    {
        const auto found = g_maps->typeNames.find(type.name());
        if (found != g_maps->typeNames.end())
        {
            return found->second;
        }
    }
    return nuxEmptyString;
}
