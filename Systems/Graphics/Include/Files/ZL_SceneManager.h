#pragma once

#include <cstdint>

#include "ZL_SceneFileFormat.h"

class zlHeapObject;
class zlScene;
class zlSceneNode;

/// Loads scene files and keeps the list of live scenes, which its Shutdown deletes.
class zlSceneManager
{
public:
    static void Startup() {}
    /// Deletes the bounding-sphere display object and every live scene.
    static void Shutdown();

    /// Reads `name` with the format's extension in one go. Null when the file cannot be opened or is damaged
    /// (the partial tree is deleted then), or when its top record's class is not registered.
    static zlSceneNode* LoadSceneNode(const char* name, zlSceneFileFormat format);

    static void RegisterScene(zlScene* scene);
    /// Removes every entry of `scene`.
    static void UnregisterScene(zlScene* scene);
    static int GetSceneCount();
    static zlScene* GetScene(int index);

    /// The optimisations applied to each node as it is read (none at start); see zlSceneOptimiser.
    static uint32_t GetDefaultOptimisations() { return s_defaultOptimiserOptions; }
    static void SetDefaultOptimisations(unsigned int options) { s_defaultOptimiserOptions = options; }

private:
    static inline constinit uint32_t s_defaultOptimiserOptions = 0;
};

/// The scene that the display in progress renders.
zlScene* zlGetScene();
void zlInternal_SetCurrentScene(zlScene* scene);

/// Traces the nodes tracked for the leak report and empties the list; the library tracks none.
void zlInternal_TraceNodeLeaks();

/// The global bounding-sphere display object, deleted by the scene manager's Shutdown when set.
extern zlHeapObject* g_boundingSphereHoops;
