/*
 * Checks how quaternions packed into four 16-bit integers, with 30000 standing for 1.0, are
 * truncated, limited, combined, transformed and evaluated by splines. Two pieces of shared state
 * run through the tests: the static clamped flag, which is cleared before each check that expects
 * it unset, and ruGlobalQuaternion, where unweighted evaluation of a packed spline leaves its
 * unpacked result. The last test measures packed splines against float splines made from the same
 * random keys.
 */
#include "ML_Quaternion.h"
#include "ML_Transform.h"
#include "RU_AnimationSplines.h"
#include "RU_PackedQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
class PackedQuaternion : public testing::Test
{
protected:
    // The flag is static, so a test that ends with it set would otherwise carry over into the next
    // one.
    void SetUp() override { ruPackedQuaternion::clamped = false; }
};

TEST_F(PackedQuaternion, PackingTruncatesAndLimits)
{
    // A value is multiplied by 30000 and cut toward zero: 0.99999 gives 29999.7 and packs as
    // 29999. 1.08 gives 32400, which still fits; 1.2 gives 36000, which is limited to 32700 and
    // sets the flag. NaN packs as 0 without setting it.
    const struct
    {
        float value;
        int16_t packed;
        bool clamps;
    } cases[] = {{1.0f, 30000, false},  {0.99999f, 29999, false}, {-0.99999f, -29999, false},
                 {1.08f, 32400, false}, {1.2f, 32700, true},      {-1.2f, -32700, true},
                 {1e30f, 32700, true},  {NAN, 0, false},          {0.0f, 0, false}};
    for (const auto& entry : cases)
    {
        ruPackedQuaternion::clamped = false;
        const ruPackedQuaternion packed(mlVector4D(entry.value, 0, 0, 0));
        EXPECT_EQ(packed[0], entry.packed) << entry.value;
        EXPECT_EQ(ruPackedQuaternion::clamped, entry.clamps) << entry.value;
    }
    const ruPackedQuaternion identity(mlVector4D(1, 0, 0, 0));
    EXPECT_EQ(identity, ruPackedQuaternion(30000, 0, 0, 0));
    EXPECT_EQ(identity.Decode(), mlVector4D(1, 0, 0, 0));
}

TEST_F(PackedQuaternion, ArithmeticSaturatesButScalingInPlaceDoesNot)
{
    const ruPackedQuaternion a(20000, -20000, 30000, 29999);
    const ruPackedQuaternion b(20000, 20000, 0, 1);
    // The first component sums to 40000 and is held at 32700; the others stay in range, so one
    // component is enough to set the flag.
    EXPECT_EQ(a + b, ruPackedQuaternion(32700, 0, 30000, 30000));
    EXPECT_TRUE(ruPackedQuaternion::clamped);
    ruPackedQuaternion::clamped = false;
    EXPECT_EQ(a - b, ruPackedQuaternion(0, -32700, 30000, 29998));
    EXPECT_TRUE(ruPackedQuaternion::clamped);
    ruPackedQuaternion::clamped = false;
    // 29999 * 0.5 is 14999.5, cut to 14999.
    EXPECT_EQ(a * 0.5f, ruPackedQuaternion(10000, -10000, 15000, 14999));
    EXPECT_EQ(0.5f * a, a * 0.5f);
    EXPECT_FALSE(ruPackedQuaternion::clamped);
    EXPECT_EQ(a * 2.0f, ruPackedQuaternion(32700, -32700, 32700, 32700));
    EXPECT_TRUE(ruPackedQuaternion::clamped);
    ruPackedQuaternion::clamped = false;
    ruPackedQuaternion scaled = a;
    scaled *= -0.5f;
    EXPECT_EQ(scaled, ruPackedQuaternion(-10000, 10000, -15000, -14999));
    EXPECT_FALSE(ruPackedQuaternion::clamped);
}

TEST_F(PackedQuaternion, TransformingTurnsOnlyTheVectorPart)
{
    // A quarter turn about Z with scale 2. Component 0 is the scalar part and passes through
    // unchanged; the vector part (15000, 0, 3000) becomes about (0, 30000, 6000). The translation
    // (5, 6, 7) leaves no trace in the result.
    const mlTransform turn(mlQuaternion(mlVector3D(0, 0, 1), 1.5707964f), mlVector3D(5, 6, 7), 2.0f);
    const ruPackedQuaternion value(12345, 15000, 0, 3000);
    const ruPackedQuaternion turned = value.GetTransformed(turn);
    EXPECT_EQ(turned[0], 12345);
    // The X half turns onto Y and doubles by the scale; Z only doubles.
    EXPECT_NEAR(turned[1], 0, 2);
    EXPECT_NEAR(turned[2], 30000, 2);
    EXPECT_NEAR(turned[3], 6000, 2);

    // Decoding and packing again may come back a unit nearer zero, never farther.
    const ruPackedQuaternion same = ruPackedQuaternion(7, -29999, 12345, -1).GetTransformed(mlTransform());
    EXPECT_EQ(same[0], 7);
    EXPECT_LE(std::abs(same[1] + 29999), 1);
    EXPECT_LE(std::abs(same[2] - 12345), 1);
}

TEST_F(PackedQuaternion, UnweightedEvaluationLeavesItsResultInTheGlobal)
{
    const float times[] = {0.0f, 10.0f};
    const ruPackedQuaternion values[] = {{30000, 0, 0, 0}, {0, 30000, 0, 0}};
    ruAnimationSplineLinear<ruPackedQuaternion> linear(2, times, values);
    ruPackedQuaternion untouched(1, 2, 3, 4);
    // Halfway between the keys the blend is (0.5, 0.5, 0, 0): it is not normalised, which would
    // give about 0.707 for both.
    linear.GetData(untouched, 5.0f);
    EXPECT_EQ(untouched, ruPackedQuaternion(1, 2, 3, 4));
    EXPECT_NEAR(ruGlobalQuaternion.x, 0.5f, 1e-6f);
    EXPECT_NEAR(ruGlobalQuaternion.y, 0.5f, 1e-6f);
    EXPECT_EQ(ruGlobalQuaternion.z, 0.0f);

    ruAnimationSplineConstant<ruPackedQuaternion> constant(2, times, values);
    // Time 12 is past the last key at 10, so that key's value holds.
    constant.GetData(untouched, 12.0f);
    EXPECT_EQ(ruGlobalQuaternion, mlVector4D(0, 1, 0, 0));

    // The weighted forms answer in packed form.
    ruPackedQuaternion weighted;
    // The midpoint 0.5 times the weight 0.5 is 0.25, packed as 7500.
    linear.GetData(weighted, 5.0f, 0.5f);
    EXPECT_EQ(weighted, ruPackedQuaternion(7500, 7500, 0, 0));
    // The values double as tangents here, which has no effect because time 10 is exactly the last
    // key: 30000 * 0.5 = 15000.
    ruAnimationSplineCubicC2<ruPackedQuaternion> cubic(2, times, values, values);
    cubic.GetData(weighted, 10.0f, 0.5f);
    EXPECT_EQ(weighted, ruPackedQuaternion(0, 15000, 0, 0));
}

TEST_F(PackedQuaternion, PackedRotationsStayNearTheirFloatSplines)
{
    // Random unit quaternions with tangents; packed keys at ten times the time and a tenth of the tangent.
    std::mt19937 random(5);
    std::normal_distribution<float> normal;
    constexpr int c_count = 6;
    float times[c_count];
    float packedTimes[c_count];
    mlVector4D values[c_count];
    mlVector4D tangents[c_count];
    ruPackedQuaternion packedValues[c_count];
    ruPackedQuaternion packedTangents[c_count];
    for (int key = 0; key < c_count; ++key)
    {
        times[key] = 0.4f * static_cast<float>(key);
        packedTimes[key] = times[key] * 10.0f;
        values[key] = mlVector4D(normal(random), normal(random), normal(random), normal(random));
        values[key].Normalise();
        tangents[key] = mlVector4D(normal(random), normal(random), normal(random), normal(random)) * 0.5f;
        packedValues[key] = ruPackedQuaternion(values[key]);
        // A segment lasts ten times as long in packed time, so its slope is a tenth: 4.0 * 0.1m
        // equals 0.4 * m, and both splines trace the same curve. The smaller tangents also fit the
        // packed range, which ends at 1.09.
        packedTangents[key] = ruPackedQuaternion(tangents[key] * 0.1f);
    }
    ruAnimationSplineCubicC2<mlVector4D> floats(c_count, times, values, tangents);
    ruAnimationSplineCubicC2<ruPackedQuaternion> packed(c_count, packedTimes, packedValues, packedTangents);
    ruAnimationSplineLinear<mlVector4D> floatLines(c_count, times, values);
    ruAnimationSplineLinear<ruPackedQuaternion> packedLines(c_count, packedTimes, packedValues);
    float worst = 0.0f;
    // The last key is at 2.0, so the final steps also compare the held end value.
    for (float time = 0.0f; time < 2.2f; time += 0.01f)
    {
        mlVector4D expected;
        ruPackedQuaternion ignored;
        floats.GetData(expected, time);
        packed.GetData(ignored, time * 10.0f);
        worst = std::max(worst, (ruGlobalQuaternion - expected).Magnitude());
        floatLines.GetData(expected, time);
        packedLines.GetData(ignored, time * 10.0f);
        worst = std::max(worst, (ruGlobalQuaternion - expected).Magnitude());
    }
    // Truncation loses under one unit a component. The value weights add up to 1, so values cost
    // under 2 units in magnitude over four components. The tangent weights reach at most 0.25 *
    // 4.0 = 1, which adds under 2 more.
    EXPECT_LT(worst, 4.0f / 30000.0f);
}
}  // namespace
