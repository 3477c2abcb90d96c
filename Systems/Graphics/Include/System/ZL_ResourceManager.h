#pragma once

#include <cstdint>

/// The kinds of resource that the resource manager counts; also the tags of zlSharedResource<N>.
enum zlResourceType : int32_t
{
    zlResourceType_Vertex = 0,
    zlResourceType_VertexGeneric = 1,
    zlResourceType_MeshElement = 2,
    zlResourceType_StateBlock = 3,
    zlResourceType_SurfaceProperties = 4,
    zlResourceType_GeometrySet = 5,
    zlResourceType_VertexSet = 6,
    zlResourceType_FaceSet = 7,
    zlResourceType_Texture = 8,
    zlResourceType_Shader = 9,
    zlResourceType_SceneDisplay = 10,
    zlResourceType_SceneNodePrototype = 11,
    zlResourceType_SceneNodeName = 12,
    zlResourceType_SceneNodeTransform = 13,
    zlResourceType_SceneNodeBoundingVolume = 14,
    zlResourceType_RenderSurface = 15,
    zlResourceType_TextureGroup = 16,
    zlResourceType_SceneNode = 17,
    zlResourceType_Camera = 18,
    zlResourceType_Light = 19,
    zlResourceType_MeshSurface = 20,
    zlResourceType_Scene = 21,
    zlResourceType_SceneNodeInstance = 22,
    zlResourceType_StaticSceneNodeGroup = 23,
    zlResourceType_TextureGroupSwitcher = 24,
    zlResourceType_SceneNodeUpdateBehaviour = 25,
    zlResourceType_SceneNodeCullBehaviour = 26,
    zlResourceType_SceneNodeRenderBehaviour = 27,
    zlResourceType_SceneStreamConnection = 28,
    zlResourceType_Count = 29,
};

/// What is counted of each resource kind.
enum zlResourceCounter : int32_t
{
    zlResourceCounter_Memory = 0,
    zlResourceCounter_Unnamed = 1,  ///< has no name; sampled every frame with Cull and Render
    zlResourceCounter_Instance = 2,
    zlResourceCounter_Update = 3,
    zlResourceCounter_Cull = 4,
    zlResourceCounter_Render = 5,
    zlResourceCounter_Serialise = 6,
    zlResourceCounter_Count = 7,
};

/// One count over sampling periods. Nothing in the engine adds to it: the game and counting builds do.
struct zlResourceStatus
{
    uint32_t current = 0;
    uint32_t previous = 0;
    uint32_t reserved = 0;  ///< set only by start-up
};

/// A table of counters per resource kind, sampled per period.
class zlResourceManager
{
public:
    /// Names every kind and counter and zeroes the table.
    static void Startup();
    static void Shutdown();

    /// For every kind: previous = current, current = 0, for the given counter only.
    static void BeginSamplingPeriod(zlResourceCounter counter);
    static zlResourceStatus* GetResourceStatus(zlResourceType type, zlResourceCounter counter);
    static void TraceDetails(zlResourceCounter counter);

    /// "<unknown>" for a kind or counter without a name, or before start-up.
    static const char* GetTypeName(zlResourceType type);
    static const char* GetCounterName(zlResourceCounter counter);
};
