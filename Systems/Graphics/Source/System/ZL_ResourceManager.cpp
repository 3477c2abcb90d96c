/*
 * Keeps a table of current and previous figures for each resource type and counter, with names for
 * both. Users get a pointer to an entry and update it directly, while BeginSamplingPeriod starts a
 * new period for one counter.
 */
#include "ZL_ResourceManager.h"

namespace
{
constexpr const char* c_unknownName = "<unknown>";

constinit zlResourceStatus s_status[zlResourceType_Count][zlResourceCounter_Count] = {};
// Null until Startup fills them in; until then the name lookups answer with c_unknownName.
constinit const char* s_typeNames[zlResourceType_Count] = {};
constinit const char* s_counterNames[zlResourceCounter_Count] = {};

// Indexed by zlResourceType, so the order must match the enumeration.
constexpr const char* c_typeNames[zlResourceType_Count] = {
    "Vertex",
    "VertexGeneric",
    "MeshElement",
    "StateBlock",
    "SurfaceProperties",
    "GeometrySet",
    "VertexSet",
    "FaceSet",
    "Texture",
    "Shader",
    "SceneDisplay",
    "SceneNodePrototype",
    "SceneNodeName",
    "SceneNodeTransform",
    "SceneNodeBoundingVolume",
    "RenderSurface",
    "TextureGroup",
    "SceneNode",
    "Camera",
    "Light",
    "MeshSurface",
    "Scene",
    "SceneNodeInstance",
    "StaticSceneNodeGroup",
    "TextureGroupSwitcher",
    "SceneNodeUpdateBehaviour",
    "SceneNodeCullBehaviour",
    "SceneNodeRenderBehaviour",
    "SceneStreamConnection",
};

constexpr const char* c_counterNames[zlResourceCounter_Count] = {
    "Memory", c_unknownName, "Instance", "Update", "Cull", "Render", "Serialise",
};

bool IsType(zlResourceType type)
{
    return type >= 0 && type < zlResourceType_Count;
}

bool IsCounter(zlResourceCounter counter)
{
    return counter >= 0 && counter < zlResourceCounter_Count;
}
}  // namespace

void zlResourceManager::Startup()
{
    for (int type = 0; type < zlResourceType_Count; ++type)
    {
        s_typeNames[type] = c_typeNames[type];
        for (zlResourceStatus& status : s_status[type])
        {
            status = {};
        }
    }
    for (int counter = 0; counter < zlResourceCounter_Count; ++counter)
    {
        s_counterNames[counter] = c_counterNames[counter];
    }
}

// The table is static and isn't cleared here, so the figures can still be read until the next
// Startup.
void zlResourceManager::Shutdown() {}

void zlResourceManager::BeginSamplingPeriod(zlResourceCounter counter)
{
    if (!IsCounter(counter))
    {
        return;
    }
    for (auto& typeStatus : s_status)
    {
        zlResourceStatus& status = typeStatus[counter];
        // The old figure has to be saved before the reset: a current value of 12 becomes the
        // previous one, and counting starts again from 0.
        status.previous = status.current;
        status.current = 0;
    }
}

// Gives null for an out-of-range type or counter. A valid pointer refers to static storage and
// outlives restarts, though Startup zeroes what it points to.
zlResourceStatus* zlResourceManager::GetResourceStatus(zlResourceType type, zlResourceCounter counter)
{
    return IsType(type) && IsCounter(counter) ? &s_status[type][counter] : nullptr;
}

void zlResourceManager::TraceDetails(zlResourceCounter) {}

const char* zlResourceManager::GetTypeName(zlResourceType type)
{
    return IsType(type) && s_typeNames[type] ? s_typeNames[type] : c_unknownName;
}

const char* zlResourceManager::GetCounterName(zlResourceCounter counter)
{
    return IsCounter(counter) && s_counterNames[counter] ? s_counterNames[counter] : c_unknownName;
}
