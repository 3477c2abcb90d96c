/*
 * Runs the life of the display: start-up of GX and video, the frame cycle, and shutdown. The first
 * start builds everything on a small command FIFO, and a second start swaps that for a large one
 * taken from the free heap. BeginFrame waits for the previous frame's drawing, switches buffers
 * and readies GX for new drawing; EndFrame only queues a draw-done marker, so the CPU can go on
 * while the graphics processor works. The shader state, performance counter and disc-error device
 * are globals shared with other code, so start and stop must leave them consistent.
 */
#include "ZL_RenderDevice_GameCube.h"

#include "GX.h"
#include "NUX_DiscErrorScreen.h"
#include "NUX_DiscWatch.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "NUX_Trace.h"
#include "OSCache.h"
#include "VI.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_PerformanceManager.h"
#include "ZL_RenderDeviceData_GameCube.h"
#include "ZL_RenderDevicePrimitive_GameCube.h"
#include "ZL_Shader_GameCube.h"
#include "ZL_TextureNative_GameCube.h"

namespace
{

constexpr int c_mainFifoMaximum = 4194304;
// Equal to the largest FIFO plus 65536 bytes: 4194304 + 65536 = 4259840.
constexpr int32_t c_mainFifoHeadroom = 0x410000;  ///< free heap needed for the largest FIFO
constexpr int c_fifoHighWatermarkGap = 16384;
constexpr uint16_t c_drawSyncToken = 0xC0ED;
constexpr uint32_t c_nonInterlacedBit = 0x1;
/// Start-up alpha test: pixels of alpha above 4 pass (the second comparison, at most 255, always does).
constexpr uint8_t c_startAlphaReference = 4;
constexpr uint8_t c_alphaMaximum = 255;
constexpr int c_bytesPerKilobyte = 1024;
constexpr int c_timingFrameBody = 0;
constexpr int c_timingBetweenFrames = 1;
constexpr int c_timingWaitForDrawing = 2;
constexpr int c_timingBufferSwitch = 3;
constexpr int c_timingGraph = 8;
constexpr int c_switchWaitForVerticalBlank = 9;
constexpr int c_switchTimingGraphRender = 15;
constexpr int c_startFrameRate = 30;
constexpr uint32_t c_startClearColor = 0xFF000000;
constexpr uint32_t c_opaqueWhite = 0xFFFFFFFF;

void TimeStart(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Start(task);
    }
}

void TimeStop(int task)
{
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->Stop(task);
    }
}

bool IsSwitchOn(int index)
{
    return zlPerformanceManagerInternal::g_performanceSwitchArray[index] != 0;
}

}  // namespace

constinit int32_t g_zlRenderDevice_active = 0;

zlRenderDevice_GameCube::zlRenderDevice_GameCube() : m_data(std::make_unique<Data>())
{
    void* current = nullptr;
    // The render mode and both frame buffers come from the code that ran before the device, so
    // nothing here allocates them.
    nuxGetPrestartOptions(&m_data->renderMode, &current, &m_data->frameBuffer1, &m_data->frameBuffer2);
    m_data->currentFrameBuffer = current;
    if (zlConsoleTextBackEnd::g_getInstance != nullptr)
    {
        m_data->consoleText = zlConsoleTextBackEnd::g_getInstance();
        zlConsoleTextBackEnd::g_setColor(m_data->consoleText, 0x00FFFFFF);
    }
    g_efbHeight = m_data->renderMode.efbHeight;
    g_fbWidth = m_data->renderMode.fbWidth;
    // There is one counter for the program, so a new device replaces it. Its constructor calls
    // back into this device, so the render mode and console text must be filled in before this
    // point.
    delete g_perfCounter;
    g_perfCounter = new zlPerformanceGameCube(this);
    m_data->primitiveRenderer = std::make_unique<zlRenderDevicePrimitive_GameCube>();
}

zlRenderDevice_GameCube::~zlRenderDevice_GameCube()
{
    delete g_perfCounter;
    g_perfCounter = nullptr;
    m_data->primitiveRenderer.reset();
    m_data->mainFifoBlock.Deallocate();
    // Clears the global pointer, which would otherwise be left pointing at a destroyed device.
    if (error_renderDevice == this)
    {
        error_renderDevice = nullptr;
        g_zlRenderDevice_error = zlRenderDeviceError_None;
    }
}

bool zlRenderDevice_GameCube::IsDiscErrorDevice() const
{
    return error_renderDevice == this;
}

bool zlRenderDevice_GameCube::IsStarted() const
{
    return m_data->started;
}

void zlRenderDevice_GameCube::Startup()
{
    // Two devices cannot run GX and the shared state at once, so a running disc-error device is
    // shut down before this one starts.
    if (error_renderDevice != nullptr && error_renderDevice != this &&
        g_zlRenderDevice_error == zlRenderDeviceError_Running)
    {
        error_renderDevice->Shutdown();
        error_renderDevice = nullptr;
        g_zlRenderDevice_error = zlRenderDeviceError_None;
    }
    g_zlRenderDevice_active = 1;

    // The FIFO blocks show which start this is: a small one means the second, neither means the
    // first. Shutdown frees both, so the start after it counts as a first again.
    if (m_data->firstFifoBlock != nullptr)
    {
        GrowFifo();
    }
    else if (m_data->mainFifoBlock.GetAlignedMemory() == nullptr)
    {
        FirstStartup();
    }
    // Otherwise the large FIFO is in place already: a third start sets nothing up again.

    if (g_GCNDeviceState.initialised == 0 && g_zlRenderDevice_error == zlRenderDeviceError_None)
    {
        // Reached once per full start, as the flag is cleared by FirstStartup and Shutdown. While
        // a disc error is set this is put off to a later Startup.
        if (g_AttenuationMapShader != nullptr)
        {
            g_AttenuationMapShader->InitTexture();
        }
        if (m_data->whiteTexture == nullptr)
        {
            m_data->whiteTexture = new zlTextureNative_GameCube("NULLWHITE", "blankwhite_8x8");
        }
        g_GCNDeviceState.initialised = 1;
    }
}

void zlRenderDevice_GameCube::FirstStartup()
{
    Data& data = *m_data;
    GCNDeviceState& state = g_GCNDeviceState;
    const GXRenderModeObj& mode = data.renderMode;
    zlRenderDeviceBase::Startup();

    data.firstFifoBlock = std::make_unique<nuxMemoryAlignedBlock>();
    data.firstFifoMemory = data.firstFifoBlock->Allocate(Data::c_firstFifoSize, 32);
    // GXInit must come before the other GX calls, as it gives them the FIFO they write to.
    data.firstFifo = GXInit(data.firstFifoMemory, Data::c_firstFifoSize);
    GXDisableBreakPt();

    GXSetTevKColor(GX_KCOLOR0, c_White);
    GXSetTevKColor(GX_KCOLOR1, c_White);
    GXSetTevKColorSel(GX_TEVSTAGE0, GX_TEV_KCSEL_K0);
    GXSetTevKColorSel(GX_TEVSTAGE1, GX_TEV_KCSEL_K1);
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_K0_A);
    GXSetTevKAlphaSel(GX_TEVSTAGE1, GX_TEV_KASEL_K1_A);

    GXSetViewport(0.0f, 0.0f, mode.fbWidth, mode.efbHeight, 0.0f, 1.0f);
    GXSetClipMode(GX_CLIP_ENABLE);
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);
    GXSetDispCopySrc(0, 0, mode.fbWidth, mode.efbHeight);
    GXSetDispCopyDst(mode.fbWidth, mode.xfbHeight);
    // Stretches the drawn lines to the displayed ones: 448 drawn and 480 shown give a factor of
    // about 1.07.
    GXSetDispCopyYScale(static_cast<float>(mode.xfbHeight) / static_cast<float>(mode.efbHeight));
    GXSetCopyFilter(mode.aa, mode.sample_pattern, GX_TRUE, mode.vfilter);
    GXSetNumChans(1);
    // GX antialiasing works only with the 16-bit colour and depth format, so it costs precision in
    // both.
    GXSetPixelFmt(mode.aa != 0 ? GX_PF_RGB565_Z16 : GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ONE, GX_LO_NOOP);
    GXSetAlphaCompare(GX_GREATER, c_startAlphaReference, GX_AOP_AND, GX_LEQUAL, c_alphaMaximum);
    // Depth is compared after texturing, so that pixels dropped by the alpha test leave no depth
    // behind.
    GXSetZCompLoc(GX_FALSE);

    // Until the first SetViewport the whole frame is drawn, so that even a fatal error at start-up shows.
    state.viewportX = 0;
    state.viewportY = 0;
    state.viewportWidth = mode.fbWidth;
    state.viewportHeight = mode.efbHeight;
    state.nearDepth = 0.0f;
    state.farDepth = 1.0f;

    state.fogEnabled = 0;
    state.fogActive = 0;
    state.fogColor = c_White;
    state.fogStart = 0.0f;
    state.fogEnd = 0.0f;
    state.fogDensity = 1.0f;
    state.clearColor = c_TransparentBlack;
    // Must be set before the copy below, which clears the drawing buffer to this colour and depth
    // once it has copied.
    GXSetCopyClear(state.clearColor, c_clearDepth);
    GXCopyDisp(data.currentFrameBuffer, GX_TRUE);

    state.ambient = c_White;
    // The ambient colour was written straight into the shared state, so the change has to be
    // announced by hand.
    g_lightStateSource_ambient.MarkChanged();
    state.materialDiffuse = c_White;
    g_materialStateSource_materialDiffuse.MarkChanged();

    VIConfigure(&data.renderMode);
    // The first buffer goes on show and the second becomes the target of the next copy. Video
    // settings take effect only at the retrace after VIFlush.
    VISetNextFrameBuffer(data.frameBuffer1);
    data.currentFrameBuffer = data.frameBuffer2;
    g_displayRefreshCount = 0;
    VISetPostRetraceCallback(RetraceCallback_GameCube);
    VIFlush();
    VIWaitForRetrace();
    if ((mode.viTVmode & c_nonInterlacedBit) != 0)
    {
        VIWaitForRetrace();
    }

    data.firstFrame = true;
    data.inFrame = false;
    data.lastRetrace = 0;
    data.minimumRetraces = 2;
    GXSetDispCopyGamma(GX_GM_1_0);

    SetRenderOption(zlRenderOption_DepthTest, true);
    SetRenderOption(zlRenderOption_DepthWrite, true);
    SetRenderOption(zlRenderOption_Lighting, false);
    for (int light = 0; light < GCNDeviceState::c_lightCount; ++light)
    {
        SetLightEnabled(light, false);
    }
    SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Opaque);
    SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_startClearColor));
    SetRenderState(zlRenderState_AmbientColor, static_cast<int>(c_opaqueWhite));
    SetRenderState(zlRenderState_CullMode, zlCullMode_None);
    SetRenderState(zlRenderState_FrameRate, c_startFrameRate);
    SetRenderValue(zlRenderValue_AmbientFactor, 1.0f);
    SetRenderValue(zlRenderValue_DiffuseFactor, 1.0f);
    SetRenderOption(zlRenderOption_DepthOnly, false);

    // Cleared so that Startup, on return from here, goes on to make the textures.
    state.initialised = 0;
    SetUpShaders(*this);
    // The disc-error screen's own device leaves the graphics library alone: the game's scenes outlive it.
    if (!IsDiscErrorDevice())
    {
        ConnectDevice();
    }
    ::SetVertexAttrFormat(0);
    // Set last, because Shutdown does nothing until it is true.
    data.started = true;
}

void zlRenderDevice_GameCube::GrowFifo()
{
    Data& data = *m_data;
    const int32_t largestFree = nuxMemoryAllocator::GetLargestFree();
    // With 5 MB free the FIFO gets the full 4194304 bytes; with 1 MB it gets 1048576 - 65536 =
    // 983040. At 131072 bytes or less the result is no bigger than the first FIFO, which then
    // stays in use.
    const int size = largestFree > c_mainFifoHeadroom ? c_mainFifoMaximum : largestFree - Data::c_firstFifoSize;
    if (size > Data::c_firstFifoSize)
    {
        void* memory = data.mainFifoBlock.Allocate(size, 32);
        // If the allocation fails the small FIFO stays in use, and the next Startup tries again.
        if (memory != nullptr)
        {
            const auto bytes = static_cast<uint32_t>(size);
            // Commands reach the FIFO past the CPU cache, so stale cached lines must not be
            // written back over them.
            DCInvalidateRange(memory, bytes);
            GXInitFifoBase(&data.mainFifo, memory, bytes);
            // Equal read and write pointers mark the FIFO as empty.
            GXInitFifoPtrs(&data.mainFifo, memory, memory);
            // The CPU is held once the high mark is passed and goes on when the FIFO has drained
            // to the low one. For 4194304 bytes the marks are 4177920 and 2097152.
            GXInitFifoLimits(&data.mainFifo, bytes - c_fifoHighWatermarkGap, bytes / 2);
            GXSaveCPUFifo(data.firstFifo);
            GXSetCPUFifo(&data.mainFifo);
            GXSetGPFifo(&data.mainFifo);
            // Freed only now that both the CPU and the graphics processor have moved to the new
            // FIFO.
            data.firstFifoBlock.reset();
            data.firstFifoMemory = nullptr;
            data.firstFifo = nullptr;
            g_zlRenderDevice_active = 1;
            nuxTraceOutput("Current FIFO size  %dk  : Free Memory %dk.\n", size / c_bytesPerKilobyte,
                           nuxMemoryAllocator::GetTotalFree() / c_bytesPerKilobyte);
        }
    }
    g_zlFifoSize = size;
}

void zlRenderDevice_GameCube::Shutdown()
{
    Data& data = *m_data;
    if (!data.started)
    {
        return;
    }
    // EndFrame returns at once unless a frame is open, and the wait below needs the draw-done it
    // sends, so a frame is opened if there is none.
    if (!data.inFrame)
    {
        BeginFrame();
    }
    EndFrame();
    GXFlush();
    GXWaitDrawDone();
    SwitchFrameBuffers(!data.firstFrame);
    // The buffer switch has queued another copy, so a second draw-done is needed. The FIFO memory
    // may be freed only when the graphics processor has finished reading it.
    GXSetDrawDone();
    GXWaitDrawDone();
    VIWaitForRetrace();
    data.firstFifoBlock.reset();
    data.firstFifoMemory = nullptr;
    data.firstFifo = nullptr;
    data.mainFifoBlock.Deallocate();
    ShutdownShaders();
    // Forgotten first, so that the texture's own unbinding does not bind it again.
    zlTextureNative_GameCube* whiteTexture = data.whiteTexture;
    data.whiteTexture = nullptr;
    delete whiteTexture;
    // Nothing bound survives into the next start.
    zlRenderDeviceBase::SetTexture(0, nullptr);
    g_GCNDeviceState.texture = nullptr;
    g_GCNDeviceState.initialised = 0;
    zlRenderDeviceBase::Shutdown();
    if (!IsDiscErrorDevice())
    {
        DisconnectDevice();
    }
    data.started = false;
    g_zlRenderDevice_active = 0;
}

// Puts the current buffer on show, copies the finished drawing into that same buffer after the
// retrace, then flips to the other for next time. With pace set it also holds the frame rate down.
void zlRenderDevice_GameCube::SwitchFrameBuffers(bool pace)
{
    Data& data = *m_data;
    VISetNextFrameBuffer(data.currentFrameBuffer);
    VIFlush();
    VIWaitForRetrace();
    // With a minimum of 2, a frame that took only one retrace waits for one more, which gives 30
    // frames a second at 60 Hz. At most one extra retrace is waited for, so a larger minimum would
    // not be fully kept.
    if (pace && VIGetRetraceCount() - data.lastRetrace < data.minimumRetraces)
    {
        VIWaitForRetrace();
    }
    data.lastRetrace = VIGetRetraceCount();

    // The clear that goes with the copy obeys the colour and depth write masks. If the last
    // drawing had turned either off, that buffer would keep its old contents.
    GXSetColorUpdate(GX_TRUE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXCopyDisp(data.currentFrameBuffer, GX_TRUE);
    data.currentFrameBuffer = data.currentFrameBuffer == data.frameBuffer1 ? data.frameBuffer2 : data.frameBuffer1;
}

void zlRenderDevice_GameCube::LoadViewport() const
{
    const GCNDeviceState& state = g_GCNDeviceState;
    const auto x = static_cast<float>(state.viewportX);
    const auto y = static_cast<float>(state.viewportY);
    const auto width = static_cast<float>(state.viewportWidth);
    const auto height = static_cast<float>(state.viewportHeight);
    // Field rendering shows odd and even lines in turn, so the picture is shifted slightly to suit
    // the field that comes next.
    if (m_data->renderMode.field_rendering != 0)
    {
        GXSetViewportJitter(x, y, width, height, state.nearDepth, state.farDepth, VIGetNextField());
    }
    else
    {
        GXSetViewport(x, y, width, height, state.nearDepth, state.farDepth);
    }
    // The scissor follows the viewport, as the viewport alone does not cut off drawing at its
    // edges. The casts need a position and size of zero or more.
    GXSetScissor(static_cast<uint32_t>(state.viewportX), static_cast<uint32_t>(state.viewportY),
                 static_cast<uint32_t>(state.viewportWidth), static_cast<uint32_t>(state.viewportHeight));
}

void zlRenderDevice_GameCube::BeginFrame()
{
    Data& data = *m_data;
    TimeStop(c_timingBetweenFrames);
    data.inFrame = true;
    // Lowers the minimum to one retrace, so frames may run at the full refresh rate. Nothing here
    // raises it again when the switch goes off.
    if (IsSwitchOn(c_switchWaitForVerticalBlank))
    {
        data.minimumRetraces = 1;
    }
    zlRenderDeviceBase::BeginFrame();
    // The picture is unblanked on the first frame only; the VIFlush in the buffer switch below
    // puts it into effect.
    if (data.firstFrame)
    {
        VISetBlack(false);
    }

    TimeStart(c_timingWaitForDrawing);
    // The first frame has no earlier EndFrame, so there is no draw-done to wait for.
    if (!data.firstFrame)
    {
        GXWaitDrawDone();
    }
    TimeStop(c_timingWaitForDrawing);
    if (g_perfCounter != nullptr)
    {
        // Read after the wait, so that the count covers all of the previous frame's drawing.
        g_perfCounter->GraphicsStop();
    }
    TimeStart(c_timingBufferSwitch);
    SwitchFrameBuffers(!data.firstFrame);
    TimeStop(c_timingBufferSwitch);
    if (g_perfCounter != nullptr)
    {
        g_perfCounter->GraphicsStart();
    }
    TimeStart(c_timingFrameBody);

    LoadViewport();
    // The CPU may have changed vertices or textures since the last frame, and the graphics
    // processor's own caches would still hold the old ones.
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    ::SetVertexAttrFormat(0);
    GXSetDrawSync(c_drawSyncToken);
    FogSetEnable(2);
}

void zlRenderDevice_GameCube::EndFrame()
{
    Data& data = *m_data;
    if (!data.inFrame)
    {
        return;
    }
    // Stopped before the graph is drawn, so the graph's own cost is not counted in the frame body.
    TimeStop(c_timingFrameBody);
    TimeStop(c_timingGraph);
    if (IsSwitchOn(c_switchTimingGraphRender) && g_perfCounter != nullptr)
    {
        g_perfCounter->DrawGraph();
    }
    TimeStart(c_timingGraph);
    zlRenderDeviceBase::EndFrame();
    TimeStart(c_timingBetweenFrames);
    // The next BeginFrame waits for this marker, so it must follow all of the frame's drawing, the
    // graph included.
    GXSetDrawDone();
    data.firstFrame = false;
    data.inFrame = false;
    // The disc-error screen's device ends its frames inside the watch, which must not be entered again there.
    if (!IsDiscErrorDevice())
    {
        nuxCheckAndReset();
    }
}

// Video calls this at each retrace from its interrupt, so it must stay short and never wait. One
// counter restarts at zero with each first start, while the other takes the count that video
// passes in.
void RetraceCallback_GameCube(uint32_t count)
{
    ++g_displayRefreshCount;
    g_displayRefreshHwCount = count;
    LCStatusRefresh(0);
}
