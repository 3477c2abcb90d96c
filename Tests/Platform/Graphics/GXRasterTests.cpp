#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GXDrawing.h"
#include "MTX.h"

using gxTest::Rgb;

namespace
{

constexpr GXColor c_step{10, 10, 10, 255};

/// Adds each triangle's colour where it covers, so a pixel touched twice shows 20.
void UseAdditiveBlend()
{
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_NOOP);
}

}  // namespace

TEST(GXRaster, AdjoiningTrianglesTouchEachPixelOnce)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255});
    UseAdditiveBlend();
    // A fan around an off-centre point with vertices off the pixel grid, and its hull a square
    // whose edges lie on pixel boundaries, so that every pixel inside is covered exactly once.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.7f, 0.7f);
    const float cx = 31.37f;
    const float cy = 29.81f;
    std::vector<std::pair<float, float>> ring;
    for (int i = 0; i < 8; ++i)
    {
        ring.emplace_back(8.0f + float(i) * 6.0f, 8.0f);
    }
    for (int i = 0; i < 8; ++i)
    {
        ring.emplace_back(56.0f, 8.0f + float(i) * 6.0f);
    }
    for (int i = 0; i < 8; ++i)
    {
        ring.emplace_back(56.0f - float(i) * 6.0f, 56.0f);
    }
    for (int i = 0; i < 8; ++i)
    {
        ring.emplace_back(8.0f, 56.0f - float(i) * 6.0f);
    }
    // Inner points, shared between neighbouring triangles, make many slanted shared edges.
    std::vector<std::pair<float, float>> inner;
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const float x = (ring[i].first + cx) * 0.5f + jitter(random);
        const float y = (ring[i].second + cy) * 0.5f + jitter(random);
        inner.emplace_back(x, y);
    }
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const size_t next = (i + 1) % ring.size();
        gxTest::Triangle(ring[i].first, ring[i].second, ring[next].first, ring[next].second, inner[i].first,
                         inner[i].second, c_step);
        gxTest::Triangle(ring[next].first, ring[next].second, inner[next].first, inner[next].second, inner[i].first,
                         inner[i].second, c_step);
        gxTest::Triangle(inner[i].first, inner[i].second, inner[next].first, inner[next].second, cx, cy, c_step);
    }
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, 64, 64);
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const bool inside = x >= 8 && x < 56 && y >= 8 && y < 56;
            const uint32_t expected = inside ? Rgb(10, 10, 10) : Rgb(0, 0, 0);
            if (pixels[size_t(y * 64 + x)] != expected && ++wrong <= 5)
            {
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << pixels[size_t(y * 64 + x)];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(GXRaster, PixelCentresAndTopLeftRule)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255});
    // A rectangle from 2 to 5 covers the centres 2.5, 3.5 and 4.5: three pixels each way.
    gxTest::Rectangle(2.0f, 2.0f, 5.0f, 5.0f, {255, 255, 255, 255});
    // Edges through pixel centres: the left and top one include them, the right and bottom not.
    gxTest::Rectangle(10.5f, 10.5f, 12.5f, 12.5f, {255, 0, 0, 255});
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, 16, 16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            uint32_t expected = Rgb(0, 0, 0);
            if (x >= 2 && x < 5 && y >= 2 && y < 5)
            {
                expected = Rgb(255, 255, 255);
            }
            if (x >= 10 && x < 12 && y >= 10 && y < 12)
            {
                expected = Rgb(255, 0, 0);
            }
            EXPECT_EQ(pixels[size_t(y * 16 + x)], expected) << x << ", " << y;
        }
    }
}

TEST(GXRaster, CullingKeepsClockwiseFronts)
{
    const struct
    {
        GXCullMode mode;
        bool clockwiseDrawn;
        bool anticlockwiseDrawn;
    } cases[] = {
        {GX_CULL_NONE, true, true},
        {GX_CULL_BACK, true, false},
        {GX_CULL_FRONT, false, true},
        {GX_CULL_ALL, false, false},
    };
    for (const auto& c : cases)
    {
        gxTest::Reset();
        gxTest::Clear({0, 0, 0, 255});
        GXSetCullMode(c.mode);
        gxTest::Triangle(0, 0, 8, 0, 0, 8, {255, 255, 255, 255});     // clockwise on screen
        gxTest::Triangle(16, 0, 16, 8, 24, 0, {255, 255, 255, 255});  // anticlockwise
        EXPECT_EQ(gxTest::ReadPixel(2, 2) == Rgb(255, 255, 255), c.clockwiseDrawn) << c.mode;
        EXPECT_EQ(gxTest::ReadPixel(18, 2) == Rgb(255, 255, 255), c.anticlockwiseDrawn) << c.mode;
    }
}

TEST(GXRaster, FloorThroughTheNearPlaneIsClipped)
{
    // Eye space: a floor at y = -1 from 5 units behind the eye to 20 in front, as wide as the view.
    // With a frustum of +-1 at distance 1, a floor point at distance d shows at y = -1 / d, so the
    // floor fills the rows below the horizon down to the bottom edge and nothing above it.
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 64, 64);
    const float n = 1.0f;
    const float f = 100.0f;
    const float projection[4][4] = {{n, 0, 0, 0}, {0, n, 0, 0}, {0, 0, -n / (f - n), -f * n / (f - n)}, {0, 0, -1, 0}};
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetViewport(0, 0, 64, 64, 0, 1);
    const GXColor floor{0, 200, 0, 255};
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    const float corners[4][3] = {{-50, -1, 5}, {50, -1, 5}, {50, -1, -20}, {-50, -1, -20}};
    for (const auto& corner : corners)
    {
        GXPosition3f32(corner[0], corner[1], corner[2]);
        GXColor4u8(floor.r, floor.g, floor.b, floor.a);
    }
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, 64, 64);
    for (int y = 0; y < 64; ++y)
    {
        // Rows above the horizon stay empty; those below where the far edge shows (y = -1/20) are floor.
        const float ndcY = 1.0f - (float(y) + 0.5f) / 32.0f;
        if (ndcY > 0.0f || ndcY < -0.06f)
        {
            const uint32_t expected = ndcY > 0.0f ? Rgb(0, 0, 0) : Rgb(0, 200, 0);
            for (int x = 0; x < 64; ++x)
            {
                EXPECT_EQ(pixels[size_t(y * 64 + x)], expected) << x << ", " << y;
            }
        }
    }
}

TEST(GXRaster, NonFiniteVerticesAreDropped)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255});
    const float nan = std::nanf("");
    gxTest::Triangle(0, 0, 30, 0, nan, 30, {255, 255, 255, 255});
    gxTest::Triangle(0, 0, INFINITY, 0, 0, 30, {255, 255, 255, 255});
    // The primitive after them is drawn as usual.
    gxTest::Triangle(0, 0, 8, 0, 0, 8, {255, 0, 0, 255});
    EXPECT_EQ(gxTest::ReadPixel(20, 2), Rgb(0, 0, 0));
    EXPECT_EQ(gxTest::ReadPixel(1, 1), Rgb(255, 0, 0));
}

TEST(GXRaster, DepthTestKeepsTheNearer)
{
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255});
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    gxTest::Rectangle(0, 0, 8, 8, {255, 0, 0, 255}, -100.0f);
    gxTest::Rectangle(4, 0, 12, 8, {0, 0, 255, 255}, -200.0f);  // farther: hidden where they overlap
    gxTest::Rectangle(0, 4, 12, 8, {0, 255, 0, 255}, -50.0f);   // nearer: in front of both
    EXPECT_EQ(gxTest::ReadPixel(5, 1), Rgb(255, 0, 0));
    EXPECT_EQ(gxTest::ReadPixel(10, 1), Rgb(0, 0, 255));
    EXPECT_EQ(gxTest::ReadPixel(5, 5), Rgb(0, 255, 0));
}

TEST(GXRaster, ColoursAreInterpolatedInEyeSpace)
{
    // A wall from (-1, 0, -1) to (3, 0, -3), red 0 at its near edge and 255 at its far one, fills the
    // view's width. Column u in -1 .. 1 shows the wall's point t = (1 + u) / (4 - 2 u), red 255 t;
    // interpolating on the screen instead would give 255 (1 + u) / 2.
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 64, 64);
    const float n = 0.5f;
    const float f = 100.0f;
    const float projection[4][4] = {{n, 0, 0, 0}, {0, n, 0, 0}, {0, 0, -n / (f - n), -f * n / (f - n)}, {0, 0, -1, 0}};
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetViewport(0, 0, 64, 64, 0, 1);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    const float corners[4][4] = {{-1, -1, -1, 0}, {3, -3, -3, 255}, {3, 3, -3, 255}, {-1, 1, -1, 0}};
    for (const auto& corner : corners)
    {
        // Divided by the projection's scale, so that the near edge lies at the view's left side.
        GXPosition3f32(corner[0] / n, corner[1] / n, corner[2]);
        GXColor4u8(uint8_t(corner[3]), 0, 0, 255);
    }
    const std::vector<uint32_t> row = gxTest::Read(0, 32, 64, 1);
    for (int x = 0; x < 64; ++x)
    {
        const float u = (float(x) + 0.5f) / 32.0f - 1.0f;
        const float red = 255.0f * (1.0f + u) / (4.0f - 2.0f * u);
        EXPECT_NEAR(float(row[size_t(x)] >> 24), red, 1.0f) << "column " << x;
    }
}

TEST(GXRaster, LinesAreOnePixelAcrossTheirMajorAxis)
{
    // Through pixel centres: a line from x = 2 to 12 on row 5, one from y = 2 to 12 on column 20,
    // and a strip around the rectangle (30, 2) to (40, 12) that closes on its first corner.
    gxTest::Reset();
    gxTest::Clear({0, 0, 0, 255}, 64, 16);
    const auto vertex = [](float x, float y) {
        GXPosition3f32(x, y, 0.0f);
        GXColor4u8(255, 255, 255, 255);
    };
    GXBegin(GX_LINES, GX_VTXFMT0, 4);
    vertex(2.0f, 5.5f);
    vertex(12.0f, 5.5f);
    vertex(20.5f, 2.0f);
    vertex(20.5f, 12.0f);
    GXBegin(GX_LINESTRIP, GX_VTXFMT0, 5);
    vertex(30.5f, 2.5f);
    vertex(40.5f, 2.5f);
    vertex(40.5f, 12.5f);
    vertex(30.5f, 12.5f);
    vertex(30.5f, 2.5f);
    const std::vector<uint32_t> pixels = gxTest::Read(0, 0, 64, 16);
    const auto lit = [&pixels](int x, int y) { return pixels[size_t(y * 64 + x)] == Rgb(255, 255, 255); };
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const bool horizontal = y == 5 && x >= 2 && x < 12;
            const bool vertical = x == 20 && y >= 2 && y < 12;
            const bool border =
                ((y == 2 || y == 12) && x >= 30 && x <= 40) || ((x == 30 || x == 40) && y >= 2 && y <= 12);
            if (!border)  // the strip is checked below, side by side
            {
                EXPECT_EQ(lit(x, y), horizontal || vertical) << x << ", " << y;
            }
        }
    }
    // The border is closed: each side shows along its length.
    for (int i = 3; i < 12; ++i)
    {
        EXPECT_TRUE(lit(30, i) && lit(40, i)) << i;
    }
    for (int i = 31; i < 40; ++i)
    {
        EXPECT_TRUE(lit(i, 2) && lit(i, 12)) << i;
    }
}
