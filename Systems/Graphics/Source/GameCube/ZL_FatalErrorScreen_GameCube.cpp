/*
 * Draws two special full-screen passes on the GameCube: a fatal error message shown for a fixed
 * number of frames, and a quad that resets the depth buffer without changing the picture. The two
 * do not call each other.
 */
#include "ZL_RenderDevice_GameCube.h"

#include "GX.h"
#include "MTX.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDeviceExtension.h"

namespace
{

constexpr int c_fatalErrorFrames = 10;
constexpr uint32_t c_fatalErrorBackground = 0xFF000000;
constexpr uint32_t c_fatalErrorText = 0xFFFFFFFF;
constexpr float c_fatalErrorScale = 0.7f;
constexpr int c_textColumn = 2;
constexpr int c_titleRow = 4;
constexpr int c_messageRow = 6;
constexpr float c_screenFar = 255.0f;
constexpr float c_clearDepthZ = -254.99f;

}  // namespace

void zlGCN_RenderFatalErrorScreen(const char* message)
{
    auto* device = dynamic_cast<zlRenderDevice_GameCube*>(zlGetRenderDevice());
    // The cast also gives null when there is no device at all, so every unsuitable case leaves
    // without drawing.
    if (device == nullptr || !device->IsStarted())
    {
        return;
    }
    // Closes the frame that was under way when the error struck, before new ones begin.
    device->EndFrame();
    zlRenderDeviceExtension* console = device->CreateExtension(zlRenderDeviceExtensionID_ConsoleText);
    device->SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_fatalErrorBackground));
    for (int frame = 0; frame < c_fatalErrorFrames; ++frame)
    {
        device->BeginFrame();
        // Only g_printText is tested, so the scale and colour functions must be installed together
        // with it.
        if (console != nullptr && zlConsoleTextBackEnd::g_printText != nullptr)
        {
            zlConsoleTextBackEnd::g_setScale(console, c_fatalErrorScale);
            zlConsoleTextBackEnd::g_setColor(console, c_fatalErrorText);
            zlConsoleTextBackEnd::g_printText(console, c_textColumn, c_titleRow, "Fatal Error:");
            zlConsoleTextBackEnd::g_printText(console, c_textColumn, c_messageRow, message);
        }
        device->EndFrame();
    }
}

void zlClearZBuffer_GameCube()
{
    GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
    // Source times zero plus destination times one leaves the colours on screen as they are.
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ZERO, GX_BL_ONE, GX_LO_NOOP);
    GXSetChanMatColor(GX_COLOR0A0, c_Black);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_REG, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumChans(1);
    GXSetNumTexGens(0);
    // Format 0 clears the vertex descriptors and the remembered format, so the next immediate draw
    // sets up its own layout again.
    SetVertexAttrFormat(0);
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    Mtx44 orthographic;
    C_MTXOrtho(orthographic, 0.0f, g_efbHeight, 0.0f, g_fbWidth, 0.0f, c_screenFar);
    GXSetProjection(orthographic, GX_ORTHOGRAPHIC);
    GXSetCurrentMtx(GX_IDENTITY);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    // Just inside the far plane at 255: the quad is not clipped, yet writes almost the greatest
    // depth.
    GXPosition3f32(g_fbWidth, 0.0f, c_clearDepthZ);
    GXPosition3f32(g_fbWidth, g_efbHeight, c_clearDepthZ);
    GXPosition3f32(0.0f, g_efbHeight, c_clearDepthZ);
    GXPosition3f32(0.0f, 0.0f, c_clearDepthZ);
    const GCNDeviceState& state = g_GCNDeviceState;
    // Only depth and blending are set again; later draws must set their own projection, matrix and
    // TEV stage.
    GXSetZMode(state.depthTest, GX_LEQUAL, state.depthWrite);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ONE, GX_LO_NOOP);
}
