#pragma once

#include "AU_TextureFile.h"
#include "GX.h"
#include "GXTexelCodec.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "TestDisc.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_RenderDevice_GameCube.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

/// The console's device, made by the back-end and started once, for one test; deleted (and so shut down) after.
class GameCubeDeviceScope
{
public:
    GameCubeDeviceScope()
    {
        nuxStartupPlatformEnvironment();
        m_device = dynamic_cast<zlRenderDevice_GameCube*>(zlRenderDeviceManager::CreateDevice());
        if (m_device != nullptr)
        {
            m_device->Startup();
        }
    }
    ~GameCubeDeviceScope() { zlRenderDeviceManager::DeleteDevice(m_device); }
    GameCubeDeviceScope(const GameCubeDeviceScope&) = delete;
    GameCubeDeviceScope& operator=(const GameCubeDeviceScope&) = delete;

    zlRenderDevice_GameCube& operator*() const { return *m_device; }
    zlRenderDevice_GameCube* operator->() const { return m_device; }
    zlRenderDevice_GameCube* Get() const { return m_device; }

private:
    zlRenderDevice_GameCube* m_device = nullptr;
};

/// The embedded frame buffer's colours over a rectangle, 0xRRGGBBFF row by row, read through a texture copy.
inline std::vector<uint32_t> ReadFrame(int left, int top, int width, int height)
{
    std::vector<uint8_t> copy(GXGetTexBufferSize(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE, 1));
    GXSetTexCopySrc(uint16_t(left), uint16_t(top), uint16_t(width), uint16_t(height));
    GXSetTexCopyDst(uint16_t(width), uint16_t(height), GX_TF_RGBA8, GX_FALSE);
    GXCopyTex(copy.data(), GX_FALSE);
    std::vector<uint32_t> texels(size_t(width) * size_t(height));
    gxTexelCodec::Decode(copy.data(), width, height, GX_TF_RGBA8, nullptr, 0, texels.data());
    return texels;
}

inline uint32_t ReadFramePixel(int x, int y)
{
    return ReadFrame(x, y, 1, 1)[0];
}

/// 0xRRGGBBFF, as ReadFrame gives colours.
constexpr uint32_t FrameRgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r << 24 | g << 16 | b << 8 | 0xFF;
}

/// A texture file of one colour (0xRRGGBBAA texels) in the given format.
inline std::vector<uint8_t> PlainTextureFile(uint32_t rgba, int size = 8, uint32_t format = GX_TF_RGBA8)
{
    auTextureImage image;
    image.width = size;
    image.height = size;
    image.format = format;
    image.texels.assign(size_t(size) * size_t(size), rgba);
    auTextureFile file;
    std::string error;
    EXPECT_TRUE(file.Add(image, &error)) << error;
    return file.Bytes();
}

/// A disc with the device's white texture on it.
struct WhiteTextureDisc
{
    WhiteTextureDisc() { disc.Write("blankwhite_8x8.tpl", PlainTextureFile(0xFFFFFFFF)); }
    TestDisc disc;
};

/// A disc with the device's white texture on it, and the device started from it.
class GameCubeTest : public ::testing::Test
{
protected:
    static std::vector<uint8_t> PlainTextureFile(uint32_t rgba, int size = 8, uint32_t format = GX_TF_RGBA8)
    {
        return ::PlainTextureFile(rgba, size, format);
    }

    WhiteTextureDisc m_disc;
    GameCubeDeviceScope m_device;
};
