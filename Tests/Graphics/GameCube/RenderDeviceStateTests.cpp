/*
 * Checks how engine values turn into graphics processor state, by setting them on the device and
 * comparing its getters, the fields of g_GCNDeviceState and pixels read from the frame. The
 * conversion tests need no device; the display mode and frame pacing tests build their own,
 * because the mode and the first frame depend on a fresh start. Tests that switch on lights, fog
 * or depth-only drawing switch them off again at the end.
 */
#include "GameCubeDeviceScope.h"
#include "ML_Matrix4x4.h"
#include "PlatformOptions.h"
#include "SceneTestSupport.h"
#include "VI.h"
#include "ZL_Color.h"
#include "ZL_DeviceLight.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_PerformanceManager.h"
#include "ZL_ShaderGroup.h"
#include "ZL_Shader_GameCube.h"
#include "ZL_TextureNative_GameCube.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(GameCubeConversion, ColoursBecomeProcessorBytes)
{
    GXColor packed;
    // The packed form has alpha in its top byte: 0x80 is alpha, then 10, 20, 30 are red, green and
    // blue.
    ConvertColourPackedToNative(packed, 0x80102030);
    EXPECT_EQ((std::vector<int>{packed.r, packed.g, packed.b, packed.a}), (std::vector<int>{0x10, 0x20, 0x30, 0x80}));

    // Truncated and not clamped: 1.0 is 255, 0.999 is 254, and a channel above 1 wraps.
    GXColor scaled;
    // Alpha is the first argument. 0.999 * 255 = 254.7 is cut to 254, 0.5 gives 127, and 1.004 *
    // 255 = 256.02 becomes 256, which wraps to 0 in a byte.
    ConvertColourToNative(scaled, zlColor(1.0f, 0.999f, 0.5f, 1.004f));
    EXPECT_EQ((std::vector<int>{scaled.r, scaled.g, scaled.b, scaled.a}), (std::vector<int>{254, 127, 0, 255}));
}

TEST(GameCubeConversion, MatricesTransposeBothWays)
{
    // The engine keeps the translation in its last row, the native matrix in its last column, so
    // 10 moves from row 3, column 0 to native[0][3]. The native form has no room for the fourth
    // column; the way back has to rebuild it as 0, 0, 0, 1, which the w check covers.
    const mlMatrix4x4 m({1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 1});
    Mtx native;
    ConvertMatrixToNative3x4(native, m);
    EXPECT_EQ(native[0][3], 10.0f);
    EXPECT_EQ(native[2][1], 6.0f);
    mlMatrix4x4 back;
    ConvertNative3x4ToMatrix(back, native);
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(back.row[row].x, m.row[row].x);
        EXPECT_EQ(back.row[row].z, m.row[row].z);
        EXPECT_EQ(back.row[row].w, m.row[row].w);
    }
}

using GameCubeDevice = GameCubeTest;

TEST_F(GameCubeDevice, StartsOnTheWholeFrameWithItsShadersAndWhiteTexture)
{
    ASSERT_NE(m_device.Get(), nullptr);
    zlDeviceViewport viewport;
    m_device->GetViewport(viewport);
    EXPECT_EQ(viewport.width, rmode->fbWidth);
    EXPECT_EQ(viewport.height, rmode->efbHeight);
    EXPECT_EQ(viewport.maxDepth, 1.0f);
    EXPECT_EQ(g_GCNDeviceState.initialised, 1);

    // Null does not leave the stage empty: the device binds its own white texture, which can be
    // read back like any other.
    m_device->SetTexture(0, nullptr);
    const auto* white = dynamic_cast<const zlTextureNative_GameCube*>(m_device->GetTexture(0));
    ASSERT_NE(white, nullptr);
    EXPECT_TRUE(white->IsLoaded());
    EXPECT_EQ(white->GetName(), "NULLWHITE");
    EXPECT_EQ(g_GCNDeviceState.texture, white);

    // A second start grows the FIFO; a third changes nothing.
    m_device->Startup();
    EXPECT_GT(g_zlFifoSize, 65536);
    // Kept to compare after the next start: the same pointer means the shader group was not
    // replaced.
    const zlShaderGroup* group = zlShaderManagerState::g_currentShaderGroup;
    m_device->Startup();
    EXPECT_EQ(zlShaderManagerState::g_currentShaderGroup, group);
    EXPECT_EQ(g_defaultShaderGroup->GetVertexFormatShaderBlock(1), 0x1C12u);
}

TEST_F(GameCubeDevice, RenderStatesAsTheProcessorNeedsThem)
{
    // The pixel blend becomes alpha blending under a global alpha, and stays while locked.
    m_device->SetRenderValue(zlRenderValue_GlobalAlpha, 0.5f);
    // Opaque is asked for, but a global alpha below 1 needs blending, so Alpha is stored. The
    // constant alpha is 0.5 * 255 = 127.5, cut to 127.
    m_device->SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Opaque);
    EXPECT_EQ(m_device->GetRenderState(zlRenderState_PixelBlend), zlPixelBlend_Alpha);
    EXPECT_EQ(g_ConstantColor_Multiply.a, 127);
    // Alpha goes back to 1 before the lock, so if Alpha blending is still reported after asking
    // for Additive, the lock is the cause.
    m_device->SetRenderValue(zlRenderValue_GlobalAlpha, 1.0f);
    m_device->SetRenderState(zlRenderState_BlendLock, 1);
    m_device->SetRenderState(zlRenderState_PixelBlend, zlPixelBlend_Additive);
    EXPECT_EQ(m_device->GetRenderState(zlRenderState_PixelBlend), zlPixelBlend_Alpha);
    m_device->SetRenderState(zlRenderState_BlendLock, 0);

    // Clamping one axis keeps the other's.
    m_device->SetRenderState(zlRenderState_TextureClamp, zlTextureClamp_ClampU);
    m_device->SetRenderState(zlRenderState_TextureClamp, zlTextureClamp_ClampV);
    EXPECT_EQ(g_GCNDeviceState.wrapS, GX_CLAMP);
    EXPECT_EQ(g_GCNDeviceState.wrapT, GX_CLAMP);

    // The fog colour is brightened until its brightest channel is full.
    const std::pair<uint32_t, std::vector<int>> fogColours[] = {
        {0xFF402010, {255, 127, 63}}, {0xFF000000, {0, 0, 0}}, {0xFFFF1020, {255, 16, 32}}};
    // 0xFF402010 has red 64 as its brightest channel, so all are scaled by 255 / 64: 32 becomes
    // 127.5 and 16 becomes 63.75, both cut. Black has no brightest channel to divide by and stays
    // black; 0xFFFF1020 is already full and is unchanged.
    for (const auto& [packed, expected] : fogColours)
    {
        m_device->SetRenderState(zlRenderState_FogColor, static_cast<int>(packed));
        const GXColor c = g_GCNDeviceState.fogColor;
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), expected) << std::hex << packed;
    }

    // Depth only writes no colour. An option is applied only when it changes, and a frame's start turns colour
    // writes back on without clearing the option, so setting it again then changes nothing.
    zlScreenVertex corners[2];
    corners[0].color = 0xFFFFFFFF;
    corners[1].x = 8.0f;
    corners[1].y = 8.0f;
    m_device->BeginFrame();
    m_device->SetTexture(0, nullptr);
    m_device->SetRenderOption(zlRenderOption_DepthOnly, true);
    m_device->RenderRect(corners[0], corners[1]);
    EXPECT_EQ(gxTest::ReadPixel(4, 4), gxTest::Rgb(0, 0, 0));
    m_device->EndFrame();
    m_device->BeginFrame();
    m_device->SetRenderOption(zlRenderOption_DepthOnly, true);
    m_device->RenderRect(corners[0], corners[1]);
    EXPECT_EQ(gxTest::ReadPixel(4, 4), gxTest::Rgb(255, 255, 255));
    // The option still reads true although colour has just been written, so the getter tells what
    // was last asked for, not what the processor is doing.
    EXPECT_TRUE(m_device->GetRenderOption(zlRenderOption_DepthOnly));
    m_device->SetRenderOption(zlRenderOption_DepthOnly, false);
    m_device->EndFrame();

    m_device->SetLightEnabled(3, true);
    // Light 3 is bit 3 of the mask, 0x8. Light 8 would be 0x100 and must leave no trace.
    m_device->SetLightEnabled(8, true);
    EXPECT_EQ(g_GCNDeviceState.lightMask, 0x8);
    m_device->SetLightEnabled(3, false);
}

TEST_F(GameCubeDevice, FogTypeAndExtentFollowTheDensity)
{
    // The density and start are fed in; the type and effective end are what the device must derive
    // from them, with the fog end fixed at 100.
    struct Case
    {
        float density;
        float start;
        int32_t type;
        float effectiveEnd;
    };
    // The effective end is start + f * (100 - start), where f is 1/d^2 or 1/sqrt(d). For d = 0.5,
    // f = 4 and the end is 10 + 4 * 90 = 370; for d = 0.1, f = 100 and it is 9010. The two 0.3
    // cases share f and differ only in start, which alone changes the type.
    const Case cases[] = {
        {0.5f, 10.0f, GX_FOG_PERSP_REVEXP, 10.0f + 4.0f * 90.0f},          // 1/d^2 although d is above 0.13
        {0.3f, 10.0f, GX_FOG_PERSP_LIN, 10.0f + 90.0f / std::sqrt(0.3f)},  // 1/sqrt(d), linear near the camera
        {0.3f, 30.0f, GX_FOG_PERSP_REVEXP, 30.0f + 70.0f / std::sqrt(0.3f)},
        {0.1f, 10.0f, GX_FOG_PERSP_REVEXP, 10.0f + 90.0f / (0.1f * 0.1f)},
    };
    m_device->SetRenderOption(zlRenderOption_Fog, true);
    m_device->SetRenderValue(zlRenderValue_FogEnd, 100.0f);
    for (const Case& check : cases)
    {
        m_device->SetRenderValue(zlRenderValue_FogDensity, check.density);
        m_device->SetRenderValue(zlRenderValue_FogStart, check.start);
        // Called after the density and start are set, so that the type and end read below belong
        // to this case and not the one before.
        m_device->FogSetEnable(2);
        EXPECT_EQ(g_GCNDeviceState.fogActive, 1);
        EXPECT_EQ(g_GCNDeviceState.fogType, check.type) << check.density;
        EXPECT_FLOAT_EQ(g_GCNDeviceState.effectiveFogEnd, check.effectiveEnd) << check.density;
    }
    m_device->FogSetEnable(0);
    EXPECT_EQ(g_GCNDeviceState.fogActive, 0);
    m_device->SetRenderOption(zlRenderOption_Fog, false);
}

TEST_F(GameCubeDevice, TransformsReadBackAsTheyWereGiven)
{
    // A quarter turn with a translation, so that swapped axes or a lost sign would show. The z
    // translation of 5 is held as -5 and has to be flipped back on reading; a sign change loses
    // nothing, so exact comparison works.
    const mlMatrix4x4 view({0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {3, -2, 5, 1});
    m_device->SetTransform(zlRenderTransform_View, view);
    mlMatrix4x4 back;
    m_device->GetTransform(zlRenderTransform_View, &back);
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(back.row[row].x, view.row[row].x);
        EXPECT_EQ(back.row[row].y, view.row[row].y);
        EXPECT_EQ(back.row[row].z, view.row[row].z);
    }
    // The engine looks down +z, the processor down -z.
    EXPECT_EQ(g_GCNDeviceState.view[2][3], -5.0f);

    // The depth terms map z = 1 to 0 and z = 101 to 1. They are the ones checked, since the
    // processor's depth range differs from the engine's.
    const mlMatrix4x4 parallel({0.1f, 0, 0, 0}, {0, 0.1f, 0, 0}, {0, 0, 0.01f, 0}, {0, 0, -0.01f, 1});
    m_device->SetTransform(zlRenderTransform_Projection, parallel);
    m_device->GetTransform(zlRenderTransform_Projection, &back);
    EXPECT_EQ(back.row[2].z, 0.01f);
    EXPECT_EQ(back.row[3].z, -0.01f);
}

TEST_F(GameCubeDevice, RefusalsAreReported)
{
    const FatalErrorLog log;
    EXPECT_EQ(m_device->CreateRenderSurface(16, 16, 32, static_cast<zlRenderSurfaceType>(1), nullptr), nullptr);
    EXPECT_TRUE(FatalErrorLog::Holds("Unsupported render surface type 1"));
    // Null on stage 1 is accepted without a report; only a real texture there is refused.
    m_device->SetTexture(1, nullptr);
    EXPECT_FALSE(FatalErrorLog::Holds("Non NULL stage"));
    // Puts the white texture on stage 0, which gives the next line a real texture to try on stage
    // 1.
    m_device->SetTexture(0, nullptr);
    m_device->SetTexture(1, m_device->GetTexture(0));
    EXPECT_TRUE(FatalErrorLog::Holds("Non NULL stage 1 texture"));
}

TEST(GameCubeDisplayMode, RefreshFollowsTheTelevision)
{
    // The options are global, so they are put back at the end; the checks in the loop do not stop
    // the test, so that line is reached even when one fails.
    const platform::Options saved = platform::GetOptions();
    for (const auto& [format, rate] :
         {std::pair{VITvFormat_Ntsc, 59.94f}, std::pair{VITvFormat_Pal, 50.0f}, std::pair{VITvFormat_Mpal, 50.0f}})
    {
        platform::Options options = saved;
        options.tvFormat = format;
        platform::SetOptions(options);
        // Built after the options are set, and anew for each format, because the mode is settled
        // when the device starts.
        const GameCubeDeviceScope device;
        EXPECT_EQ(device->GetDisplayModeInfo(0).refreshRate, rate) << format;
    }
    platform::SetOptions(saved);
}

TEST(GameCubeFramePacing, AFrameLastsItsMinimumOfRetracesExceptTheFirst)
{
    // Declared before the device, so the disc is there when the device starts and outlives it.
    const WhiteTextureDisc disc;
    GameCubeDeviceScope device;
    const auto retracesOf = [](const auto& step) {
        // Unsigned subtraction gives the right count even if the counter wraps during the step.
        const uint32_t before = VIGetRetraceCount();
        step();
        return VIGetRetraceCount() - before;
    };
    // The first frame is shown at the next retrace and not held.
    EXPECT_EQ(retracesOf([&] { device->BeginFrame(); }), 1u);
    device->EndFrame();

    // With this switch off, the hold measured below follows the frame rate state: 30 gives two
    // retraces, 60 gives one. The wait falls in BeginFrame, which is why that call is the one
    // measured.
    zlPerformanceManager::SetSwitch(zlPerformanceSwitch_WaitForVerticalBlank, false);
    device->SetRenderState(zlRenderState_FrameRate, 30);
    EXPECT_EQ(retracesOf([&] { device->BeginFrame(); }), 2u) << "30 a second holds a short frame for a second retrace";
    device->EndFrame();
    device->SetRenderState(zlRenderState_FrameRate, 60);
    EXPECT_EQ(retracesOf([&] { device->BeginFrame(); }), 1u);
    device->EndFrame();

    // Shutting down shows a last frame, then switches once more as a frame does, then waits a retrace.
    device->SetRenderState(zlRenderState_FrameRate, 30);
    // At 30 a second the last frame takes 2 retraces, the extra switch 2 more and the final wait
    // 1, so 5 in all.
    EXPECT_EQ(retracesOf([&] { device->Shutdown(); }), 2u + 2u + 1u);
    // The switch belongs to zlPerformanceManager and not to the device, so shutting down does not
    // reset it.
    zlPerformanceManager::SetSwitch(zlPerformanceSwitch_WaitForVerticalBlank, true);
}
