#include <gtest/gtest.h>

#include <numbers>

#include "MTX.h"

namespace
{

Vec Through(const Mtx m, Vec v)
{
    Vec out;
    PSMTXMultVec(m, &v, &out);
    return out;
}

}  // namespace

TEST(MTX, OrthoPutsTheBoxOnClipSpaceAndTwoDimensionsOnTheNearPlane)
{
    // 2-D drawing lies at eye z = 0, which must land exactly on the near plane, z = -w, to be kept.
    Mtx44 m;
    C_MTXOrtho(m, 0.0f, 480.0f, 0.0f, 640.0f, 0.0f, 255.0f);
    const auto clip = [&m](float x, float y, float z, int row) {
        return m[row][0] * x + m[row][1] * y + m[row][2] * z + m[row][3];
    };
    EXPECT_EQ(clip(0, 0, 0, 2), -1.0f);
    EXPECT_EQ(clip(0, 0, -255, 2), 0.0f);
    EXPECT_EQ(clip(0, 0, 0, 0), -1.0f);
    EXPECT_EQ(clip(640, 0, 0, 0), 1.0f);
    EXPECT_EQ(clip(0, 0, 0, 1), 1.0f);  // top, with y growing downward on the screen
    EXPECT_EQ(clip(0, 480, 0, 1), -1.0f);
    EXPECT_EQ(clip(320, 240, -100, 3), 1.0f);
}

TEST(MTX, ConcatAppliesTheRightMatrixFirst)
{
    Mtx scale;
    Mtx move;
    Mtx both;
    PSMTXScale(scale, 2.0f, 3.0f, 4.0f);
    PSMTXTrans(move, 1.0f, 1.0f, 1.0f);
    PSMTXConcat(scale, move, both);  // move, then scale
    const Vec moved = Through(both, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(moved.x, 4.0f);
    EXPECT_EQ(moved.y, 9.0f);
    EXPECT_EQ(moved.z, 16.0f);
    PSMTXConcat(both, both, both);  // the result may alias its arguments
    const Vec twice = Through(both, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(twice.x, 2.0f * (2.0f * 1.0f + 1.0f));
    EXPECT_EQ(twice.y, 3.0f * (3.0f * 1.0f + 1.0f));
}

TEST(MTX, QuarterTurnsAreCounterClockwiseAboutTheirAxis)
{
    const struct
    {
        char axis;
        Vec from;
        Vec to;
    } cases[] = {
        {'x', {0, 1, 0}, {0, 0, 1}},
        {'Y', {0, 0, 1}, {1, 0, 0}},
        {'z', {1, 0, 0}, {0, 1, 0}},
        {'w', {1, 2, 3}, {1, 2, 3}},  // no such axis: the identity
    };
    for (const auto& c : cases)
    {
        Mtx m;
        PSMTXRotRad(m, c.axis, std::numbers::pi_v<float> / 2.0f);
        Vec turned;
        PSMTXMultVecSR(m, &c.from, &turned);
        EXPECT_NEAR(turned.x, c.to.x, 1e-6f) << c.axis;
        EXPECT_NEAR(turned.y, c.to.y, 1e-6f) << c.axis;
        EXPECT_NEAR(turned.z, c.to.z, 1e-6f) << c.axis;
    }
}
