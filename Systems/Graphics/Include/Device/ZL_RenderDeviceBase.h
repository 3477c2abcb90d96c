#pragma once

#include "ZL_RenderDeviceTypes.h"
#include "ZL_RenderStates.h"

#include <memory>

class mlMatrix3x4;
class mlMatrix4x4;
struct zlDeviceLight;
class zlFaceSet;
class zlFrameBuffer;
class zlGeometrySet;
struct zlGeometrySetInfo;
struct zlMaterial;
class zlRenderDeviceExtension;
class zlRenderDevicePrimitive;
class zlRenderScheme;
class zlRenderSurface;
class zlShader;
class zlShaderGroup;
class zlTexture;
class zlTextureGroupRegion;
class zlTextureRegion;
class zlVertexSet;
class zlVideoMemoryPartition;
struct zlVideoObjectAllocationContext;

/// The render device through which every library draws. The platform device derives from it and overrides what
/// it supports; the bodies here are what every operation does on a device that does not: nothing, or a null,
/// zero or false answer that callers take as "not supported".
///
/// Constructing a device makes it the singleton `s_instance` (a second device replaces the first); destroying one
/// clears it. A device is started with `Startup`, draws between `BeginFrame` and `EndFrame`, and is stopped with
/// `Shutdown`. A derived device calls the base `Startup` first and `ConnectDevice` once its own start succeeded,
/// and in `Shutdown` the base `Shutdown` and then `DisconnectDevice`.
class zlRenderDeviceBase
{
public:
    zlRenderDeviceBase();
    zlRenderDeviceBase(const zlRenderDeviceBase&) = delete;
    zlRenderDeviceBase& operator=(const zlRenderDeviceBase&) = delete;

    /// Disconnects a device that is still running, also a derived one that was not shut down.
    virtual ~zlRenderDeviceBase();

    /// Connects the device to the graphics system only when it is exactly this class.
    virtual void Startup();
    virtual void Shutdown();
    /// Starts a new sampling period of the Cull, Render and unnamed resource counters.
    virtual void BeginFrame();
    /// Starts a new sampling period of the graphics profiler.
    virtual void EndFrame();

    virtual zlVertexSet* CreateVertexSet(int vertexCount, unsigned format);
    virtual void DeleteVertexSet(zlVertexSet* vertexSet);
    virtual zlGeometrySet* CreateGeometrySet(zlVertexSet& vertexSet, zlFaceSet& faceSet, const zlGeometrySetInfo& info);
    virtual void DeleteGeometrySet(zlGeometrySet* geometrySet);
    virtual void* CreateStateBlock();
    virtual void DeleteStateBlock(void* stateBlock);
    virtual zlShader* CreateShader(const char* name);
    virtual void DeleteShader(zlShader* shader);
    /// Null for an id the device does not know.
    virtual zlRenderDeviceExtension* CreateExtension(const char* id);
    /// Deletes the extension; null is ignored.
    virtual void DeleteExtension(zlRenderDeviceExtension* extension);
    virtual zlRenderSurface* CreateRenderSurface(int width, int height, int depth, zlRenderSurfaceType type,
                                                 zlVideoObjectAllocationContext* context);
    virtual void DeleteRenderSurface(zlRenderSurface* surface);
    virtual zlTextureGroupRegion* CreateTextureGroupRegion(int size, zlVideoObjectAllocationContext* context);
    virtual void DeleteTextureGroupRegion(zlTextureGroupRegion* region);

    virtual void Render(zlVertexSet& vertexSet, zlFaceSet& faceSet);
    virtual void ProcessVertexSet(zlVertexSet& vertexSet);
    virtual void RenderGeometrySet(zlGeometrySet& geometrySet, void* stateBlock);
    virtual void RenderLine2D(const zlScreenVertex& start, const zlScreenVertex& end);
    virtual void RenderTriangle2D(const zlScreenVertex& a, const zlScreenVertex& b, const zlScreenVertex& c);
    /// An axis-aligned rectangle with opposite corners a and b, each with its colour and texture coordinates.
    virtual void RenderRect(const zlScreenVertex& a, const zlScreenVertex& b);
    virtual void RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count);
    virtual zlRenderDevicePrimitive* GetPrimitiveRenderer();
    virtual void RenderPrimitiveIndexed(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int vertexCount,
                                        const unsigned short* indices, int indexCount);

    virtual void SetLight(int index, const zlDeviceLight& light);
    virtual void SetLightEnabled(int index, bool enabled);
    virtual void SetViewport(const zlDeviceViewport& viewport);
    /// flags: zlClearFlags; colour packed ARGB.
    virtual void ClearViewport(unsigned flags, unsigned color, float depth, int stencil);
    virtual void SetMaterial(const zlMaterial& material);
    /// Stage 0 or 1; the base stores the texture for `GetTexture` and ignores other stages.
    virtual void SetTexture(int stage, const zlTexture* texture);

    virtual void GetStateBlock(void* stateBlock);
    virtual void SetStateBlock(void* stateBlock);
    virtual void ApplyGeometrySetToStateBlock(void* stateBlock, zlGeometrySet* geometrySet);
    virtual void* OptimiseStateBlock(void* stateBlock, void* previous);

    virtual void SetClipPlane(int index, const zlPlaneEquation& plane);
    virtual void SetDisplayMode(int mode);
    virtual void SetRenderState(zlRenderState state, int value);
    virtual void SetRenderOption(zlRenderOption option, bool on);
    virtual void SetRenderValue(zlRenderValue value, float amount);
    virtual int GetRenderState(zlRenderState state) const;
    virtual bool GetRenderOption(zlRenderOption option) const;
    virtual float GetRenderValue(zlRenderValue value) const;
    virtual void SetDepthLayer(int layer, const zlDeviceDepthLayer& depthLayer);

    virtual void SetTransform(zlRenderTransformState state, const mlMatrix4x4& matrix);
    virtual void SetTransformModelToCamera(const mlMatrix3x4& matrix, unsigned flags);
    virtual void SetTexProjMat(const mlMatrix4x4& matrix);
    /// The base answers (0, 0, 1, 0).
    virtual zlPlaneEquation GetClipPlane(int index) const;
    /// The base leaves *matrix as it is.
    virtual void GetTransform(zlRenderTransformState state, mlMatrix4x4* matrix) const;
    /// The base leaves viewport as it is.
    virtual void GetViewport(zlDeviceViewport& viewport) const;
    virtual const zlTexture* GetTexture(int stage) const;
    virtual const zlMaterial* GetMaterial() const;

    virtual void SetShader(int slot, zlShader* shader);
    virtual zlShader* GetShader(int slot) const;
    virtual void SetShaderBlock(unsigned block);
    virtual unsigned GetShaderBlock() const;
    virtual void LoadShaderGroup(zlShaderGroup& group);
    /// The shader manager's current group.
    virtual zlShaderGroup* GetShaderGroup();

    virtual void SetTextureRegion(zlTextureRegion* region);
    virtual void FlushTextureMemory();
    virtual zlTextureRegion* GetTextureRegion() const;
    virtual zlTextureMemoryStatus GetTextureMemoryStatus();

    virtual void SetRenderScheme(zlRenderScheme* scheme);
    virtual zlRenderScheme* GetRenderScheme() const;
    virtual void SetVideoPartition(zlVideoMemoryPartition* partition);
    virtual zlVideoMemoryPartition* GetVideoPartition() const;
    virtual void SetRenderTarget(zlRenderSurface* surface);
    virtual zlRenderSurface* GetRenderTarget() const;
    virtual void SetDisplayTarget(zlFrameBuffer* frameBuffer);
    virtual zlFrameBuffer* GetDisplayTarget() const;
    virtual int GetDisplayMode() const;
    virtual int GetDisplayModeCount() const;
    /// Mode -1 is the current one.
    virtual zlDisplayModeInfo GetDisplayModeInfo(int mode) const;
    virtual zlFramePipelineStatus GetFramePipelineStatus() const;
    virtual bool IsCapabilitySupported(zlDeviceCapability capability, int detail) const;

    using EventCallback = void (*)(const void* eventData);
    virtual void SetEventCallback(zlRenderDeviceEvent event, EventCallback callback);
    virtual EventCallback GetEventCallback(zlRenderDeviceEvent event) const;

    bool IsRunning() const;
    /// Connects to the graphics system: the scene manager starts and the prototype archive is made.
    void ConnectDevice();
    void DisconnectDevice();

    /// The device everybody draws on, null when there is none.
    static zlRenderDeviceBase* s_instance;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// The current render device, null when there is none.
zlRenderDeviceBase* zlGetRenderDevice();
