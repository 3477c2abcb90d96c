/*
 * Checks how a render device registers itself, how starting, connecting and shutting down depend
 * on each other, and what the base class answers by default. Devices are made directly or through
 * zlRenderDeviceManager, which uses a creator function held by zlPlatformBackEnd. The singleton,
 * the prototype archive and the two back-end hooks are process-wide, so a test has to put them
 * back or later tests see its leftovers.
 */
#include "NUX_FatalError.h"
#include "RecordingDevice.h"
#include "ZL_PlatformBackEnd.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceExtension.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_System.h"
#include "ZL_Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// Writes its shutdown and its destruction into a log that outlives it.
class LoggingDevice : public zlRenderDeviceBase
{
public:
    // The log is kept by reference and written again from the destructor, so it must outlive the
    // device.
    explicit LoggingDevice(std::vector<std::string>& log) : m_log(log) {}
    ~LoggingDevice() override { m_log.push_back("deleted"); }
    void Shutdown() override
    {
        m_log.push_back("Shutdown");
        zlRenderDeviceBase::Shutdown();
    }

private:
    std::vector<std::string>& m_log;
};
}  // namespace

// Construction overwrites the singleton pointer, but destruction clears it whichever device it
// names: with two alive, deleting the first leaves null although the second still exists.
TEST(RenderDevice, TheNewestDeviceIsTheSingletonAndDeletingAnyClearsIt)
{
    auto first = std::make_unique<zlRenderDeviceBase>();
    EXPECT_EQ(zlGetRenderDevice(), first.get());
    auto second = std::make_unique<zlRenderDeviceBase>();
    EXPECT_EQ(zlRenderDeviceBase::s_instance, second.get());
    first.reset();
    EXPECT_EQ(zlGetRenderDevice(), nullptr);
}

TEST(RenderDevice, DeleteDeviceShutsARunningDeviceDownFirst)
{
    std::vector<std::string> log;
    auto* running = new LoggingDevice(log);
    // This device is running, so Shutdown is logged before the deletion; the one made further down
    // is not started and logs its deletion alone.
    running->Startup();
    zlRenderDeviceManager::DeleteDevice(running);
    EXPECT_EQ(log, (std::vector<std::string>{"Shutdown", "deleted"}));

    log.clear();
    zlRenderDeviceManager::DeleteDevice(new LoggingDevice(log));
    EXPECT_EQ(log, (std::vector<std::string>{"deleted"}));

    zlRenderDeviceManager::DeleteDevice(nullptr);
    EXPECT_EQ(zlGetRenderDevice(), nullptr);
}

TEST(RenderDevice, OnlyTheBaseClassConnectsItselfToTheGraphicsSystem)
{
    {
        // An object of exactly the base class sets up the prototype archive in Startup and drops
        // it in Shutdown. A derived device gets neither and has to call ConnectDevice and
        // DisconnectDevice itself.
        zlRenderDeviceBase device;
        device.Startup();
        EXPECT_TRUE(device.IsRunning());
        EXPECT_NE(zlSystemInternal::s_prototypeArchive, nullptr);
        device.Shutdown();
        EXPECT_FALSE(device.IsRunning());
        EXPECT_EQ(zlSystemInternal::s_prototypeArchive, nullptr);
    }
    {
        RecordingDevice derived;
        derived.Startup();
        EXPECT_TRUE(derived.IsRunning());
        EXPECT_EQ(zlSystemInternal::s_prototypeArchive, nullptr);
        derived.ConnectDevice();
        EXPECT_NE(zlSystemInternal::s_prototypeArchive, nullptr);
        // Shutdown stops the derived device but leaves the connection, so the archive stays until
        // DisconnectDevice.
        derived.Shutdown();
        EXPECT_NE(zlSystemInternal::s_prototypeArchive, nullptr);
        derived.DisconnectDevice();
        EXPECT_EQ(zlSystemInternal::s_prototypeArchive, nullptr);
    }
}

TEST(RenderDevice, DestroyingARunningDeviceDisconnectsIt)
{
    {
        // The device is still running and connected when the inner scope ends. Its destructor has
        // to do the disconnecting, since neither Shutdown nor DisconnectDevice is called here.
        RecordingDevice device;
        device.Startup();
        device.ConnectDevice();
    }
    EXPECT_EQ(zlSystemInternal::s_prototypeArchive, nullptr);
}

TEST(RenderDevice, TheBaseAnswersNotSupported)
{
    zlRenderDeviceBase device;
    const zlPlaneEquation plane = device.GetClipPlane(0);
    EXPECT_EQ(plane.c, 1.0f);
    EXPECT_EQ(plane.a + plane.b + plane.d, 0.0f);

    const zlTextureMemoryStatus memory = device.GetTextureMemoryStatus();
    // 0x20000000 bytes is 512 MiB, reported as wholly free because nothing is in use.
    EXPECT_EQ(memory.totalBytes, 0x20000000u);
    EXPECT_EQ(memory.largestFreeBytes, 0x20000000u);
    EXPECT_EQ(memory.usedBytes + memory.textureCount + memory.evictionCount, 0u);

    const zlFramePipelineStatus pipeline = device.GetFramePipelineStatus();
    EXPECT_TRUE(pipeline.isIdle);
    EXPECT_EQ(pipeline.shownFrame, zlFrameIndexNull);

    const zlDisplayModeInfo mode = device.GetDisplayModeInfo(-1);
    EXPECT_EQ(mode.width, 0);
    EXPECT_EQ(mode.pixelAspect, 1.0f);

    EXPECT_EQ(device.CreateExtension(zlRenderDeviceExtensionID_Animation), nullptr);
    EXPECT_EQ(device.GetRenderState(zlRenderState_PixelBlend), 0);
    EXPECT_FALSE(device.GetRenderOption(zlRenderOption_DepthTest));

    device.SetDisplayMode(3);
    EXPECT_EQ(device.GetDisplayMode(), 3);
}

TEST(RenderDevice, TheBaseKeepsTwoTextureStages)
{
    zlRenderDeviceBase device;
    const zlTexture brick("brick", "brick");
    const zlTexture* texture = &brick;
    // Stages 0 and 1 are stored. Setting stage 2 or -1 has no effect and reading them gives null,
    // so the index is checked at both ends.
    device.SetTexture(0, texture);
    device.SetTexture(1, texture);
    device.SetTexture(2, texture);
    device.SetTexture(-1, texture);
    EXPECT_EQ(device.GetTexture(0), texture);
    EXPECT_EQ(device.GetTexture(1), texture);
    EXPECT_EQ(device.GetTexture(2), nullptr);
    EXPECT_EQ(device.GetTexture(-1), nullptr);
}

TEST(RenderDevice, ExtensionIdsCompareWithLetterCase)
{
    EXPECT_TRUE(zlRenderDeviceExtension::CompareExtensionID("ConsoleText", zlRenderDeviceExtensionID_ConsoleText));
    EXPECT_FALSE(zlRenderDeviceExtension::CompareExtensionID("consoletext", zlRenderDeviceExtensionID_ConsoleText));
}

namespace
{
// At namespace scope because the lambda that fills it captures nothing and so can't reach a local
// of the test.
std::vector<std::string> g_screens;
}

TEST(RenderDevice, ThePlatformBackEndMakesTheDeviceAndShowsFatalErrors)
{
    const zlPlatformBackEnd::DeviceCreator savedCreator = zlPlatformBackEnd::g_createDevice;
    zlPlatformBackEnd::g_createDevice = nullptr;
    EXPECT_EQ(zlRenderDeviceManager::CreateDevice(), nullptr);
    zlPlatformBackEnd::g_createDevice = []() -> zlRenderDeviceBase* { return new RecordingDevice; };
    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    // Put back before the ASSERT, which leaves the test at once on failure and would otherwise
    // leave the test's creator installed.
    zlPlatformBackEnd::g_createDevice = savedCreator;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(zlGetRenderDevice(), device);
    EXPECT_FALSE(device->IsRunning());
    zlRenderDeviceManager::DeleteDevice(device);

    // The library installs its screen as the fatal-error display before main.
    g_screens.clear();
    const zlPlatformBackEnd::FatalErrorScreen savedScreen = zlPlatformBackEnd::g_renderFatalErrorScreen;
    zlPlatformBackEnd::g_renderFatalErrorScreen = [](const char* text) { g_screens.push_back(text); };
    nuxInternal::FatalErrorStream::s_instance << "Cannot read harbour.zbin\n";
    zlPlatformBackEnd::g_renderFatalErrorScreen = savedScreen;
    ASSERT_EQ(g_screens.size(), 1u);
    EXPECT_NE(g_screens[0].find("Cannot read harbour.zbin"), std::string::npos);
}
