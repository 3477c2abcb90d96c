#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BSPTestSupport.h"
#include "GXFrame.h"
#include "GameCubeDeviceScope.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_Viewport.h"

namespace
{
constexpr int c_width = 96;
constexpr int c_height = 72;
constexpr float c_pixelsPerUnit = 8.0f;

/// A square facing the camera (which looks along +X) at depth `depth`, spanning `left` to `left` + 4 across.
std::vector<auBSPTriangle> Square(float depth, float left, uint32_t color)
{
    auBSPVertex corners[4];
    const float spans[4][2] = {{left, -2.0f}, {left + 4.0f, -2.0f}, {left + 4.0f, 2.0f}, {left, 2.0f}};
    for (int corner = 0; corner < 4; ++corner)
    {
        corners[corner].position = {depth, spans[corner][0], spans[corner][1]};
        corners[corner].color = color;
    }
    return {{{corners[0], corners[1], corners[2]}, 0}, {{corners[0], corners[2], corners[3]}, 0}};
}
}  // namespace

/// The console's device draws a tree's polygons back to front: with the depth test off, the nearer of two
/// overlapping squares shows where they overlap, whichever the builder put first.
TEST_F(GameCubeTest, BSPTreeDrawsBackToFrontThroughTheConsolesDevice)
{
    ASSERT_NE(m_device.Get(), nullptr);
    zlPerformanceManager::Startup();
    constexpr uint32_t red = 0xFFFF0000;
    constexpr uint32_t green = 0xFF00FF00;
    for (const bool nearFirst : {false, true})
    {
        std::vector<auBSPTriangle> triangles = Square(20.0f, -3.0f, red);  // far, from left -3 to 1
        const std::vector<auBSPTriangle> nearer = Square(10.0f, -1.0f, green);
        triangles.insert(nearFirst ? triangles.begin() : triangles.end(), nearer.begin(), nearer.end());

        zlScene scene;
        auto* camera = new zlCamera;
        camera->SetParent(&scene, 0);
        camera->SetProjectionType(zlCamera::ProjectionType_Parallel);
        camera->SetParallelFrustumWidth(c_width / c_pixelsPerUnit);
        camera->SetClipRange(1.0f, 100.0f);
        std::unique_ptr<zlxGBSPTree> built = MakeTree(auBuildBSPTree(triangles));
        zlxGBSPTree* tree = built.release();
        tree->SetFarClipScale(1.0f);
        tree->SetParent(&scene, zlSceneNode::c_lastPosition);
        zlViewport viewport;
        viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(c_width), static_cast<float>(c_height)});
        zlSceneDisplay display;
        display.SetCamera(camera);
        display.SetViewport(&viewport);

        m_device->BeginFrame();
        m_device->SetRenderOption(zlRenderOption_DepthTest, false);
        display.Render();
        const std::vector<uint32_t> pixels = gxTest::Read(0, 0, c_width, c_height);
        m_device->EndFrame();
        m_device->SetRenderOption(zlRenderOption_DepthTest, true);

        // Left is +Y: a point `left` units across lies at pixel 48 - 8 left.
        const auto at = [&](float left) {
            return pixels[static_cast<size_t>(c_height / 2 * c_width + c_width / 2 - static_cast<int>(left * 8.0f))];
        };
        EXPECT_EQ(at(-2.0f), gxTest::Rgb(255, 0, 0)) << "only the far square";
        EXPECT_EQ(at(0.0f), gxTest::Rgb(0, 255, 0)) << "both: the near one is drawn last";
        EXPECT_EQ(at(2.0f), gxTest::Rgb(0, 255, 0)) << "only the near square";
        EXPECT_EQ(at(5.0f), gxTest::Rgb(0, 0, 0)) << "neither";
    }
}
