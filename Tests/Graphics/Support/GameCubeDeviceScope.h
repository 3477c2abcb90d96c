#pragma once

#include "AU_TextureFile.h"
#include "GX.h"
#include "GXFrame.h"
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
