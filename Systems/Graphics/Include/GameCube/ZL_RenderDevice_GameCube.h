#pragma once

#include "ZL_RenderDeviceBase.h"

#include <cstdint>
#include <memory>

class zlRenderDeviceExtension;
class zlTextureNative_GameCube;
class zlRenderDevicePrimitive_GameCube;

/// The console's render device: it owns the command FIFO and the two external frame buffers, paces frames to
/// the retrace, mirrors what the graphics processor cannot read back in `GCNDeviceState`, and draws through the
/// console shaders. Start it twice: the first `Startup` sets everything up on a 64 KiB FIFO, the second grows
/// the FIFO to what the heap allows (up to 4 MiB). After `Shutdown` the next `Startup` is a first one again.
///
/// Fatal errors do not stop the program: the device shows them for ten frames through the console text.
class zlRenderDevice_GameCube : public zlRenderDeviceBase
{
public:
    zlRenderDevice_GameCube();
    ~zlRenderDevice_GameCube() override;

    void Startup() override;
    void Shutdown() override;
    void BeginFrame() override;
    void EndFrame() override;

    zlVertexSet* CreateVertexSet(int vertexCount, unsigned format) override;
    void DeleteVertexSet(zlVertexSet* vertexSet) override;
    zlGeometrySet* CreateGeometrySet(zlVertexSet& vertexSet, zlFaceSet& faceSet,
                                     const zlGeometrySetInfo& info) override;
    void DeleteGeometrySet(zlGeometrySet* geometrySet) override;
    /// Looks a registered shader up; makes none.
    zlShader* CreateShader(const char* name) override;
    void DeleteShader(zlShader* shader) override;
    /// The console text for "ConsoleText", null for any other id.
    zlRenderDeviceExtension* CreateExtension(const char* id) override;
    void DeleteExtension(zlRenderDeviceExtension* extension) override;
    /// Type 0 only: a surface drawn into and then read as an RGB565 texture.
    zlRenderSurface* CreateRenderSurface(int width, int height, int depth, zlRenderSurfaceType type,
                                         zlVideoObjectAllocationContext* context) override;
    void DeleteRenderSurface(zlRenderSurface* surface) override;

    void Render(zlVertexSet& vertexSet, zlFaceSet& faceSet) override;
    void RenderGeometrySet(zlGeometrySet& geometrySet, void* stateBlock) override;
    void RenderLine2D(const zlScreenVertex& start, const zlScreenVertex& end) override;
    void RenderTriangle2D(const zlScreenVertex& a, const zlScreenVertex& b, const zlScreenVertex& c) override;
    void RenderRect(const zlScreenVertex& a, const zlScreenVertex& b) override;
    /// Draws strips (4), screen rectangles (7), sprites (8), quads (9) and a screen strip (10). Points and lines
    /// (0 to 2) draw nothing; 3, 5, 6 and 11 are reported as unsupported.
    void RenderPrimitive(zlRenderPrimitiveType type, const zlPrimitiveVertex* vertices, int count) override;
    zlRenderDevicePrimitive* GetPrimitiveRenderer() override;

    /// Lights 0 to 7; others are ignored.
    void SetLight(int index, const zlDeviceLight& light) override;
    void SetLightEnabled(int index, bool enabled) override;
    void SetViewport(const zlDeviceViewport& viewport) override;
    void SetMaterial(const zlMaterial& material) override;
    /// Stage 0 only; a null texture there binds the white texture.
    void SetTexture(int stage, const zlTexture* texture) override;

    void SetRenderState(zlRenderState state, int value) override;
    void SetRenderOption(zlRenderOption option, bool on) override;
    void SetRenderValue(zlRenderValue value, float amount) override;
    int GetRenderState(zlRenderState state) const override;
    bool GetRenderOption(zlRenderOption option) const override;
    float GetRenderValue(zlRenderValue value) const override;

    void SetTransform(zlRenderTransformState state, const mlMatrix4x4& matrix) override;
    void SetTexProjMat(const mlMatrix4x4& matrix) override;
    void GetTransform(zlRenderTransformState state, mlMatrix4x4* matrix) const override;
    void GetViewport(zlDeviceViewport& viewport) const override;

    void SetShader(int slot, zlShader* shader) override;
    zlShader* GetShader(int slot) const override;
    void SetShaderBlock(unsigned block) override;
    unsigned GetShaderBlock() const override;
    void LoadShaderGroup(zlShaderGroup& group) override;

    /// 32 bits a pixel, refresh 59.94 on NTSC and 50 on every other format; the mode is not read.
    zlDisplayModeInfo GetDisplayModeInfo(int mode) const override;

    /// 0 switches the fog off, 1 programs it again as last computed, 2 computes it from the fog values.
    void FogSetEnable(int mode);
    /// Draws nothing on this device.
    void RenderPerformanceBars(int x, int y, int width, int height, uint32_t colour);

    void RenderTriangleStrip(const zlPrimitiveVertex* vertices, int count);
    /// Four vertices a quad, sent in the order 0, 1, 3, 2, in the first one's colour; a partial quad is dropped.
    void RenderQuadList(const zlPrimitiveVertex* vertices, int count);
    /// Camera-facing squares: each vertex's u is its size.
    void RenderSpriteList(const zlPrimitiveVertex* vertices, int count);
    /// Two vertices a rectangle, in the first one's colour and depth; an odd vertex is dropped.
    void RenderRectList(const zlPrimitiveVertex* vertices, int count);

    /// True between the first Startup and Shutdown.
    bool IsStarted() const;

    struct Data;

private:
    /// The device that the disc-error screen made for itself (`error_renderDevice`).
    bool IsDiscErrorDevice() const;
    void FirstStartup();
    void GrowFifo();
    void SwitchFrameBuffers(bool pace);
    void LoadViewport() const;
    void LoadProjection() const;
    void BeginScreenSpace(bool textured);
    void EndScreenSpace();
    void BeginModelSpace(bool normalMatrix);

    std::unique_ptr<Data> m_data;
};

/// 1 from a device's `Startup` to its `Shutdown`: the disc-error screen starts a device of its own only while no
/// device is active (with `error_renderDevice` and `g_zlRenderDevice_error`, which the support core holds).
extern int32_t g_zlRenderDevice_active;

/// The post-retrace callback: counts retraces and refreshes the disc and reset status.
void RetraceCallback_GameCube(uint32_t count);
/// Shows a fatal error for ten frames when a device runs. The message is shown literally.
void zlGCN_RenderFatalErrorScreen(const char* message);
/// Sets the whole depth buffer to the far value; colour stays.
void zlClearZBuffer_GameCube();

/// What the console text, which lives above the graphics library, gives the device. Its library fills these in
/// before main; until then the device shows no text.
namespace zlConsoleTextBackEnd
{
using Instance = zlRenderDeviceExtension* (*)();
using SetColor = void (*)(zlRenderDeviceExtension* console, uint32_t packed);
using SetScale = void (*)(zlRenderDeviceExtension* console, float scale);
/// Draws `text` as it stands at a character cell.
using PrintText = void (*)(zlRenderDeviceExtension* console, int column, int row, const char* text);

extern Instance g_getInstance;
extern SetColor g_setColor;
extern SetScale g_setScale;
extern PrintText g_printText;
}  // namespace zlConsoleTextBackEnd
