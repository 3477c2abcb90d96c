#include "PL_CollisionModelBox.h"
#include "PL_TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace
{
using Vector = std::array<double, 3>;

struct OrientedBox
{
    Vector centre;
    std::array<Vector, 3> axes;
    Vector radii;
};

double Dot(const Vector& a, const Vector& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

OrientedBox FromModel(const plCollisionModel& model)
{
    const auto& box = static_cast<const plCollisionModelBox&>(model);
    OrientedBox out;
    const mlVector3D& centre = box.GetCenter();
    out.centre = {centre.x, centre.y, centre.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const mlVector3D& normal = box.GetPlane(axis).m_normal;
        out.axes[axis] = {normal.x, normal.y, normal.z};
    }
    out.radii = {box.GetRadii().x, box.GetRadii().y, box.GetRadii().z};
    return out;
}

/// The separating-axis test of two oriented boxes in double precision: the 3 + 3 face axes and the 9 edge
/// products. True when no axis separates them.
bool Overlap(const OrientedBox& a, const OrientedBox& b)
{
    std::array<Vector, 15> axes;
    int count = 0;
    for (int i = 0; i < 3; ++i)
    {
        axes[count++] = a.axes[i];
        axes[count++] = b.axes[i];
        for (int j = 0; j < 3; ++j)
        {
            axes[count++] = Cross(a.axes[i], b.axes[j]);
        }
    }
    const Vector offset = {b.centre[0] - a.centre[0], b.centre[1] - a.centre[1], b.centre[2] - a.centre[2]};
    for (const Vector& axis : axes)
    {
        if (Dot(axis, axis) < 1e-12)
        {
            continue;
        }
        double reach = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            reach += a.radii[k] * std::abs(Dot(a.axes[k], axis)) + b.radii[k] * std::abs(Dot(b.axes[k], axis));
        }
        if (std::abs(Dot(offset, axis)) > reach)
        {
            return false;
        }
    }
    return true;
}

mlQuaternion RandomRotation(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    mlQuaternion rotation(normal(random), normal(random), normal(random), normal(random));
    rotation.Normalise();
    return rotation;
}
}  // namespace

TEST(BoxEarlyOut, NeverRejectsBoxesThatOverlap)
{
    // Random boxes at random places, resting and moving, against a separating-axis test of their start and current
    // copies: an overlap at either end must get past the early-out, whatever the cache word held before.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    int overlaps = 0;
    int rejections = 0;
    for (int trial = 0; trial < 400; ++trial)
    {
        const plCollisionModelBox first({-size(random), -size(random), -size(random)},
                                        {size(random), size(random), size(random)});
        const plCollisionModelBox second({-size(random), -size(random), -size(random)},
                                         {size(random), size(random), size(random)});
        const bool moving = trial % 2 == 1;
        const mlMatrix3x4 firstStart =
            plTestPlacement({coordinate(random), coordinate(random), coordinate(random)}, RandomRotation(random));
        const mlMatrix3x4 secondStart =
            plTestPlacement({coordinate(random), coordinate(random), coordinate(random)}, RandomRotation(random));
        const mlMatrix3x4 firstCurrent =
            moving
                ? plTestPlacement({coordinate(random), coordinate(random), coordinate(random)}, RandomRotation(random))
                : firstStart;
        const mlMatrix3x4 secondCurrent =
            moving
                ? plTestPlacement({coordinate(random), coordinate(random), coordinate(random)}, RandomRotation(random))
                : secondStart;

        plTestSweptPair pair(first, second);
        // A stale word from an earlier tick must not reject an overlap either.
        pair.Cache() = (trial % 3 == 0) ? 0 : (trial % 3 == 1 ? 0x4 : 0x2000);
        const bool rejected = pair.Sweep(firstStart, firstCurrent, secondStart, secondCurrent);
        const bool overlapAtStart =
            Overlap(FromModel(*pair.First().GetStartModel()), FromModel(*pair.Second().GetStartModel()));
        const bool overlapNow =
            Overlap(FromModel(*pair.First().GetCurrentModel()), FromModel(*pair.Second().GetCurrentModel()));
        if (overlapAtStart || overlapNow)
        {
            ++overlaps;
            EXPECT_FALSE(rejected) << trial;
        }
        rejections += rejected ? 1 : 0;
    }
    EXPECT_GT(overlaps, 40);
    EXPECT_GT(rejections, 40);
}

TEST(BoxEarlyOut, TheSeparatingFaceIsRememberedForTheNextTick)
{
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    // The second box beyond the first box's +y face at the start and now: the outcode bit of +y, 0x4.
    plTestSweptPair pair(box, box);
    ASSERT_TRUE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), plTestPlacement({0.0f, 3.0f, 0.0f}),
                           plTestPlacement({0.5f, 2.5f, 0.0f})));
    EXPECT_EQ(pair.Cache(), 0x4);
    // Next tick the face alone rejects while it still separates; once it no longer does, the full test clears it.
    ASSERT_TRUE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), plTestPlacement({0.5f, 2.5f, 0.0f}),
                           plTestPlacement({0.5f, 2.2f, 0.0f})));
    EXPECT_EQ(pair.Cache(), 0x4);
    ASSERT_FALSE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), plTestPlacement({0.5f, 2.2f, 0.0f}),
                            plTestPlacement({0.5f, 1.5f, 0.0f})));
    EXPECT_EQ(pair.Cache(), 0);
}

TEST(BoxEarlyOut, EachRememberedSideNamesItsOwnFace)
{
    // A box beyond two faces at once: the full test stores both sides, while either side remembered alone rejects
    // through its face and is kept as it was.
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    struct Case
    {
        mlVector3D position;
        int32_t firstSide;
        int32_t secondSide;
    };
    const Case cases[] = {
        {{3.0f, 3.0f, 0.0f}, 0x1, 0x4},     // +x, +y
        {{-3.0f, 0.0f, -3.0f}, 0x2, 0x20},  // -x, -z
        {{0.0f, -3.0f, 3.0f}, 0x8, 0x10},   // -y, +z
    };
    for (const Case& test : cases)
    {
        const mlMatrix3x4 at = plTestPlacement(test.position);
        plTestSweptPair pair(box, box);
        ASSERT_TRUE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), at, at));
        EXPECT_EQ(pair.Cache(), test.firstSide | test.secondSide);
        for (const int32_t side : {test.firstSide, test.secondSide})
        {
            pair.Cache() = side;
            ASSERT_TRUE(pair.Sweep(plTestPlacement({}), plTestPlacement({}), at, at));
            EXPECT_EQ(pair.Cache(), side) << test.position.x << " " << test.position.y;
        }
    }
}

TEST(BoxEarlyOut, AFaceOfTheSecondBoxGoesInTheHighBits)
{
    // A first box turned 45 degrees about z sees the second, below its -y face, only in the second box's frame: no
    // face of the first box has the whole second box beyond it.
    const plCollisionModelBox thin({-0.1f, -1.0f, -1.0f}, {0.1f, 1.0f, 1.0f});
    const plCollisionModelBox wide({-4.0f, -0.5f, -1.0f}, {4.0f, 0.5f, 1.0f});
    const mlQuaternion turn(mlAxis_Z, static_cast<float>(M_PI / 4.0));
    plTestSweptPair pair(thin, wide);
    const mlMatrix3x4 wideAt = plTestPlacement({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(pair.Sweep(plTestPlacement({}, turn), plTestPlacement({}, turn), wideAt, wideAt));
    EXPECT_EQ(pair.Cache(), static_cast<int32_t>(0x8 << 8));  // the wide box's -y face
    ASSERT_TRUE(pair.Sweep(plTestPlacement({}, turn), plTestPlacement({}, turn), wideAt, wideAt));
    EXPECT_EQ(pair.Cache(), static_cast<int32_t>(0x8 << 8));
}

TEST(BoxEarlyOut, PushingBoxesApartEndsTheOverlapTests)
{
    const plCollisionModelBox box({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
    plTestSweptPair pair(box, box);
    ASSERT_FALSE(pair.Rest(plTestPlacement({}), plTestPlacement({1.5f, 0.0f, 0.2f})));
    EXPECT_FALSE(pair.Test().IntersectionEarlyOut());
    ASSERT_TRUE(pair.Test().GetIntersection({-1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(pair.Result().m_depth, 0.5f, 1e-5f);

    // Half the way apart, they still overlap by the other half; all the way, nothing is left.
    pair.First().TranslateModelT1({-0.25f, 0.0f, 0.0f});
    ASSERT_FALSE(pair.Test().IntersectionEarlyOut());
    ASSERT_TRUE(pair.Test().GetIntersection({-1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(pair.Result().m_depth, 0.25f, 1e-5f);
    pair.First().TranslateModelT1({-0.5f, 0.0f, 0.0f});
    EXPECT_FALSE(pair.Test().IntersectionEarlyOut());  // they overlapped at the start, so the early-out cannot tell
    EXPECT_FALSE(pair.Test().GetIntersection({-1.0f, 0.0f, 0.0f}));

    // Boxes that were apart at the start and are pushed back beyond the same face are done with.
    plTestSweptPair moving(box, box);
    ASSERT_FALSE(moving.Sweep(plTestPlacement({}), plTestPlacement({}), plTestPlacement({3.0f, 0.0f, 0.0f}),
                              plTestPlacement({1.5f, 0.0f, 0.0f})));
    moving.First().TranslateModelT1({-1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(moving.Test().IntersectionEarlyOut());
}
