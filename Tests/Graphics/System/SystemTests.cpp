/*
 * Checks the graphics library's process-wide services through their static functions: build
 * identity, resource counters, performance switches, and the start and stop of the whole system.
 * State lives in globals rather than in objects the tests own, so the manager tests call Startup
 * before they read anything. The last test takes the system from StartupInternal to Shutdown and
 * uses the node factory in between to see which classes were registered. Hooks and callbacks that
 * a test installs are put back before it ends.
 */
#include "SceneTestSupport.h"
#include "ZL_Camera.h"
#include "ZL_InformationNode.h"
#include "ZL_LightSoftImage.h"
#include "ZL_MeshEnvelope.h"
#include "ZL_MeshSurface.h"
#include "ZL_MeshVertexBlend.h"
#include "ZL_MeshVertexTween.h"
#include "ZL_PerformanceManager.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_ResourceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneNodeFactory.h"
#include "ZL_SceneNodeInstance.h"
#include "ZL_System.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

TEST(GraphicsSystem, AMismatchedBuildIsReportedOnce)
{
    // Must stand before the first CheckVersion call: its constructor empties the shared message
    // list and installs the callback that fills it, so the counts below start from zero.
    const FatalErrorLog log;
    // These literals have to equal the library's own version and configuration, so a change to
    // either means updating this test, including the report text below.
    zlSystem::CheckVersion(0x21110042, 0x716);
    EXPECT_TRUE(FatalErrorLog::Messages().empty());

    // Differs from the library's version in the last digit alone, with the same configuration, so
    // a near miss must be reported too.
    zlSystem::CheckVersion(0x21110043, 0x716);
    ASSERT_EQ(FatalErrorLog::Messages().size(), 1u);
    EXPECT_NE(FatalErrorLog::Messages()[0].find("zlSystem::CheckBuildVersion() -- version/configuration mismatch\n"
                                                "   client:  version=21110043 configuration=00000716\n"
                                                "   library: version=21110042 configuration=00000716\n"),
              std::string::npos)
        << FatalErrorLog::Messages()[0];
}

TEST(GraphicsSystem, BuildIdentityTexts)
{
    // The hexadecimal fields are printed in decimal: 2, then 1 as "01", 0x11 as "17" and 0x0042 as
    // "0066".
    EXPECT_EQ(zlSystem::FormatVersion(0x21110042), "2.01.17.0066");
    EXPECT_EQ(zlSystem::FormatConfiguration(0x716), "release profile lean-and-mean retail");
    // The three trailing spaces are part of the expected text: the separators stay even when the
    // words after them are empty.
    EXPECT_EQ(zlSystem::FormatConfiguration(0x1), "debug   ");
}

TEST(ResourceManager, SamplingMovesOneCounterOfEveryType)
{
    zlResourceManager::Startup();
    for (int type = 0; type < zlResourceType_Count; ++type)
    {
        // Each type gets its own non-zero value (type 0 holds 1, type 1 holds 2), so a counter
        // moved to the wrong type, or not moved at all, shows up below.
        zlResourceManager::GetResourceStatus(static_cast<zlResourceType>(type), zlResourceCounter_Cull)->current =
            static_cast<uint32_t>(type + 1);
        // A second counter that the sampling of Cull must leave alone; it is expected to be 7
        // still afterwards.
        zlResourceManager::GetResourceStatus(static_cast<zlResourceType>(type), zlResourceCounter_Render)->current = 7;
    }
    zlResourceManager::BeginSamplingPeriod(zlResourceCounter_Cull);
    for (int type = 0; type < zlResourceType_Count; ++type)
    {
        const auto kind = static_cast<zlResourceType>(type);
        EXPECT_EQ(zlResourceManager::GetResourceStatus(kind, zlResourceCounter_Cull)->previous,
                  static_cast<uint32_t>(type + 1));
        EXPECT_EQ(zlResourceManager::GetResourceStatus(kind, zlResourceCounter_Cull)->current, 0u);
        EXPECT_EQ(zlResourceManager::GetResourceStatus(kind, zlResourceCounter_Render)->current, 7u);
    }
    EXPECT_STREQ(zlResourceManager::GetTypeName(zlResourceType_SceneStreamConnection), "SceneStreamConnection");
    EXPECT_STREQ(zlResourceManager::GetCounterName(zlResourceCounter_Unnamed), "<unknown>");
    EXPECT_STREQ(zlResourceManager::GetCounterName(zlResourceCounter_Serialise), "Serialise");
}

TEST(PerformanceManager, StartsWithTheDebugAidsOff)
{
    zlPerformanceManager::Startup();
    for (int index = 0; index < zlPerformanceSwitch_Count; ++index)
    {
        // Relies on the order of the enumeration: a switch placed at or after
        // WireframeSceneNodeAxes is expected to start off, and one placed before it to start on,
        // TimingTextRender excepted.
        const bool debugAid =
            index == zlPerformanceSwitch_TimingTextRender || index >= zlPerformanceSwitch_WireframeSceneNodeAxes;
        EXPECT_EQ(zlPerformanceManager::IsSwitchOn(static_cast<zlPerformanceSwitch>(index)), !debugAid) << index;
    }
    EXPECT_STREQ(zlPerformanceManagerInternal::g_performanceSwitchNameArray[zlPerformanceSwitch_WaitForVerticalBlank],
                 "WaitForVerticalBlank");
    EXPECT_EQ(zlPerformanceManagerInternal::g_performanceTargetArray[0], 30.0f);
    EXPECT_EQ(zlPerformanceManager::GetProcessorCounter(), 1);
    // The graphics system's static initialiser made the profiler before any test ran.
    ASSERT_NE(zlPerformanceManager::s_profiler, nullptr);
    EXPECT_EQ(&zlPerformanceManager::GetProfiler(), zlPerformanceManager::s_profiler);
}

namespace
{
// At namespace scope so that the lambda below can count its calls without capturing anything.
int g_extensionRegistrations = 0;
}

TEST(GraphicsSystem, StartupRegistersTheLibrarysNodeClassesAndTheExtensionsLast)
{
    g_extensionRegistrations = 0;
    zlSystemInternal::g_registerExtensionClasses = [] {
        ++g_extensionRegistrations;
        // An extension registered after the library's own classes wins over a name they share.
        zlSceneNodeFactory::RegisterClass("Light", typeid(zlCamera),
                                          &zlSceneNodeMakerTemplate<zlCamera>::CreateInstance);
    };
    EXPECT_TRUE(zlSystem::StartupInternal());
    // Cleared straight after startup so that a later start in the same process doesn't register
    // this test's override again.
    zlSystemInternal::g_registerExtensionClasses = nullptr;
    EXPECT_TRUE(zlSystem::IsRunning());
    EXPECT_EQ(g_extensionRegistrations, 1);

    // "Light" is expected to give a zlCamera, which holds only if the extension hook ran after the
    // library's own registrations.
    const std::pair<const char*, const std::type_info*> classes[] = {
        {"SceneNode", &typeid(zlSceneNode)},
        {"Camera", &typeid(zlCamera)},
        {"Scene", &typeid(zlScene)},
        {"Instance", &typeid(zlSceneNodeInstance)},
        {"InformationNode", &typeid(zlInformationNode)},
        {"LightSoftImage", &typeid(zlLightSoftImage)},
        {"Light", &typeid(zlCamera)},
        {"Mesh", &typeid(zlMeshSurface)},
        {"MeshEnvelope", &typeid(zlMeshEnvelope)},
        {"MeshVertexBlend", &typeid(zlMeshVertexBlend)},
        {"MeshVertexTween", &typeid(zlMeshVertexTween)},
    };
    for (const auto& [name, type] : classes)
    {
        const std::unique_ptr<zlSceneNode> node(zlSceneNodeFactory::CreateInstance(name));
        ASSERT_NE(node, nullptr) << name;
        const zlSceneNode& made = *node;
        // Through a reference to a polymorphic class, typeid gives the dynamic type, so a maker
        // that built a mere zlSceneNode for "Camera" would fail here.
        EXPECT_EQ(typeid(made), *type) << name;
    }
    EXPECT_TRUE(zlPerformanceManager::IsSwitchOn(zlPerformanceSwitch_SceneDisplayRender));

    new zlRenderDeviceBase;
    zlSystem::Shutdown();
    EXPECT_FALSE(zlSystem::IsRunning());
    EXPECT_EQ(zlGetRenderDevice(), nullptr);
    // "Camera" could be made before Shutdown, so null here shows that the registrations went with
    // it.
    EXPECT_EQ(zlSceneNodeFactory::CreateInstance("Camera"), nullptr);
}
