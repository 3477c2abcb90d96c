#pragma once

#include "ML_Matrix4x4.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_SceneDisplay.h"

#include <memory>
#include <vector>

class zlSceneEnvironment;
class zlSceneFog;

/// The projection a display culled with, as it gave it to the globals.
struct zlSceneDisplayProjection
{
    float tanHalfFieldOfView = 0.0f;
    float fieldOfView = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float aspect = 0.0f;

    /// Makes these the current projection parameters.
    void Publish() const;
};

struct zlSceneDisplay::InternalData
{
    static inline constinit int s_instanceCount = 0;
    static inline constinit zlDisplayListPerNode* s_displayList = nullptr;
    static inline constinit bool s_isAnyInstanceRendering = false;
    /// How many displays are inside Render; a nested display culls into spare lists of its own level.
    static inline constinit int s_renderDepth = 0;

    /// The spare lists that stand in for the shared default list at each nesting level, kept for reuse.
    static std::vector<std::unique_ptr<zlDisplayListPerNode>>& SpareLists()
    {
        static std::vector<std::unique_ptr<zlDisplayListPerNode>> lists;
        return lists;
    }
};

struct zlSceneDisplay::Data
{
    zlViewport* viewport = nullptr;
    zlCamera* camera = nullptr;
    zlScene* scene = nullptr;
    uint32_t viewportWord = 0;
    zlColor backgroundColor = zlColorTransparent;
    zlColor borderColor = zlColorBlack;
    int borderWidth = 0;
    float axisScales[3] = {1.0f, 1.0f, 1.0f};  ///< forward, left, up
    uint32_t attributeMask = 2;
    uint32_t attributeValue = 2;
    bool isRendering = false;
    int frameCount = 0;
    zlSceneNode* traversalRoot = nullptr;
    bool isClearEnabled = true;
    bool clearDepthWithColor = true;
    bool clearDepthAfterRendering = false;
    zlDisplayList* displayLists[c_displayListCount] = {};
    /// The lists this Render fills and draws: the display's own, or spares while nested.
    zlDisplayList* activeLists[c_displayListCount] = {};
    int currentListIndex = -1;
    mlMatrix4x4 projection = mlMatrix4x4Identity;
    mlMatrix4x4 view = mlMatrix4x4Identity;
    zlSceneDisplayProjection savedProjection;
    zlSceneEnvironment* environment = nullptr;
    zlSceneFog* fog = nullptr;
};
