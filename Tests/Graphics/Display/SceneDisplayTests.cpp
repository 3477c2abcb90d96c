/*
 * Renders small scenes through zlSceneDisplay and compares the calls that reach a recording
 * device, in order. Marker nodes write their names into the same record as they draw, so drawing
 * can be placed among transform, light and clear calls. A View ties scene, camera, viewport and
 * display together, and the fixture supplies the device. Rendering also changes global state, such
 * as the current display and the world-to-camera transform, which a nested render must put back.
 * The projection and colour tests call the maths directly.
 */
#include "ML_Matrix4x4.h"
#include "RecordingDevice.h"
#include "ZL_Camera.h"
#include "ZL_DisplayListPerNode.h"
#include "ZL_MatrixUtil.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_SceneTraversalInfo.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
/// A visible node that writes its drawing into the device's record and may do more while it draws.
class MarkerNode : public zlSceneNode
{
public:
    MarkerNode(RecordingDevice& device, const char* name, zlSceneNode* parent) : m_device(device)
    {
        SetName(name);
        SetAttribute(zlSceneNodeAttribute_Visible);
        SetParent(parent, c_lastPosition);
    }

    void Render() override
    {
        m_device.Mark(std::string("draw ") + GetName());
        if (m_whileDrawing)
        {
            m_whileDrawing();
        }
    }

    std::function<void()> m_whileDrawing;

private:
    RecordingDevice& m_device;
};

/// A scene with a camera, seen through a display into a viewport.
struct View
{
    explicit View(const zlDeviceRect& rect)
    {
        camera = new zlCamera;
        // The camera has to be in a scene before SetCamera below, which refuses one that is not.
        camera->SetParent(&scene, 0);
        viewport.SetScreenRect(rect);
        display.SetCamera(camera);
        display.SetViewport(&viewport);
    }

    // Members are destroyed from last to first, so the display goes before the viewport and the
    // scene it works with.
    zlScene scene;
    zlCamera* camera = nullptr;
    zlViewport viewport;
    zlSceneDisplay display;
};

// Lighting calls for a scene to which no light was added. A plain frame makes them twice, before
// the transforms and after the clear, and the end of a nested display makes them once more for the
// outer one.
const std::vector<std::string> c_environmentCalls = {
    "SetRenderState(9, -1)",  "SetRenderValue(5, 0.5)",
    "SetRenderValue(6, 0.5)", "SetLight(0, type 2, direction 0 0 -1, color 1 1 1 1)",
    "SetLightEnabled(0, 1)",
};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

void ExpectSameMatrix(const mlMatrix4x4& actual, const mlMatrix4x4& expected)
{
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(actual.row[row].x, expected.row[row].x) << row;
        EXPECT_EQ(actual.row[row].y, expected.row[row].y) << row;
        EXPECT_EQ(actual.row[row].z, expected.row[row].z) << row;
        EXPECT_EQ(actual.row[row].w, expected.row[row].w) << row;
    }
}

class SceneDisplay : public ::testing::Test
{
protected:
    void SetUp() override { zlPerformanceManager::Startup(); }

    RecordingDevice m_device;
};
}  // namespace

TEST_F(SceneDisplay, RendersCullClearLightListsAndEndInOrder)
{
    // Edges, not sizes: left 10, top 20, right 330 and bottom 260 give the 320 by 240 viewport
    // expected below.
    View view({10.0f, 20.0f, 330.0f, 260.0f});
    // Channels run alpha, red, green, blue, so this is opaque blue and packs to ff0000ff.
    view.display.SetBackgroundColor({1.0f, 0.0f, 0.0f, 1.0f});
    new MarkerNode(m_device, "a", &view.scene);
    new MarkerNode(m_device, "b", &view.scene);

    view.display.Render();

    // Camera transforms come before the viewport and the clear, nodes follow in tree order, and
    // each node's transform and render state are set before it draws. The last two transforms
    // close the frame.
    const std::vector<std::string> expected = Joined({
        c_environmentCalls,
        {"SetTransform(2)", "SetTransform(1)"},
        {"SetViewport(10, 20, 320, 240, #ff0000ff, 0, 0, 1)", "ClearViewport(3, #ff0000ff, 1, 0)"},
        c_environmentCalls,
        {"SetTransform(5)", "SetRenderState(0, 63)", "draw a", "SetTransform(5)", "SetRenderState(0, 63)", "draw b"},
        {"SetTransform(0)", "SetTransform(5)"},
    });
    EXPECT_EQ(m_device.GetCalls(), expected);
    EXPECT_EQ(view.display.GetCurrentFrame(), 1);
    EXPECT_EQ(zlGetSceneDisplay(), nullptr);
    EXPECT_FALSE(zlSceneDisplay::IsAnyInstanceRendering());
}

TEST_F(SceneDisplay, ANestedDisplayLeavesTheOuterOnesListAndStateAsTheyWere)
{
    View outer({0.0f, 0.0f, 640.0f, 480.0f});
    View inner({0.0f, 0.0f, 320.0f, 240.0f});
    // The inner camera differs in place and in field of view, so a view or projection matrix left
    // over from it would not match the outer one.
    inner.camera->SetPosition({5.0f, 0.0f, 0.0f});
    inner.camera->SetFieldOfView(45.0f);
    auto* first = new MarkerNode(m_device, "outer first", &outer.scene);
    new MarkerNode(m_device, "outer second", &outer.scene);
    new MarkerNode(m_device, "inner", &inner.scene);

    bool renderingAfterInner = false;
    first->m_whileDrawing = [&] {
        const mlMatrix3x4 outerWorldToCamera = g_worldToCameraSpace;
        m_device.Mark("inner begins");
        inner.display.Render();
        m_device.Mark("inner ends");
        EXPECT_EQ(zlGetSceneDisplay(), &outer.display);
        renderingAfterInner = zlSceneDisplay::IsAnyInstanceRendering();
        EXPECT_EQ(g_worldToCameraSpace.row[3].x, outerWorldToCamera.row[3].x);
        ExpectSameMatrix(m_device.GetLastTransform(zlRenderTransform_Projection), outer.display.GetProjectionMatrix());
        ExpectSameMatrix(m_device.GetLastTransform(zlRenderTransform_View), outer.display.GetViewMatrix());
    };

    outer.display.Render();

    // Starts false and is set in the hook, so true shows both that the hook ran and that the outer
    // display still counted as rendering.
    EXPECT_TRUE(renderingAfterInner);
    EXPECT_EQ(m_device.GetCalls("draw"),
              (std::vector<std::string>{"draw outer first", "draw inner", "draw outer second"}));
    const std::vector<std::string>& calls = m_device.GetCalls();
    const auto innerEnd = std::find(calls.begin(), calls.end(), "inner ends");
    ASSERT_NE(innerEnd, calls.end());
    // The inner display's end, then the outer camera's transforms and lighting come back.
    const std::vector<std::string> restore =
        Joined({{"SetTransform(0)", "SetTransform(5)", "SetTransform(2)", "SetTransform(1)"}, c_environmentCalls});
    // Four transforms and five lighting calls make 9 entries; with fewer before the mark, stepping
    // back from it would pass the start of the record.
    ASSERT_GE(innerEnd - calls.begin(), static_cast<long>(restore.size()));
    EXPECT_EQ(std::vector<std::string>(innerEnd - static_cast<long>(restore.size()), innerEnd), restore);
    EXPECT_EQ(inner.display.GetCurrentFrame(), 1);
    EXPECT_EQ(zlGetSceneDisplay(), nullptr);
}

TEST_F(SceneDisplay, DrawsNothingWithoutCameraViewportOrSwitch)
{
    View view({0.0f, 0.0f, 64.0f, 64.0f});
    new MarkerNode(m_device, "a", &view.scene);

    zlPerformanceManager::SetSwitch(zlPerformanceSwitch_SceneDisplayRender, false);
    view.display.Render();
    // Switched on again before the viewport is removed, so the second render is stopped by the
    // missing viewport alone. The switch belongs to the manager, not to this display.
    zlPerformanceManager::SetSwitch(zlPerformanceSwitch_SceneDisplayRender, true);
    view.display.SetViewport(nullptr);
    view.display.Render();
    EXPECT_EQ(m_device.GetCalls(), std::vector<std::string>{});
    EXPECT_EQ(view.display.GetCurrentFrame(), 0);
}

TEST_F(SceneDisplay, ClearingFollowsTheDepthClearMode)
{
    View view({10.0f, 20.0f, 330.0f, 260.0f});
    // The arguments turn the depth clear off before drawing and on after it. Flags 3 of the normal
    // clear thus split into 1 for colour ahead of the nodes and 2 for depth behind them.
    view.display.SetDepthClearMode(false, true);
    view.display.Render();
    EXPECT_EQ(m_device.GetCalls("ClearViewport"),
              (std::vector<std::string>{"ClearViewport(1, #00000000, 1, 0)", "ClearViewport(2, #00000000, 0, 0)"}));

    m_device.ClearCalls();
    view.display.SetClearEnabled(false);
    view.display.Render();
    EXPECT_EQ(m_device.GetCalls("SetViewport").size(), 1u);  // only the clear after drawing sets it
}

TEST_F(SceneDisplay, ABorderIsFourBarsInsideTheViewport)
{
    View view({0.0f, 0.0f, 640.0f, 480.0f});
    // With width 4 in a 640 by 480 viewport the right bar starts at 640 - 4 = 636 and the bottom
    // one at 480 - 4 = 476. The bars overlap in the corners.
    view.display.SetBorderWidth(4);
    view.display.SetBorderColor({1.0f, 1.0f, 0.0f, 0.0f});
    view.display.Render();
    EXPECT_EQ(m_device.GetCalls("RenderRect"),
              (std::vector<std::string>{"RenderRect(0 0 #ffff0000 0 0)(640 4 #ffff0000 1 1)",
                                        "RenderRect(636 0 #ffff0000 0 0)(640 480 #ffff0000 1 1)",
                                        "RenderRect(0 0 #ffff0000 0 0)(4 480 #ffff0000 1 1)",
                                        "RenderRect(0 476 #ffff0000 0 0)(640 480 #ffff0000 1 1)"}));
    EXPECT_EQ(m_device.GetCalls("SetTexture").size(), 4u);
}

TEST_F(SceneDisplay, TheCameraChoosesTheProjectionAndItsParameters)
{
    View view({0.0f, 0.0f, 320.0f, 240.0f});
    view.camera->SetClipRange(2.0f, 200.0f);
    view.display.Render();
    // The angle is published in radians, 90 degrees times pi / 180, and the aspect is height over
    // width: 240 / 320 = 0.75.
    EXPECT_FLOAT_EQ(g_ps2CurrentFieldOfView, 90.0f * 0.017453292f);
    EXPECT_EQ(g_ps2CurrentAspectRatio, 0.75f);
    EXPECT_EQ(g_ps2CurrentNearClip, 2.0f);
    EXPECT_EQ(g_ps2CurrentFarClip, 200.0f);
    EXPECT_EQ(view.display.GetProjectionMatrix().row[2].w, -1.0f);

    view.camera->SetProjectionType(zlCamera::ProjectionType_Parallel);
    view.camera->SetParallelFrustumWidth(50.0f);
    view.display.Render();
    // A parallel camera still publishes an angle, a right angle whose half has tangent 1. Its
    // matrix scales x by 2 / width, here 2 / 50 = 0.04, and leaves w at 1, so nothing shrinks with
    // distance.
    EXPECT_EQ(g_ps2CurrentFieldOfView, 1.5707964f);
    EXPECT_FLOAT_EQ(g_ps2CurrentTanHalfFOV, 1.0f);
    EXPECT_EQ(view.display.GetProjectionMatrix().row[0].x, 2.0f / 50.0f);
    EXPECT_EQ(view.display.GetProjectionMatrix().row[3].w, 1.0f);
    EXPECT_EQ(zlCullTraversalInternal::g_allInView, 0);  // set for the cull, cleared at the end
}

TEST_F(SceneDisplay, ACameraOutsideASceneIsRefused)
{
    zlSceneDisplay display;
    zlCamera loose;
    display.SetCamera(&loose);
    EXPECT_EQ(display.GetCamera(), nullptr);
}

TEST_F(SceneDisplay, DisplaysShareOneDefaultListWhileAnyLives)
{
    // Raw pointers let the test choose when each display dies. The list goes with the last
    // display, so the final check holds only if no other display is alive.
    auto* first = new zlSceneDisplay;
    auto* second = new zlSceneDisplay;
    EXPECT_EQ(first->GetDisplayList(0), second->GetDisplayList(0));
    EXPECT_EQ(first->GetDisplayList(0), zlSceneDisplay::GetDefaultDisplayList());
    EXPECT_EQ(first->GetDisplayList(1), nullptr);
    delete first;
    EXPECT_NE(zlSceneDisplay::GetDefaultDisplayList(), nullptr);
    delete second;
    EXPECT_EQ(zlSceneDisplay::GetDefaultDisplayList(), nullptr);
}

TEST(Projection, PerspectiveAndParallelMatrices)
{
    mlMatrix4x4 m;
    zlMatrixUtil::SetProjectionMatrixPerspective(m, 1.0f, 10000.0f, 0.75f, 90.0f * 0.017453292f);
    // x is scaled by 1 / tan(45 degrees) = 1, and y by that over the aspect, 1 / 0.75 = 1.3333.
    EXPECT_FLOAT_EQ(m.row[0].x, 1.0f);
    EXPECT_FLOAT_EQ(m.row[1].y, 1.3333334f);
    EXPECT_EQ(m.row[2].w, -1.0f);
    EXPECT_EQ(m.row[3].w, 0.0f);
    // The device turns the camera's z round, so the near plane lies at z = -1: it maps to depth -1 and the far
    // plane to 0, after the division by w = -z.
    const auto depthAt = [&](float z) { return (z * m.row[2].z + m.row[3].z) / (z * m.row[2].w); };
    EXPECT_FLOAT_EQ(depthAt(-1.0f), -1.0f);
    EXPECT_NEAR(depthAt(-10000.0f), 0.0f, 1e-6f);

    zlMatrixUtil::SetProjectionMatrixParallel(m, 1.0f, 11.0f, 0.5f, 100.0f);
    // x scales by 2 / 100 = 0.02 and y by 0.02 / 0.5 = 0.04; z scales by 1 / (11 - 1) = 0.1 and is
    // shifted by the near distance times that, -0.1.
    EXPECT_EQ(m.row[0].x, 0.02f);
    EXPECT_EQ(m.row[1].y, 0.04f);
    EXPECT_EQ(m.row[2].z, 0.1f);
    EXPECT_EQ(m.row[3].z, -0.1f);
    EXPECT_EQ(m.row[3].w, 1.0f);
}

TEST(Color, ClampingHoldsEveryChannelInTheUnitRange)
{
    zlColor color{std::nanf(""), -0.5f, 2.0f, 0.25f};
    zlColorClampToValidRange(color);
    EXPECT_EQ(color.a, 0.0f);
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_EQ(color.g, 1.0f);
    EXPECT_EQ(color.b, 0.25f);
}

TEST(Color, PackingTruncatesEachChannelIntoItsOwnByte)
{
    // Each channel is multiplied by 255, cut to a whole number and kept to its low 8 bits: 0.5
    // gives 127.5 and 0x7F, 0.999 gives 254.7 and 0xFE, and -1 gives -255, whose low byte is 0x01.
    const std::pair<zlColor, uint32_t> cases[] = {
        {zlColorWhite, 0xFFFFFFFF},
        {{0.5f, 1.0f, 0.0f, 0.999f}, 0x7FFF00FE},
        {{1.0f, 2.0f, 0.0f, 0.0f}, 0xFFFE0000},  // 510 keeps to the red byte
        {{1.0f, -1.0f, 0.0f, 0.0f}, 0xFF010000},
    };
    for (const auto& [color, packed] : cases)
    {
        EXPECT_EQ(zlColorPack(color), packed) << color.a << " " << color.r << " " << color.g << " " << color.b;
    }
}

TEST_F(SceneDisplay, TheAttributeFilterAndTheTraversalRootChooseWhatIsDrawn)
{
    constexpr uint32_t c_gameBit = 0x10;  // one of the bits that every node has and no library operation tests
    View view({0.0f, 0.0f, 320.0f, 240.0f});
    auto* a = new MarkerNode(m_device, "a", &view.scene);
    auto* b = new MarkerNode(m_device, "b", &view.scene);
    new MarkerNode(m_device, "c", b);
    a->ClearAttribute(c_gameBit);
    const auto drawn = [&] {
        m_device.ClearCalls();
        view.display.Render();
        std::vector<std::string> marks;
        std::copy_if(m_device.GetCalls().begin(), m_device.GetCalls().end(), std::back_inserter(marks),
                     [](const std::string& call) { return call.starts_with("draw "); });
        return marks;
    };
    using Marks = std::vector<std::string>;

    EXPECT_EQ(drawn(), (Marks{"draw a", "draw b", "draw c"}));
    const uint32_t both = zlSceneNodeAttribute_Displayable | c_gameBit;
    // Both bits must now be set. Node a lost c_gameBit and drops out, while b and its child c
    // still have it.
    view.display.SetAttributeFilter(both, both);
    EXPECT_EQ(drawn(), (Marks{"draw b", "draw c"})) << "a node without the bit is left out";
    view.display.SetAttributeFilter(zlSceneNodeAttribute_Displayable, zlSceneNodeAttribute_Displayable);
    view.display.SetTraversalRoot(b);
    m_device.ClearCalls();
    view.display.Render();
    EXPECT_EQ(drawn(), (Marks{"draw b", "draw c"})) << "culling starts at the root given";
    view.display.SetTraversalRoot(nullptr);
    EXPECT_EQ(drawn(), (Marks{"draw a", "draw b", "draw c"}));
}
