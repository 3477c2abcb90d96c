/*
 * Acts as a render device that draws nothing, and as the base that real devices override. Most
 * calls are empty or answer null, zero or false, while textures, targets, display mode, video
 * partition and running state are kept in a private State and can be read back or used internally.
 * The constructor publishes the object through s_instance, which zlGetRenderDevice returns.
 * Startup and Shutdown then bracket its use and, for a plain base object, also connect it to and
 * disconnect it from zlSystem; a derived device makes that connection itself through ConnectDevice
 * and DisconnectDevice.
 */
#include "ZL_RenderDeviceBase.h"

#include "ZL_PerformanceManager.h"
#include "ZL_RenderDeviceExtension.h"
#include "ZL_ResourceManager.h"
#include "ZL_ShaderManager.h"
#include "ZL_System.h"

#include <typeinfo>

namespace
{
constexpr int c_stageCount = 2;

bool IsStage(int stage)
{
    return stage >= 0 && stage < c_stageCount;
}

/// What the base answers for texture memory: nothing used, 512 MB free and in one block.
constexpr uint32_t c_unlimitedTextureMemory = 0x20000000;
}  // namespace

// The pointers here are borrowed: the device hands them back but does not delete them, so their
// owners must keep them alive while they are set.
struct zlRenderDeviceBase::State
{
    const zlTexture* stageTextures[c_stageCount] = {nullptr, nullptr};
    bool isRunning = false;
    bool isInFrame = false;
    zlRenderSurface* renderTarget = nullptr;
    zlFrameBuffer* displayTarget = nullptr;
    int displayMode = 0;
    zlVideoMemoryPartition* videoPartition = nullptr;
};

zlRenderDeviceBase* zlRenderDeviceBase::s_instance = nullptr;

// The instance pointer names the device built last, and destroying a device clears it. A
// replacement should therefore be built after the old device is gone.
zlRenderDeviceBase::zlRenderDeviceBase() : m_state(new State)
{
    s_instance = this;
}

zlRenderDeviceBase::~zlRenderDeviceBase()
{
    // Covers a device destroyed without Shutdown. The disconnect is made while m_state still
    // exists, as methods such as IsRunning read it.
    if (m_state->isRunning)
    {
        zlSystem::DisconnectRenderDevice(this);
        m_state->isRunning = false;
    }
    m_state.reset();
    s_instance = nullptr;
}

void zlRenderDeviceBase::Startup()
{
    m_state->isRunning = true;
    // The exact type is compared, so a derived device that calls this base method is marked as
    // running but not connected. It can then connect once its own setup is done.
    if (typeid(*this) == typeid(zlRenderDeviceBase))
    {
        zlSystem::ConnectRenderDevice(this);
    }
}

void zlRenderDeviceBase::Shutdown()
{
    // A derived device has to call DisconnectDevice itself: once isRunning is cleared here, the
    // destructor no longer disconnects it.
    if (typeid(*this) == typeid(zlRenderDeviceBase))
    {
        zlSystem::DisconnectRenderDevice(this);
    }
    m_state->isRunning = false;
}

// Opens the cull, render and third resource counters together, so that they cover the same frame.
// An override that wants these counts must call this method.
void zlRenderDeviceBase::BeginFrame()
{
    m_state->isInFrame = true;
    zlResourceManager::BeginSamplingPeriod(zlResourceCounter_Cull);
    zlResourceManager::BeginSamplingPeriod(zlResourceCounter_Render);
    zlResourceManager::BeginSamplingPeriod(zlResourceCounter_Unnamed);
}

void zlRenderDeviceBase::EndFrame()
{
    m_state->isInFrame = false;
    zlPerformanceManager::GetProfiler().StartSamplingPeriod();
}

// Null is the normal answer from the base, here and in the other Create methods, so callers must
// be ready for it. The matching Delete methods are empty because the base hands out nothing to
// free.
zlVertexSet* zlRenderDeviceBase::CreateVertexSet(int, unsigned)
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteVertexSet(zlVertexSet*) {}

zlGeometrySet* zlRenderDeviceBase::CreateGeometrySet(zlVertexSet&, zlFaceSet&, const zlGeometrySetInfo&)
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteGeometrySet(zlGeometrySet*) {}

void* zlRenderDeviceBase::CreateStateBlock()
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteStateBlock(void*) {}

zlShader* zlRenderDeviceBase::CreateShader(const char*)
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteShader(zlShader*) {}

zlRenderDeviceExtension* zlRenderDeviceBase::CreateExtension(const char*)
{
    return nullptr;
}

// Unlike the other Delete methods this one really frees its argument, so an extension must come
// from new and must not be used afterwards. Null is harmless.
void zlRenderDeviceBase::DeleteExtension(zlRenderDeviceExtension* extension)
{
    delete extension;
}

zlRenderSurface* zlRenderDeviceBase::CreateRenderSurface(int, int, int, zlRenderSurfaceType,
                                                         zlVideoObjectAllocationContext*)
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteRenderSurface(zlRenderSurface*) {}

zlTextureGroupRegion* zlRenderDeviceBase::CreateTextureGroupRegion(int, zlVideoObjectAllocationContext*)
{
    return nullptr;
}

void zlRenderDeviceBase::DeleteTextureGroupRegion(zlTextureGroupRegion*) {}

void zlRenderDeviceBase::Render(zlVertexSet&, zlFaceSet&) {}

void zlRenderDeviceBase::ProcessVertexSet(zlVertexSet&) {}

void zlRenderDeviceBase::RenderGeometrySet(zlGeometrySet&, void*) {}

void zlRenderDeviceBase::RenderLine2D(const zlScreenVertex&, const zlScreenVertex&) {}

void zlRenderDeviceBase::RenderTriangle2D(const zlScreenVertex&, const zlScreenVertex&, const zlScreenVertex&) {}

void zlRenderDeviceBase::RenderRect(const zlScreenVertex&, const zlScreenVertex&) {}

void zlRenderDeviceBase::RenderPrimitive(zlRenderPrimitiveType, const zlPrimitiveVertex*, int) {}

zlRenderDevicePrimitive* zlRenderDeviceBase::GetPrimitiveRenderer()
{
    return nullptr;
}

void zlRenderDeviceBase::RenderPrimitiveIndexed(zlRenderPrimitiveType, const zlPrimitiveVertex*, int,
                                                const unsigned short*, int)
{
}

void zlRenderDeviceBase::SetLight(int, const zlDeviceLight&) {}

void zlRenderDeviceBase::SetLightEnabled(int, bool) {}

void zlRenderDeviceBase::SetViewport(const zlDeviceViewport&) {}

void zlRenderDeviceBase::ClearViewport(unsigned, unsigned, float, int) {}

void zlRenderDeviceBase::SetMaterial(const zlMaterial&) {}

// Stages 0 and 1 exist. Another stage is ignored here and reads back as null from GetTexture,
// which keeps the index inside the array.
void zlRenderDeviceBase::SetTexture(int stage, const zlTexture* texture)
{
    if (IsStage(stage))
    {
        m_state->stageTextures[stage] = texture;
    }
}

void zlRenderDeviceBase::GetStateBlock(void*) {}

void zlRenderDeviceBase::SetStateBlock(void*) {}

void zlRenderDeviceBase::ApplyGeometrySetToStateBlock(void*, zlGeometrySet*) {}

void* zlRenderDeviceBase::OptimiseStateBlock(void*, void*)
{
    return nullptr;
}

void zlRenderDeviceBase::SetClipPlane(int, const zlPlaneEquation&) {}

// The number is stored unchecked, although GetDisplayModeCount answers 0 in the base.
void zlRenderDeviceBase::SetDisplayMode(int mode)
{
    m_state->displayMode = mode;
}

void zlRenderDeviceBase::SetRenderState(zlRenderState, int) {}

void zlRenderDeviceBase::SetRenderOption(zlRenderOption, bool) {}

void zlRenderDeviceBase::SetRenderValue(zlRenderValue, float) {}

// Render states are not recorded by the base, so this answers 0 even straight after
// SetRenderState. Options and values behave the same way with false and 0.
int zlRenderDeviceBase::GetRenderState(zlRenderState) const
{
    return 0;
}

bool zlRenderDeviceBase::GetRenderOption(zlRenderOption) const
{
    return false;
}

float zlRenderDeviceBase::GetRenderValue(zlRenderValue) const
{
    return 0.0f;
}

void zlRenderDeviceBase::SetDepthLayer(int, const zlDeviceDepthLayer&) {}

void zlRenderDeviceBase::SetTransform(zlRenderTransformState, const mlMatrix4x4&) {}

void zlRenderDeviceBase::SetTransformModelToCamera(const mlMatrix3x4&, unsigned) {}

void zlRenderDeviceBase::SetTexProjMat(const mlMatrix4x4&) {}

// Answers a fixed plane with normal +z through the origin, whichever plane was asked for or set.
zlPlaneEquation zlRenderDeviceBase::GetClipPlane(int) const
{
    return {0.0f, 0.0f, 1.0f, 0.0f};
}

// Writes nothing to the matrix, so the caller's value stands; GetViewport treats its argument the
// same way.
void zlRenderDeviceBase::GetTransform(zlRenderTransformState, mlMatrix4x4*) const {}

void zlRenderDeviceBase::GetViewport(zlDeviceViewport&) const {}

const zlTexture* zlRenderDeviceBase::GetTexture(int stage) const
{
    return IsStage(stage) ? m_state->stageTextures[stage] : nullptr;
}

const zlMaterial* zlRenderDeviceBase::GetMaterial() const
{
    return nullptr;
}

void zlRenderDeviceBase::SetShader(int, zlShader*) {}

zlShader* zlRenderDeviceBase::GetShader(int) const
{
    return nullptr;
}

void zlRenderDeviceBase::SetShaderBlock(unsigned) {}

unsigned zlRenderDeviceBase::GetShaderBlock() const
{
    return 0;
}

void zlRenderDeviceBase::LoadShaderGroup(zlShaderGroup&) {}

// Reads the shader manager's global instead of device state, so the answer follows that global
// even though LoadShaderGroup does nothing here.
zlShaderGroup* zlRenderDeviceBase::GetShaderGroup()
{
    return zlShaderManagerState::g_currentShaderGroup;
}

void zlRenderDeviceBase::SetTextureRegion(zlTextureRegion*) {}

void zlRenderDeviceBase::FlushTextureMemory() {}

zlTextureRegion* zlRenderDeviceBase::GetTextureRegion() const
{
    return nullptr;
}

// Total and largest free block are the same number, 0x20000000 or 536,870,912 bytes, so a request
// up to that size appears to fit.
zlTextureMemoryStatus zlRenderDeviceBase::GetTextureMemoryStatus()
{
    zlTextureMemoryStatus status;
    status.totalBytes = c_unlimitedTextureMemory;
    status.largestFreeBytes = c_unlimitedTextureMemory;
    return status;
}

void zlRenderDeviceBase::SetRenderScheme(zlRenderScheme*) {}

zlRenderScheme* zlRenderDeviceBase::GetRenderScheme() const
{
    return nullptr;
}

void zlRenderDeviceBase::SetVideoPartition(zlVideoMemoryPartition* partition)
{
    m_state->videoPartition = partition;
}

zlVideoMemoryPartition* zlRenderDeviceBase::GetVideoPartition() const
{
    return m_state->videoPartition;
}

// Records the surface for GetRenderTarget and touches no hardware; null, the starting value, means
// none is set.
void zlRenderDeviceBase::SetRenderTarget(zlRenderSurface* surface)
{
    m_state->renderTarget = surface;
}

zlRenderSurface* zlRenderDeviceBase::GetRenderTarget() const
{
    return m_state->renderTarget;
}

void zlRenderDeviceBase::SetDisplayTarget(zlFrameBuffer* frameBuffer)
{
    m_state->displayTarget = frameBuffer;
}

zlFrameBuffer* zlRenderDeviceBase::GetDisplayTarget() const
{
    return m_state->displayTarget;
}

int zlRenderDeviceBase::GetDisplayMode() const
{
    return m_state->displayMode;
}

int zlRenderDeviceBase::GetDisplayModeCount() const
{
    return 0;
}

zlDisplayModeInfo zlRenderDeviceBase::GetDisplayModeInfo(int) const
{
    return {};
}

zlFramePipelineStatus zlRenderDeviceBase::GetFramePipelineStatus() const
{
    return {};
}

// Answering false steers callers that ask first away from optional features the base cannot
// provide.
bool zlRenderDeviceBase::IsCapabilitySupported(zlDeviceCapability, int) const
{
    return false;
}

void zlRenderDeviceBase::SetEventCallback(zlRenderDeviceEvent, EventCallback) {}

zlRenderDeviceBase::EventCallback zlRenderDeviceBase::GetEventCallback(zlRenderDeviceEvent) const
{
    return nullptr;
}

bool zlRenderDeviceBase::IsRunning() const
{
    return m_state->isRunning;
}

// Connects without looking at the type, which is what derived devices need because Startup skips
// them.
void zlRenderDeviceBase::ConnectDevice()
{
    zlSystem::ConnectRenderDevice(this);
}

void zlRenderDeviceBase::DisconnectDevice()
{
    zlSystem::DisconnectRenderDevice(this);
}

// Null before a device is built and after it is destroyed, so callers have to test the result.
zlRenderDeviceBase* zlGetRenderDevice()
{
    return zlRenderDeviceBase::s_instance;
}
