/*
 * Starts and stops the graphics library as a whole and reports its version and configuration.
 * StartupInternal brings up the managers and registers the node classes, and Shutdown takes them
 * down together with any render device. Connecting a device creates the prototype archive and
 * starts the scene manager; disconnecting undoes both. A static initialiser installs the fatal
 * error screen before any of this.
 */
#include "ZL_System.h"

#include "NUX_FatalError.h"
#include "ZL_Camera.h"
#include "ZL_InformationNode.h"
#include "ZL_Light.h"
#include "ZL_LightSoftImage.h"
#include "ZL_MeshElementBehaviour.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_MeshSurface.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_NameRegistry.h"
#include "ZL_PerformanceManager.h"
#include "ZL_PrototypeArchive.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_RenderDeviceUtility.h"
#include "ZL_ResourceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneManager.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeInstance.h"

namespace zlSystemInternal
{
constinit bool s_isRunning = false;
// Exists only while a render device is connected.
constinit zlPrototypeArchive* s_prototypeArchive = nullptr;
constinit zlSystemStartupShutdownChecker s_startupShutdownChecker;
// May stay null; to have an effect it must be set before StartupInternal runs.
constinit ExtensionClassRegistrar g_registerExtensionClasses = nullptr;
}  // namespace zlSystemInternal

using namespace zlSystemInternal;

namespace
{
constexpr uint32_t c_debugBit = 0x1;
constexpr uint32_t c_profileBit = 0x2;
constexpr uint32_t c_leanAndMeanBit = 0x4;
constexpr uint32_t c_retailBit = 0x10;

// Ties a class name to both its C++ type and its maker, which is how zlSceneNode::Clone gets from
// a node's dynamic type to a new instance of the same class.
template <typename Node>
void RegisterLibraryClass(const char* name)
{
    zlSceneNodeFactory::RegisterClass(name, typeid(Node), &zlSceneNodeMakerTemplate<Node>::CreateInstance);
}

/// The library's node classes in the order they are registered. The vertex blend is registered again here,
/// after its static registration. The graphics extensions' four nodes come last.
void RegisterLibraryClasses()
{
    // Clone falls back on this very name for classes the factory doesn't know, so the two strings
    // must agree.
    RegisterLibraryClass<zlSceneNode>("SceneNode");
    RegisterLibraryClass<zlMeshSurface>("Mesh");
    RegisterLibraryClass<zlLight>("Light");
    RegisterLibraryClass<zlCamera>("Camera");
    RegisterLibraryClass<zlScene>("Scene");
    RegisterLibraryClass<zlSceneNodeInstance>("Instance");
    RegisterLibraryClass<zlMeshEnvelope>("MeshEnvelope");
    RegisterLibraryClass<zlInformationNode>("InformationNode");
    RegisterLibraryClass<zlMeshVertexBlend>("MeshVertexBlend");
    RegisterLibraryClass<zlMeshVertexTween>("MeshVertexTween");
    RegisterLibraryClass<zlLightSoftImage>("LightSoftImage");
    if (g_registerExtensionClasses != nullptr)
    {
        g_registerExtensionClasses();
    }
}

/// Every fatal error report is also shown on screen; the graphics profiler exists from program load.
const bool s_isFatalErrorScreenInstalled = [] {
    nuxDisplayFatalErrorSetCallback(&zlInternal_RenderFatalErrorScreen);
    zlPerformanceManager::GetProfiler();
    return true;
}();
}  // namespace

// Both values must match exactly; a difference in a single configuration bit is reported as a
// fatal error, showing the client's values beside the library's.
void zlSystem::CheckVersion(unsigned version, unsigned configuration)
{
    if (version == c_version && configuration == c_configuration)
    {
        return;
    }
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
        "%s\n   client:  version=%08x configuration=%08x\n   library: version=%08x configuration=%08x\n",
        "zlSystem::CheckBuildVersion() -- version/configuration mismatch", version, configuration, c_version,
        c_configuration);
}

bool zlSystem::StartupInternal()
{
    // The factory has to be started before the classes are registered with it, and the running
    // flag is set last.
    zlResourceManager::Startup();
    zlSceneNodeFactory::Startup();
    zlNameRegistry::Startup();
    RegisterLibraryClasses();
    zlPerformanceManager::Startup();
    zlMeshElementBehaviour::s_defaultBehaviour = nullptr;
    s_isRunning = true;
    return true;
}

void zlSystem::Shutdown()
{
    zlPerformanceManager::Shutdown();
    zlNameRegistry::Shutdown();
    zlSceneNodeFactory::Shutdown();
    // There may be no device left by now, in which case this step is skipped. The resource manager
    // is shut down after the device has been deleted.
    if (zlRenderDeviceBase* device = zlGetRenderDevice())
    {
        zlRenderDeviceManager::DeleteDevice(device);
    }
    zlResourceManager::Shutdown();
    s_isRunning = false;
}

bool zlSystem::IsRunning()
{
    return s_isRunning;
}

void zlSystem::ConnectRenderDevice(zlRenderDeviceBase*)
{
    s_prototypeArchive = new zlPrototypeArchive;
    zlSceneManager::Startup();
}

void zlSystem::DisconnectRenderDevice(zlRenderDeviceBase*)
{
    // Takes things down in the reverse order of ConnectRenderDevice. The leak trace comes last,
    // once the scene manager and the archive are gone.
    zlSceneManager::Shutdown();
    delete s_prototypeArchive;
    s_prototypeArchive = nullptr;
    zlInternal_TraceNodeLeaks();
}

// Unpacks 4, 4, 8 and 16 bits from the top down and prints them in decimal: 0x12030010 gives
// "1.02.03.0016".
nuxString zlSystem::FormatVersion(uint32_t version)
{
    constexpr int majorShift = 28;
    constexpr int minorShift = 24;
    constexpr int revisionShift = 16;
    constexpr uint32_t nibble = 0xF;
    constexpr uint32_t byte = 0xFF;
    constexpr uint32_t halfWord = 0xFFFF;
    return nuxFormatString("%d.%02d.%02d.%04d", static_cast<int>((version >> majorShift) & nibble),
                           static_cast<int>((version >> minorShift) & nibble),
                           static_cast<int>((version >> revisionShift) & byte), static_cast<int>(version & halfWord));
}

// A flag that isn't set leaves an empty string but keeps its space, so 0x11 gives "debug" and
// "retail" with three spaces between them, and 0 gives "release" followed by three spaces.
nuxString zlSystem::FormatConfiguration(uint32_t configuration)
{
    return nuxFormatString("%s %s %s %s", (configuration & c_debugBit) ? "debug" : "release",
                           (configuration & c_profileBit) ? "profile" : "",
                           (configuration & c_leanAndMeanBit) ? "lean-and-mean" : "",
                           (configuration & c_retailBit) ? "retail" : "");
}
