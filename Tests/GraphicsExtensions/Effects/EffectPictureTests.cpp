#include "EffectTestSupport.h"
#include "GameCubeDeviceScope.h"
#include "TestPictures.h"
#include "ZLX_EffectDisplayListSortingArray.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBase.h"
#include "ZLX_Sprite.h"
#include "ZLX_SpriteCylinder.h"
#include "ZLX_SpriteEllipse.h"
#include "ZL_Camera.h"
#include "ZL_PerformanceManager.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplay.h"
#include "ZL_TextureNative_GameCube.h"
#include "ZL_Viewport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Emitter = zlxParticleEmitterBase;

/// A parallel view 12 units wide into 96 x 72 pixels (8 a unit) from a camera turned away from every world axis.
/// Effects are placed by their offsets along the camera's left and up axes, 20 units ahead: if they did not face
/// the camera they would show foreshortened.
class EffectPicture : public GameCubeTest
{
protected:
    static constexpr int c_width = 96;
    static constexpr int c_height = 72;
    static constexpr float c_pixelsPerUnit = 8.0f;

    EffectPicture()
    {
        zlPerformanceManager::Startup();
        m_camera = new zlCamera;
        m_camera->SetParent(&m_scene, 0);
        m_camera->SetProjectionType(zlCamera::ProjectionType_Parallel);
        m_camera->SetParallelFrustumWidth(c_width / c_pixelsPerUnit);
        mlVector3D axis(0.3f, -0.4f, 1.0f);
        axis.Normalise();
        m_camera->SetOrientation(mlQuaternion(axis, 0.7f));
        m_camera->SetPosition({3.0f, -2.0f, 1.0f});
        m_viewport.SetScreenRect({0.0f, 0.0f, static_cast<float>(c_width), static_cast<float>(c_height)});
        m_display.SetCamera(m_camera);
        m_display.SetViewport(&m_viewport);
        m_group = new zlxEffectGroup;
        m_group->SetParent(&m_scene, zlSceneNode::c_lastPosition);
        const mlMatrix3x4& camera = m_camera->GetTransform()->GetMatrix();
        m_forward = camera.row[0];
        m_left = camera.row[1];
        m_up = camera.row[2];
        m_ahead = camera.GetTranslation() + m_forward * 20.0f;
    }

    ~EffectPicture() override { m_device->SetTexture(0, nullptr); }

    /// The world point `left` and `up` units from the middle of the view, `nearer` units nearer the camera.
    mlVector3D At(float left, float up, float nearer = 0.0f) const
    {
        return m_ahead + m_left * left + m_up * up - m_forward * nearer;
    }
    static int PixelX(float left) { return c_width / 2 - static_cast<int>(left * c_pixelsPerUnit); }
    static int PixelY(float up) { return c_height / 2 - static_cast<int>(up * c_pixelsPerUnit); }

    /// Draws the scene and then the effect display lists; the picture is saved when pictures are asked for.
    std::vector<uint32_t> Draw(const char* name)
    {
        m_device->BeginFrame();
        m_display.Render();
        zlxEffectManager::RenderDisplayLists();
        std::vector<uint32_t> pixels = gxTest::Read(0, 0, c_width, c_height);
        m_device->EndFrame();
        SaveTestPicture(PictureFromPixels(pixels, c_width, c_height), std::string("effects-") + name);
        return pixels;
    }

    static uint32_t Pixel(const std::vector<uint32_t>& pixels, float left, float up)
    {
        return pixels[static_cast<size_t>(PixelY(up) * c_width + PixelX(left))];
    }

    /// Counts the pixels of exactly this colour.
    static int Count(const std::vector<uint32_t>& pixels, uint32_t colour)
    {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }

    EffectManagerScope m_manager;
    zlScene m_scene;
    zlCamera* m_camera = nullptr;
    zlViewport m_viewport;
    zlSceneDisplay m_display;
    zlxEffectGroup* m_group = nullptr;
    mlVector3D m_forward;
    mlVector3D m_left;
    mlVector3D m_up;
    mlVector3D m_ahead;
};

constexpr uint32_t c_black = gxTest::Rgb(0, 0, 0);
}  // namespace

TEST_F(EffectPicture, EachParticleStyleShowsFacingTheCamera)
{
    struct Style
    {
        const char* name;
        Emitter::RenderStyle style;
        int particles;
        float speed;  ///< units a second along the camera's left
        int area;     ///< pixels covered
        float edge;   ///< left offset of the last covered pixel from the middle
    };
    // Balls: three squares of 1 by 1. Streaks: one particle stepping 2 a frame, half as long again as the radius
    // at each end. Motion blur: at rest under a still camera, a square of the radius. Strip: a ribbon through four.
    const Style styles[] = {
        {"balls", Emitter::RenderStyle_Balls, 3, 0.0f, 3 * 8 * 8, 3.5f},
        {"streaks", Emitter::RenderStyle_Streaks, 1, 4.0f, 40 * 8, 2.5f},
        {"motion-blur", Emitter::RenderStyle_MotionBlur, 1, 0.0f, 8 * 8, 0.5f},
        {"strip", Emitter::RenderStyle_Strip, 4, 0.0f, 48 * 8, 3.0f},
    };
    Emitter::SetTimeStep(0.5f);
    for (const Style& style : styles)
    {
        auto* emitter = new Emitter(style.particles, false);
        emitter->SetRenderStyle(style.style);
        emitter->SetRadius(0.5f);
        emitter->SetColor({1.0f, 1.0f, 0.8f, 0.2f});
        for (int index = 0; index < style.particles; ++index)
        {
            Emitter::ParticleBase& particle = emitter->GetParticleArray()[index];
            particle.age = 0.5f;
            particle.position = At(style.particles == 1 ? 0.0f : -3.0f + 6.0f * index / (style.particles - 1), 0.0f);
            particle.velocity = m_left * style.speed;
        }
        emitter->SetPosition(emitter->GetParticleArray()[style.particles - 1].position);
        m_group->AddEffect(emitter);

        Draw(style.name);  // a new display's first frame knows no camera motion yet
        const std::vector<uint32_t> pixels = Draw(style.name);
        const uint32_t colour = gxTest::Rgb(255, 204, 51);
        EXPECT_EQ(Pixel(pixels, 0.0f, 0.0f), colour) << style.name;
        EXPECT_NEAR(Count(pixels, colour), style.area, style.area / 10) << style.name;
        EXPECT_EQ(Count(pixels, colour) + Count(pixels, c_black), c_width * c_height) << style.name;
        EXPECT_EQ(Pixel(pixels, style.edge - 0.2f, 0.0f), colour) << style.name;
        EXPECT_EQ(Pixel(pixels, style.edge + 0.3f, 0.0f), c_black) << style.name;
        EXPECT_EQ(Pixel(pixels, 0.0f, 0.7f), c_black) << style.name;
        delete emitter;
    }
}

TEST_F(EffectPicture, EachSpriteKindShowsFacingTheCamera)
{
    auto* sprite = new zlxSprite;  // a square of 2 by 2 at left 3.5
    sprite->SetPosition(At(3.5f, 0.0f));
    sprite->SetColor(zlColorRed);
    m_group->AddEffect(sprite);
    // 1 wide and 4 tall, in the middle: in a group of its own that is moved there, so that it is drawn from the
    // device's model transform rather than the camera's.
    auto* moved = new zlxEffectGroup;
    moved->SetParent(&m_scene, zlSceneNode::c_lastPosition);
    moved->SetPosition(At(0.0f, 0.0f));
    ASSERT_FALSE(moved->IsRootLevel());
    auto* cylinder = new zlxSpriteCylinder;
    cylinder->SetRadius(0.5f);
    cylinder->SetAxis(m_up * 2.0f);
    cylinder->SetColor(zlColorGreen);
    moved->AddEffect(cylinder);
    auto* ellipse = new zlxSpriteEllipse;  // 3 wide and 1.5 tall at left -3.5
    ellipse->SetPosition(At(-3.5f, 0.0f));
    ellipse->SetAxes(m_left, m_up, m_forward);
    ellipse->SetScale({1.5f, 0.75f, 0.1f});
    ellipse->SetColor(zlColorBlue);
    m_group->AddEffect(ellipse);

    const std::vector<uint32_t> pixels = Draw("sprites");
    const uint32_t red = gxTest::Rgb(255, 0, 0);
    const uint32_t green = gxTest::Rgb(0, 255, 0);
    const uint32_t blue = gxTest::Rgb(0, 0, 255);
    EXPECT_NEAR(Count(pixels, red), 16 * 16, 20);
    EXPECT_NEAR(Count(pixels, green), 8 * 32, 20);
    EXPECT_NEAR(Count(pixels, blue), 24 * 12, 20);
    EXPECT_EQ(Pixel(pixels, 3.5f, 0.9f), red);
    EXPECT_EQ(Pixel(pixels, 3.5f, 1.2f), c_black);
    EXPECT_EQ(Pixel(pixels, 0.0f, 1.8f), green);
    EXPECT_EQ(Pixel(pixels, 0.75f, 0.0f), c_black);
    EXPECT_EQ(Pixel(pixels, -4.8f, 0.0f), blue);
    EXPECT_EQ(Pixel(pixels, -3.5f, 0.9f), c_black);
}

TEST_F(EffectPicture, ASortingListDrawsTheFurthestFirst)
{
    // Two half-transparent squares overlap; the near one is added first. Furthest first, the near blue shows over
    // the far red; the other way round, the depth test would have hidden the red where they overlap.
    zlxEffectManager::SetDisplayListMode(zlxEffectManager::DisplayListMode_DisplayLists);
    zlxEffectDisplayListSortingArray list(4, "transparent");
    zlxEffectManager::SetDisplayList(0, &list);
    zlxEffectManager::SetDefaultDisplayList(zlPixelBlend_Alpha, 0);
    const auto square = [this](const mlVector3D& position, const zlColor& colour) {
        auto* sprite = new zlxSprite;
        sprite->SetPosition(position);
        sprite->SetSortingParameter(position);
        sprite->SetColor(colour);
        sprite->SetPixelBlend(zlPixelBlend_Alpha);
        m_group->AddEffect(sprite);
    };
    square(At(0.5f, 0.0f, 5.0f), {0.5f, 0.0f, 0.0f, 1.0f});
    square(At(-0.5f, 0.0f), {0.5f, 1.0f, 0.0f, 0.0f});

    const std::vector<uint32_t> pixels = Draw("sorted");
    const uint32_t onlyNear = Pixel(pixels, 1.2f, 0.0f);
    const uint32_t onlyFar = Pixel(pixels, -1.2f, 0.0f);
    const uint32_t both = Pixel(pixels, 0.0f, 0.0f);
    EXPECT_EQ(onlyNear >> 24, 0u);
    EXPECT_GT(onlyNear >> 8 & 0xFF, 120u);
    EXPECT_GT(onlyFar >> 24, 120u);
    EXPECT_GT(both >> 24, 50u) << std::hex << both;  // the far red, halved under the near blue
    EXPECT_LT(both >> 24, 80u) << std::hex << both;
    EXPECT_GT(both >> 8 & 0xFF, 120u) << std::hex << both;
}

TEST_F(EffectPicture, ASpritesTextureStandsUprightAndAFrameShowsItsRectangle)
{
    // A texture of four quadrants, rows from the top: red and green, then blue and white.
    constexpr int c_size = 16;
    auTextureImage image;
    image.width = c_size;
    image.height = c_size;
    image.minFilter = GX_NEAR;
    image.magFilter = GX_NEAR;
    for (int row = 0; row < c_size; ++row)
    {
        for (int column = 0; column < c_size; ++column)
        {
            const bool top = row < c_size / 2;
            const bool left = column < c_size / 2;
            image.texels.push_back(top ? (left ? 0xFF0000FFu : 0x00FF00FFu) : (left ? 0x0000FFFFu : 0xFFFFFFFFu));
        }
    }
    auTextureFile file;
    std::string error;
    ASSERT_TRUE(file.Add(image, &error)) << error;
    m_disc.disc.Write("quadrants.tpl", file.Bytes());
    const auto texture = std::make_unique<zlTextureNative_GameCube>("quadrants", "quadrants");
    ASSERT_TRUE(texture->IsLoaded());

    auto* whole = new zlxSprite;  // 2 by 2 at left 2
    whole->SetPosition(At(2.0f, 0.0f));
    whole->SetTexture(texture.get());
    m_group->AddEffect(whole);
    auto* framed = new zlxSprite;  // the top right quadrant over the whole quad, at left -2
    framed->SetPosition(At(-2.0f, 0.0f));
    framed->SetTexture(texture.get());
    framed->FrameTexture({0.5f, 0.0f}, {1.0f, 0.5f});
    m_group->AddEffect(framed);

    const std::vector<uint32_t> pixels = Draw("textured");
    const uint32_t red = gxTest::Rgb(255, 0, 0);
    const uint32_t green = gxTest::Rgb(0, 255, 0);
    const uint32_t blue = gxTest::Rgb(0, 0, 255);
    const uint32_t white = gxTest::Rgb(255, 255, 255);
    EXPECT_EQ(Pixel(pixels, 2.5f, 0.5f), red);  // the picture's top left at the screen's top left
    EXPECT_EQ(Pixel(pixels, 1.5f, 0.5f), green);
    EXPECT_EQ(Pixel(pixels, 2.5f, -0.5f), blue);
    EXPECT_EQ(Pixel(pixels, 1.5f, -0.5f), white);
    EXPECT_EQ(Count(pixels, green), 8 * 8 + 16 * 16);
    EXPECT_EQ(Pixel(pixels, -2.5f, -0.5f), green);
    whole->SetTexture(nullptr);
    framed->SetTexture(nullptr);
}
