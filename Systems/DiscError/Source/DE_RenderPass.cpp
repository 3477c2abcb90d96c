#include "DE_DiscErrorScreen.h"

#include "GX.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "VI.h"

void __DEMOBeforeRender()
{
    const auto width = static_cast<float>(rmode->fbWidth);
    const auto height = static_cast<float>(rmode->efbHeight);
    if (rmode->field_rendering != 0)
    {
        GXSetViewportJitter(0.0f, 0.0f, width, height, 0.0f, 1.0f, VIGetNextField());
    }
    else
    {
        GXSetViewport(0.0f, 0.0f, width, height, 0.0f, 1.0f);
    }
    // The game's last viewport may have been a part of the screen; its own next frame sets its scissor again.
    GXSetScissor(0, 0, rmode->fbWidth, rmode->efbHeight);
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
}

void __DEMODoneRender()
{
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    GXSetColorUpdate(GX_TRUE);
    GXDrawDone();
    __DEMOSwapBuffers();
}

void __DEMOSwapBuffers()
{
    VISetNextFrameBuffer(DemoCurrentBuffer);
    VISetBlack(false);
    VIFlush();
    VIWaitForRetrace();
    GXCopyDisp(DemoCurrentBuffer, GX_TRUE);
}
