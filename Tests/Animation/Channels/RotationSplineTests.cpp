/*
 * Checks how rotation splines are converted, packed and reduced. Rotation vectors become unit
 * quaternions, quaternion splines become packed ones whose keys count tenths of a second, and a
 * channel's reduction drops keys and packs what is left. Each result is sampled beside its source
 * spline and the difference is held to a tolerance. Reading a packed spline delivers its value in
 * the global ruGlobalQuaternion, so it has to be compared before the next read.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationRotation.h"
#include "RU_RotationSplines.h"
#include "SceneTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// This is the plain four-component distance. It counts q and -q as 2 apart although they are one
// rotation, so the compared splines must agree in sign too.
float Distance(const mlVector4D& a, const mlVector4D& b)
{
    return (a - b).Magnitude();
}

/// A Linear spline of `count` rotation vectors along a turning, growing path.
ruAnimationSpline<mlVector3D>* RotationVectorPath(TestRandom& random, int count, float length)
{
    std::vector<std::pair<float, mlVector3D>> keys;
    for (int key = 0; key < count; ++key)
    {
        // Normalising first gives each key the asked length up to rounding, whatever the random
        // vector was. Key times equal key indices, so the test can read key n at time n.
        mlVector3D direction = random.Vector(1.0f);
        direction.Normalise();
        keys.emplace_back(static_cast<float>(key), direction * length);
    }
    return MakeLinear<mlVector3D>(keys);
}
}  // namespace

TEST(RotationSplines, RotationVectorsBecomeUnitQuaternions)
{
    // Unit vectors whose squared length rounds above 1 fold back onto themselves, where the value under the root
    // can round below 0.
    TestRandom random(0x5eed);
    // The lengths lie on the unit sphere, inside it and outside it, which are the three ways
    // through the conversion.
    for (const float length : {1.0f, 0.5f, 1.5f})
    {
        const std::unique_ptr<ruAnimationSpline<mlVector3D>> vectors(RotationVectorPath(random, 400, length));
        const std::unique_ptr<ruAnimationSpline<mlVector4D>> quaternions(ruConvert3DTo4DSpline(*vectors));
        ASSERT_EQ(quaternions->GetKeyCount(), 400);
        for (int key = 0; key < 400; ++key)
        {
            const mlVector3D v = vectors->GetDataSlow(static_cast<float>(key));
            const mlVector4D q = quaternions->GetDataSlow(static_cast<float>(key));
            ASSERT_TRUE(std::isfinite(q.x)) << length << " key " << key;
            EXPECT_NEAR(q.Magnitude(), 1.0f, 1e-5f);
            // Inside the unit ball the scalar part is the negative root, outside (after folding) the positive one.
            if (v.MagnitudeSquared() > 1.0f)
            {
                // Vectors of length 1 can reach either branch, since rounding decides on which
                // side of 1 their squared length falls. That is why both bounds admit 0.
                EXPECT_GE(q.x, 0.0f) << length << " key " << key;
            }
            else
            {
                EXPECT_LE(q.x, 0.0f) << length << " key " << key;
            }
            if (length < 1.0f)
            {
                EXPECT_NEAR(q.y, v.x, 1e-6f);  // the vector part is the vector itself
                // At length 0.5 the scalar part is -sqrt(1 - 0.25), about -0.866, well clear of 0,
                // so the strict bound holds.
                EXPECT_LT(q.x, 0.0f);
            }
            if (length > 1.0f)
            {
                // Folded: v (1 - 2 / |v|), a third of the way back through the origin.
                EXPECT_NEAR(q.y, v.x * (1.0f - 2.0f / length), 1e-5f);
            }
        }
    }
}

TEST(RotationSplines, PackingKeepsTheKindAndCountsTimeInTenths)
{
    const float times[] = {0.0f, 0.5f, 1.5f};
    const mlVector4D values[] = {RotationValue({0, 0, 1}, 0.0f), RotationValue({0, 0, 1}, 0.8f),
                                 RotationValue({1, 0, 0}, 0.4f)};
    const mlVector4D velocities[] = {{0.0f, 0.1f, 0.2f, -0.3f}, {0.1f, 0.0f, -0.2f, 0.4f}, {0, 0, 0, 0}};
    // The four kinds share the same keys, so a difference between them can only come from the kind
    // and its velocities.
    std::unique_ptr<ruAnimationSpline<mlVector4D>> kinds[] = {
        std::make_unique<ruAnimationSplineConstant<mlVector4D>>(3, times, values),
        std::make_unique<ruAnimationSplineLinear<mlVector4D>>(3, times, values),
        std::make_unique<ruAnimationSplineCubic<mlVector4D>>(3, times, values, velocities, velocities),
        std::make_unique<ruAnimationSplineCubicC2<mlVector4D>>(3, times, values, velocities),
    };
    for (const auto& spline : kinds)
    {
        const std::unique_ptr<ruAnimationSpline<ruPackedQuaternion>> packed(packSpline(*spline));
        ASSERT_NE(packed, nullptr) << spline->GetSplineType();
        EXPECT_STREQ(packed->GetSplineType(), spline->GetSplineType());
        // The last key at 1.5 s becomes 15 in the packed spline's time.
        EXPECT_FLOAT_EQ(packed->GetKeyTime(2), 15.0f);
        for (const float time : {0.0f, 0.2f, 0.5f, 0.9f, 1.4f})
        {
            const mlVector4D expected = spline->GetDataSlow(time);
            // GetData needs this argument, but the value is read from ruGlobalQuaternion below.
            // The source is sampled in seconds and the packed spline at ten times that.
            ruPackedQuaternion unused(0, 0, 0, 0);
            packed->GetData(unused, time * 10.0f);
            EXPECT_LT(Distance(ruGlobalQuaternion, expected), 2e-4f) << spline->GetSplineType() << " at " << time;
        }
    }
    const std::unique_ptr<ruAnimationSplineScalar<mlVector4D>> scalar(
        new ruAnimationSplineScalar<mlVector4D>(MakeLinear<float>({{0.0f, 1.0f}}), {1, 0, 0, 0}));
    // The scalar kind has no packed counterpart, so packing returns null and a caller has to be
    // ready to keep the unpacked spline.
    EXPECT_EQ(packSpline(*scalar), nullptr);
}

TEST(RotationSplines, ReductionPacksWithinTheRotationTolerance)
{
    ruAnimationStream_ReductionParameters parameters;
    parameters.m_rotationTolerance = 2.0f;  // degrees
    // A turn by an angle moves its quaternion by half that angle, so 2 degrees of tolerance become
    // 1 degree, here turned into radians.
    const float halfAngle = 1.0f * 0.017453292f;
    // This is the straight distance between two unit quaternions 1 degree apart, about 0.01745, in
    // the same measure that Distance uses.
    const float tolerance = std::sqrt(std::sin(halfAngle) * std::sin(halfAngle) +
                                      (1.0f - std::cos(halfAngle)) * (1.0f - std::cos(halfAngle)));

    // A dense, smooth turn: many keys the reduction can drop.
    std::vector<std::pair<float, mlVector4D>> keys;
    for (int key = 0; key <= 60; ++key)
    {
        const float time = static_cast<float>(key) / 30.0f;
        keys.emplace_back(time, RotationValue({0.6f, 0.0f, 0.8f}, std::sin(time) * 1.2f));
    }
    ruAnimationRotation channel;
    channel.SetSpline(MakeLinear<mlVector4D>(keys));
    // The copy has to be taken before Reduce, which leaves the channel without its unpacked
    // spline.
    const std::unique_ptr<ruAnimationSpline<mlVector4D>> original(channel.GetSpline()->Clone());
    // False means the channel still has to be kept; true, as for the resting rotation below, means
    // it can be dropped.
    EXPECT_FALSE(channel.Reduce(parameters));
    ASSERT_NE(channel.GetPackedSpline(), nullptr);
    EXPECT_EQ(channel.GetSpline(), nullptr);
    // Samples lie 0.01 s apart while the keys lie 1/30 s apart, so the error is also measured
    // between keys, where dropping one shows most.
    for (int sample = 0; sample <= 200; ++sample)
    {
        const float time = 2.0f * static_cast<float>(sample) / 200.0f;
        ruPackedQuaternion unused(0, 0, 0, 0);
        channel.GetPackedSpline()->GetData(unused, time * 10.0f);
        EXPECT_LT(Distance(ruGlobalQuaternion, original->GetDataSlow(time)), tolerance) << time;
    }

    // Once packed, nothing more changes.
    const ruAnimationSpline<ruPackedQuaternion>* packed = channel.GetPackedSpline();
    EXPECT_FALSE(channel.Reduce(parameters));
    EXPECT_EQ(channel.GetPackedSpline(), packed);

    // A rotation that stays at rest can be dropped; no tolerance leaves the keys alone.
    ruAnimationRotation still;
    // A scalar part of -1 with no vector part is the identity rotation, so this channel would turn
    // nothing.
    still.SetSpline(MakeLinear<mlVector4D>({{0.0f, {-1, 0, 0, 0}}, {1.0f, {-1, 0, 0, 0}}}));
    EXPECT_TRUE(still.Reduce(parameters));
    ruAnimationRotation kept;
    kept.SetSpline(MakeLinear<mlVector4D>(keys));
    parameters.m_rotationTolerance = 0.0f;
    EXPECT_FALSE(kept.Reduce(parameters));
    // All 61 keys are still in the unpacked spline, so a tolerance of 0 also prevents the packing.
    EXPECT_EQ(kept.GetSpline()->GetKeyCount(), 61);
}
