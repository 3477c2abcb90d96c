/*
 * Creates and releases the objects that the render device hands out, and registers the console's
 * factories with the platform back-end. Vertex and geometry sets are reference counted: creation
 * takes one reference for the device and the matching delete call drops it. Shader calls are
 * forwarded to zlShaderManager, while the console text extension and the primitive renderer are
 * kept in m_data and lent out. A static object fills in the back-end's function pointers, through
 * which the rest of the engine reaches the device, the textures and the timing tasks.
 */
#include "ZL_RenderDevice_GameCube.h"

#include "NUX_FatalError.h"
#include "VI.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_GeometrySet.h"
#include "ZL_GeometrySet_GameCube.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_PlatformBackEnd.h"
#include "ZL_RenderDeviceData_GameCube.h"
#include "ZL_RenderDeviceExtension.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"
#include "ZL_ShaderContextSource_GameCube.h"
#include "ZL_ShaderManager.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_VertexSet_GameCube.h"

namespace
{

constexpr int c_bitsPerPixel = 32;
constexpr float c_ntscRefreshRate = 59.94f;
constexpr float c_otherRefreshRate = 50.0f;

// Gives up the reference taken by the create call. A count of 1 falls to 0 and the object is
// deleted; a count of 2 falls to 1 and the object lives on for its other holder. Null is accepted,
// and the caller's pointer must not be used afterwards unless it holds a reference of its own.
template <typename T>
void DropDeviceReference(T* object)
{
    if (object == nullptr)
    {
        return;
    }
    object->SetReferenceCount(object->GetReferenceCount() - 1);
    if (object->GetReferenceCount() <= 0)
    {
        delete object;
    }
}

}  // namespace

zlVertexSet* zlRenderDevice_GameCube::CreateVertexSet(int vertexCount, unsigned format)
{
    auto* set = new zlVertexSet_GameCube(vertexCount, format, this);
    // This reference belongs to the device and is the one DeleteVertexSet drops, so the two
    // methods must be kept in step.
    set->AddReference();
    return set;
}

void zlRenderDevice_GameCube::DeleteVertexSet(zlVertexSet* vertexSet)
{
    DropDeviceReference(vertexSet);
}

// Returns null when the vertex set is not this platform's type, so callers have to check the
// result. Otherwise the new set holds one device reference until DeleteGeometrySet.
zlGeometrySet* zlRenderDevice_GameCube::CreateGeometrySet(zlVertexSet& vertexSet, zlFaceSet& faceSet,
                                                          const zlGeometrySetInfo& info)
{
    auto* set = dynamic_cast<zlVertexSet_GameCube*>(&vertexSet);
    if (set == nullptr)
    {
        return nullptr;
    }
    auto* geometry = new zlGeometrySet_GameCube(*set, faceSet, (info.flags & zlGeometrySetInfo::Flag_KeepFloats) != 0);
    geometry->AddReference();
    return geometry;
}

void zlRenderDevice_GameCube::DeleteGeometrySet(zlGeometrySet* geometrySet)
{
    DropDeviceReference(geometrySet);
}

// Shaders come from the manager, not from an allocation made here, so DeleteShader has nothing to
// free.
zlShader* zlRenderDevice_GameCube::CreateShader(const char* name)
{
    return zlShaderManager::GetShader(name);
}

void zlRenderDevice_GameCube::DeleteShader(zlShader*) {}

// The console text extension is a single object in m_data, and each request for it returns the
// same pointer. Any other id gives null.
zlRenderDeviceExtension* zlRenderDevice_GameCube::CreateExtension(const char* id)
{
    if (zlRenderDeviceExtension::CompareExtensionID(id, zlRenderDeviceExtensionID_ConsoleText))
    {
        return m_data->consoleText;
    }
    return nullptr;
}

void zlRenderDevice_GameCube::DeleteExtension(zlRenderDeviceExtension* extension)
{
    // The console text object is shared and stays with m_data, so releasing it here does nothing;
    // other extensions go to the base class.
    if (extension != nullptr && extension != m_data->consoleText)
    {
        zlRenderDeviceBase::DeleteExtension(extension);
    }
}

// Surfaces that render to a texture are the only kind available. Any other type reports an error
// and yields null; the allocation context is not used.
zlRenderSurface* zlRenderDevice_GameCube::CreateRenderSurface(int width, int height, int depth,
                                                              zlRenderSurfaceType type, zlVideoObjectAllocationContext*)
{
    if (type != zlRenderSurfaceType_Texture)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("Unsupported render surface type %d\n", static_cast<int>(type));
        return nullptr;
    }
    return new zlTextureRenderSurface_Gamecube(width, height, depth);
}

void zlRenderDevice_GameCube::DeleteRenderSurface(zlRenderSurface* surface)
{
    delete surface;
}

zlRenderDevicePrimitive* zlRenderDevice_GameCube::GetPrimitiveRenderer()
{
    return m_data->primitiveRenderer.get();
}

void zlRenderDevice_GameCube::SetShader(int slot, zlShader* shader)
{
    zlShaderManager::SetActiveShader(slot, shader);
}

zlShader* zlRenderDevice_GameCube::GetShader(int slot) const
{
    return zlShaderManager::GetActiveShader(slot);
}

void zlRenderDevice_GameCube::SetShaderBlock(unsigned block)
{
    zlShaderManager::SetShaderBlock(block);
}

unsigned zlRenderDevice_GameCube::GetShaderBlock() const
{
    return zlShaderManager::GetShaderBlock();
}

void zlRenderDevice_GameCube::LoadShaderGroup(zlShaderGroup& group)
{
    zlShaderManager::LoadShaderGroup(group);
    // Marked after the load, so whatever reacts to the flag finds the new group in place.
    g_LoadShaderFlag.MarkChanged();
}

// Ignores the mode index and describes the mode in use. Width comes from the frame buffer but
// height from the embedded frame buffer, the area that is actually rendered.
zlDisplayModeInfo zlRenderDevice_GameCube::GetDisplayModeInfo(int) const
{
    zlDisplayModeInfo info;
    info.width = m_data->renderMode.fbWidth;
    info.height = m_data->renderMode.efbHeight;
    info.bitsPerPixel = c_bitsPerPixel;
    info.pixelAspect = 1.0f;
    info.refreshRate = VIGetTvFormat() == VITvFormat_Ntsc ? c_ntscRefreshRate : c_otherRefreshRate;
    return info;
}

void zlRenderDevice_GameCube::RenderPerformanceBars(int, int, int, int, uint32_t) {}

namespace
{

zlRenderDeviceBase* CreateGameCubeDevice()
{
    return new zlRenderDevice_GameCube;
}

// Always makes a zlTextureNative_GameCube. SetTexture and BeginScreenSpace cast to that type
// without a check, so a factory returning another type would break them.
zlTexture* CreateGameCubeTexture(const nuxString& name, const nuxString& fileName)
{
    return new zlTextureNative_GameCube(name, fileName);
}

void StartTimingTask(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Start(task);
    }
}

void StopTimingTask(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Stop(task);
    }
}

/// The console's back-end is the only one this program has: it is installed before main.
struct BackEndRegistration
{
    // Stores addresses only and creates nothing, so it does not depend on the device or on other
    // static objects having been constructed.
    BackEndRegistration()
    {
        zlPlatformBackEnd::g_createDevice = &CreateGameCubeDevice;
        zlPlatformBackEnd::g_createTexture = &CreateGameCubeTexture;
        zlPlatformBackEnd::g_renderFatalErrorScreen = &zlGCN_RenderFatalErrorScreen;
        zlPlatformBackEnd::g_startTimingTask = &StartTimingTask;
        zlPlatformBackEnd::g_stopTimingTask = &StopTimingTask;
    }
};

// Exists for the side effect of its constructor. Static initialisation order across source files
// is not fixed, so a static object elsewhere must not count on these pointers being set.
const BackEndRegistration s_backEndRegistration;

}  // namespace

// constinit makes these null before any static constructor runs, so a console text implementation
// may register itself from such a constructor without being overwritten later.
constinit zlConsoleTextBackEnd::Instance zlConsoleTextBackEnd::g_getInstance = nullptr;
constinit zlConsoleTextBackEnd::SetColor zlConsoleTextBackEnd::g_setColor = nullptr;
constinit zlConsoleTextBackEnd::SetScale zlConsoleTextBackEnd::g_setScale = nullptr;
constinit zlConsoleTextBackEnd::PrintText zlConsoleTextBackEnd::g_printText = nullptr;
