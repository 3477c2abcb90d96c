/*
 * Keeps the list of live scenes and the current scene, and loads node trees from files. Scenes add
 * and remove themselves through RegisterScene and UnregisterScene, so the list holds plain
 * pointers and owns nothing until Shutdown deletes what is left. Loading drives a stream
 * connection to its end in one blocking call.
 */
#include "ZL_SceneManager.h"

#include <algorithm>
#include <vector>

#include "NUX_FatalError.h"
#include "NUX_MemoryManager.h"
#include "QL_FileStreams.h"
#include "ZL_ResourceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneStreamConnection.h"
#include "ZL_SceneUtil.h"

zlHeapObject* g_boundingSphereHoops = nullptr;

namespace
{
constinit zlScene* g_currentScene = nullptr;

std::vector<zlScene*>& Scenes()
{
    static std::vector<zlScene*> scenes;
    return scenes;
}

std::vector<zlSceneNode*>& TrackedNodes()
{
    static std::vector<zlSceneNode*> nodes;
    return nodes;
}
}  // namespace

const char* zlInternal_GetZelvaneExtensionForFileFormat(zlSceneFileFormat format)
{
    switch (format)
    {
    case zlSceneFileFormat_Binary:
        return ".zbin";
    case zlSceneFileFormat_Text:
        return ".ztxt";
    case zlSceneFileFormat_Norvak:
        break;
    }
    return "";
}

// The caller owns the stream returned. The result is null when open is false or the format has no
// stream class here.
qlStream* zlInternal_CreateZelvaneFileStream(const char* name, zlSceneFileFormat format, bool open)
{
    if (!open)
    {
        return nullptr;
    }
    const nuxString fileName = nuxString(name) + zlInternal_GetZelvaneExtensionForFileFormat(format);
    switch (format)
    {
    case zlSceneFileFormat_Binary:
        return new qlBinaryFileInputStream(fileName);
    case zlSceneFileFormat_Text:
        return new qlTextFileInputStream(fileName);
    case zlSceneFileFormat_Norvak:
        break;
    }
    return nullptr;
}

void zlSceneManager::Shutdown()
{
    delete g_boundingSphereHoops;
    g_boundingSphereHoops = nullptr;
    std::vector<zlScene*>& scenes = Scenes();
    // Reads the front afresh each time, because each delete erases from this same vector and would
    // invalidate an iterator.
    while (!scenes.empty())
    {
        delete scenes.front();  // Each scene takes itself off the list.
    }
    scenes.clear();
}

// The caller owns the node returned, and gets null when the connection ends in any state but
// finished.
zlSceneNode* zlSceneManager::LoadSceneNode(const char* name, zlSceneFileFormat format)
{
    if (format == zlSceneFileFormat_Norvak)
    {
        nuxInternal::FatalErrorStream::s_instance
            << "zlSceneManager::LoadSceneNode() -- zlSceneFileFormat_Norvak not supported";
    }
    zlSceneStreamConnection connection(name, format);
    // Update advances the read step by step; looping here turns it into a load that returns only
    // when reading has stopped.
    while (connection.GetStatus() == zlSceneStreamConnection::Status_Reading)
    {
        connection.Update();
    }
    if (connection.GetStatus() != zlSceneStreamConnection::Status_Finished)
    {
        delete connection.GetSceneNode();  // A damaged file: nothing of it is kept.
        return nullptr;
    }
    return connection.GetSceneNode();
}

void zlSceneManager::RegisterScene(zlScene* scene)
{
    Scenes().push_back(scene);
}

// Removes each occurrence of the scene and does nothing if it is not listed. The order of the
// others is kept, but their indices for GetScene move down.
void zlSceneManager::UnregisterScene(zlScene* scene)
{
    std::vector<zlScene*>& scenes = Scenes();
    scenes.erase(std::remove(scenes.begin(), scenes.end(), scene), scenes.end());
}

int zlSceneManager::GetSceneCount()
{
    return static_cast<int>(Scenes().size());
}

// An index below 0 or past the end gives null. The sign is tested first, since a negative value
// cast to size_t would be huge.
zlScene* zlSceneManager::GetScene(int index)
{
    const std::vector<zlScene*>& scenes = Scenes();
    return index >= 0 && static_cast<size_t>(index) < scenes.size() ? scenes[static_cast<size_t>(index)] : nullptr;
}

zlScene* zlGetScene()
{
    return g_currentScene;
}

// Render sets this for the time it draws and resets it to the outer scene or null, so zlGetScene
// is meaningful only during a render.
void zlInternal_SetCurrentScene(zlScene* scene)
{
    g_currentScene = scene;
}

void zlInternal_TraceNodeLeaks()
{
    std::vector<zlSceneNode*>& nodes = TrackedNodes();
    if (nodes.empty())
    {
        return;
    }
    (void)zlResourceManager::GetResourceStatus(zlResourceType_SceneNode, zlResourceCounter_Instance);
    for (zlSceneNode* node : nodes)
    {
        zlSceneUtil::TraceSceneNode(node);
        nuxMemoryManager::TraceDetailsForBlock(node);
    }
    // Emptied after the report, so a second call does not list the same nodes again.
    nodes.clear();
}
