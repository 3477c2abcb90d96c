/*
 * Checks that reducing a spline lowers its key count or memory size while the curve stays within a
 * tolerance, sampled at a fixed time step. ReduceToLinear and ReduceSpline work on the owning
 * pointer and may put another object into it, ReduceToCubicC2 returns a new spline, and a Cubic
 * spline's Reduce changes it in place. Tests that need the unreduced curve therefore clone it
 * first or keep its source values. The remaining cases are the awkward inputs: no keys, a single
 * key, equal key times and a key time that is not a number.
 */
#include "RU_SplineReduction.h"
#include "SplineTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
/// A linear spline's value at `time` in double precision, found by a plain scan: the independent evaluator.
double LinearReference(const std::vector<double>& times, const std::vector<double>& values, double time)
{
    // Holds the first value before the first key. It also guarantees that the loop below starts
    // with a time after the first key. The arrays must not be empty.
    if (time <= times.front())
    {
        return values.front();
    }
    for (size_t key = 0; key + 1 < times.size(); ++key)
    {
        // The strict comparison skips segments without length, so the division below never has a
        // zero divisor. With keys at 0, 1, 1 and 2, time 1 passes over the first two segments and
        // lands in the third with u = 0.
        if (time < times[key + 1])
        {
            const double u = (time - times[key]) / (times[key + 1] - times[key]);
            return values[key] + (values[key + 1] - values[key]) * u;
        }
    }
    return values.back();
}

TEST(SplineReduction, KeysOnOneLineReduceToTheEnds)
{
    // The gaps are uneven but the keys lie on one line: x is 2 * (time - 0.5), which gives 5 at
    // time 3, and y and z are two and three times x. The three inner keys therefore carry no
    // information.
    const float times[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f};
    const mlVector3D values[] = {{0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {3, 6, 9}, {5, 10, 15}};
    std::unique_ptr<ruAnimationSpline<mlVector3D>> spline =
        std::make_unique<ruAnimationSplineLinear<mlVector3D>>(5, times, values);
    ReduceToLinear(spline, 0.001f, 1.0f / 60.0f);
    ASSERT_EQ(spline->GetKeyCount(), 2);
    EXPECT_EQ(spline->GetKeyTime(0), 0.5f);
    EXPECT_EQ(spline->GetKeyTime(1), 3.0f);
    // An index kept from the five-key spline could point past the two keys that remain.
    EXPECT_EQ(spline->GetKeyIndexCache(), 0);
}

TEST(SplineReduction, NothingSmallerMeansNoChange)
{
    const float times[] = {0.0f, 1.0f};
    const float values[] = {0.0f, 3.0f};
    std::unique_ptr<ruAnimationSpline<float>> spline =
        std::make_unique<ruAnimationSplineLinear<float>>(2, times, values);
    // Kept for its address alone and never dereferenced, since a reduction that replaced the
    // spline would have deleted this object.
    const ruAnimationSpline<float>* before = spline.get();
    ReduceSpline(spline, 0.01f, 1.0f / 60.0f);
    EXPECT_EQ(spline.get(), before);

    const float cubicTimes[] = {0.0f, 1.0f};
    ruAnimationSplineCubic<float> cubic(2, cubicTimes, values, values, values);
    // The tolerance of 10 is far above the value range of 3, yet a spline keeps its two end keys,
    // so there is nothing to merge.
    cubic.Reduce(10.0f);
    EXPECT_EQ(cubic.GetKeyCount(), 2);
    EXPECT_EQ(*cubic.GetKeyVelocityEnd(0), 0.0f);

    // Keyless splines stay as they are.
    std::unique_ptr<ruAnimationSpline<mlVector4D>> keyless = std::make_unique<ruAnimationSplineCubicC2<mlVector4D>>();
    const ruAnimationSpline<mlVector4D>* keylessBefore = keyless.get();
    ReduceSpline(keyless, 0.1f, 1.0f / 60.0f);
    ReduceToLinear(keyless, 0.1f, 1.0f / 60.0f);
    EXPECT_EQ(keyless.get(), keylessBefore);
    // Without keys the spline counts as the identity for whatever default value it is asked about.
    EXPECT_TRUE(keyless->IsIdentity(mlVector4D(1, 0, 0, 0), 0.1f));
}

TEST(SplineReduction, RandomCurvesKeepAscendingKeysAndStayWithinTolerance)
{
    // The fixed seed repeats the same engine output on each run, though the standard leaves the
    // distributions' exact results to the library.
    std::mt19937 random(21);
    // The smallest gap, 0.02, is above the sampling step of 1/60, about 0.0167, and wide enough to
    // keep the key times ascending after rounding to float.
    std::uniform_real_distribution<double> gap(0.02, 0.4);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int curve = 0; curve < 12; ++curve)
    {
        std::vector<double> times{0.0};
        std::vector<double> values{value(random)};
        // Even curves drift by at most 0.05 per key, while odd ones take an unrelated value
        // between -1 and 1 at each key.
        while (times.size() < 14)
        {
            times.push_back(times.back() + gap(random));
            // Smooth stretches between jumps, so that there is something to reduce.
            values.push_back(curve % 2 == 0 ? values.back() + 0.05 * value(random) : value(random));
        }
        // The spline gets floats while the reference keeps the doubles, so the reference does not
        // share the spline's rounding.
        std::vector<float> floatTimes(times.begin(), times.end());
        std::vector<float> floatValues(values.begin(), values.end());
        // Cycles through 0.02, 0.03 and 0.04. Over twelve curves, each tolerance meets each of the
        // two shapes twice.
        const float tolerance = 0.02f + 0.01f * static_cast<float>(curve % 3);
        const float step = 1.0f / 60.0f;
        std::unique_ptr<ruAnimationSpline<float>> spline = std::make_unique<ruAnimationSplineLinear<float>>(
            static_cast<int>(times.size()), floatTimes.data(), floatValues.data());
        // Cloned before either reduction runs, so both start from the same keys.
        std::unique_ptr<ruAnimationSpline<float>> linear(spline->Clone());
        ReduceToLinear(linear, tolerance, step);
        ReduceSpline(spline, tolerance, step);
        for (ruAnimationSpline<float>* reduced : {spline.get(), linear.get()})
        {
            SCOPED_TRACE(testing::Message() << "curve " << curve << ", " << reduced->GetSplineType());
            for (int key = 1; key < reduced->GetKeyCount(); ++key)
            {
                EXPECT_LT(reduced->GetKeyTime(key - 1), reduced->GetKeyTime(key)) << key;
            }
            EXPECT_FLOAT_EQ(reduced->GetLength(), floatTimes.back());
            // Sampled at the reduction's own step, with a little for float rounding.
            for (int sample = 0; sample * step < floatTimes.back(); ++sample)
            {
                // Multiplied out from the sample number, because adding the step repeatedly would
                // let the rounding error grow.
                const double time = sample * static_cast<double>(step);
                float got = 0.0f;
                reduced->GetData(got, static_cast<float>(time));
                EXPECT_LE(std::abs(got - LinearReference(times, values, time)), tolerance * 1.001 + 1e-5) << time;
            }
        }
    }
}

TEST(SplineReduction, TheLastGreedyKeyIsNeverPastTheLength)
{
    // A kink just before the end: the greedy step would otherwise place a key beyond it.
    const float times[] = {0.0f, 1.0f, 1.01f};
    // With a step of 0.25 the sample after 1.0 falls at 1.25, past the length of 1.01, while the
    // value jumps from 0 to 1 in the last 0.01.
    const float values[] = {0.0f, 0.0f, 1.0f};
    for (const bool cubic : {false, true})
    {
        std::unique_ptr<ruAnimationSpline<float>> spline =
            std::make_unique<ruAnimationSplineLinear<float>>(3, times, values);
        std::unique_ptr<ruAnimationSpline<float>> reduced;
        if (cubic)
        {
            // This variant leaves its input alone and returns a new spline, whereas the linear one
            // works through the owning pointer. Both results end up in `reduced` for the shared
            // checks.
            reduced = ReduceToCubicC2(*spline, 0.01f, 0.25f);
        }
        else
        {
            ReduceToLinear(spline, 0.01f, 0.25f);
            reduced = std::move(spline);
        }
        ASSERT_GE(reduced->GetKeyCount(), 2);
        for (int key = 1; key < reduced->GetKeyCount(); ++key)
        {
            EXPECT_LT(reduced->GetKeyTime(key - 1), reduced->GetKeyTime(key)) << cubic;
        }
        // Exact equality: the last key must take the length itself, not a nearby multiple of the
        // step.
        EXPECT_EQ(reduced->GetLength(), 1.01f);
    }
}

TEST(SplineReduction, CubicMergingFitsAndSurvivesEqualKeyTimes)
{
    // One cubic sampled at many keys merges into one patch; keys at one time give no NaN.
    const auto curve = [](float t) { return 0.5f * t * t * t - t * t + 2.0f; };
    std::vector<float> times;
    std::vector<float> samples;
    for (int key = 0; key <= 8; ++key)
    {
        times.push_back(0.25f * static_cast<float>(key));
    }
    for (int key = 0; key < 8; ++key)
    {
        // Each segment gives its start and the points at one and two thirds, and the last key is
        // added after the loop. Nine keys thus need 8 * 3 + 1 = 25 samples.
        for (int third = 0; third < 3; ++third)
        {
            samples.push_back(curve(times[key] + 0.25f * static_cast<float>(third) / 3.0f));
        }
    }
    samples.push_back(curve(times.back()));
    // No tangents are passed, so this constructor has to derive each patch from the four samples
    // that span it.
    ruAnimationSplineCubic<float> smooth(9, times.data(), samples.data());
    smooth.Reduce(0.001f);
    EXPECT_EQ(smooth.GetKeyCount(), 2);
    for (float time = 0.0f; time < 2.0f; time += 0.05f)
    {
        float value = 0.0f;
        smooth.GetData(value, time);
        EXPECT_NEAR(value, curve(time), 0.002f) << time;
    }

    // The two keys at time 1 enclose a segment of length zero, where a slope computed as
    // difference over time would divide by zero.
    const float equalTimes[] = {0.0f, 1.0f, 1.0f, 2.0f};
    const float values[] = {0.0f, 1.0f, 5.0f, 6.0f};
    ruAnimationSplineCubic<float> stepped(4, equalTimes, values, values, values);
    stepped.Reduce(0.001f);
    for (int key = 0; key < stepped.GetKeyCount(); ++key)
    {
        EXPECT_FALSE(std::isnan(*stepped.GetKeyVelocityStart(key))) << key;
        EXPECT_FALSE(std::isnan(*stepped.GetKeyVelocityEnd(key))) << key;
    }
}

TEST(SplineReduction, ToleranceBoundaries)
{
    const float times[] = {0.0f, 1.0f};
    const float values[] = {0.5f, 0.5f};
    ruAnimationSplineLinear<float> flat(2, times, values);
    // A sample exactly at the tolerance passes.
    EXPECT_TRUE(flat.IsIdentity(0.0f, 0.5f));
    // The curve is 0.5 away from the default throughout. Both numbers are exact in float, so the
    // two checks sit right at and just below the limit.
    EXPECT_FALSE(flat.IsIdentity(0.0f, 0.4999f));
    ruAnimationSplineLinear<float> copy(flat);
    EXPECT_EQ(GetMaximumDifference<float>(flat, copy, 0.01f), 0.0f);

    // One key at 0 has no length: the identity whatever its value.
    const float one[] = {7.0f};
    ruAnimationSplineLinear<float> single(1, times, one);
    EXPECT_TRUE(single.IsIdentity(0.0f, 0.1f));
}

TEST(SplineReduction, CopiesBetweenKinds)
{
    float t0 = 0.0f;
    mlVector3D start;
    mlVector3D end;
    // The segments from key 1 to 2, 3 to 4 and 4 to 5 have no length.
    const float times[] = {0.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f};
    const mlVector3D values[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, {0, 0, 0}};
    ruAnimationSplineLinear<mlVector3D> spline(6, times, values);
    // Start and end time are the same, so there is no span to take a slope over and both tangents
    // come out as zero.
    GetVelocityStartAndEnd(start, end, spline, t0, t0);
    EXPECT_EQ(start, mlVector3D());
    EXPECT_EQ(end, mlVector3D());

    // Both segments next to key 4 have no length: its tangent is the mean of the two that meet there.
    const auto cubic = CopyAsCubic<mlVector3D>(spline);
    const auto cubicC2 = CopyAsCubicC2<mlVector3D>(spline);
    EXPECT_EQ(*cubicC2->GetKeyVelocity(4), (*cubic->GetKeyVelocityEnd(3) + *cubic->GetKeyVelocityStart(4)) * 0.5f);
    EXPECT_EQ(*cubicC2->GetKeyVelocity(0), *cubic->GetKeyVelocityStart(0));
    // A Cubic spline stores the end tangent of a segment at the key that starts it. The last key's
    // tangent is therefore found at key 4, and key 5, which starts no segment, holds zero.
    EXPECT_EQ(*cubicC2->GetKeyVelocity(5), *cubic->GetKeyVelocityEnd(4));
    EXPECT_EQ(*cubic->GetKeyVelocityEnd(5), mlVector3D());
    // Values that sum to zero: the Cubic copy follows the line, and the Scalar copy has no direction and is zero
    // everywhere.
    const mlVector3D opposite[] = {{1, 0, 0}, {-1, 0, 0}};
    ruAnimationSplineLinear<mlVector3D> there(2, times, opposite);
    mlVector3D value;
    CopyAsCubic<mlVector3D>(there)->GetData(value, 0.25f);
    // The line falls from 1 to -1 within one second, so at 0.25 it is 1 - 2 * 0.25 = 0.5.
    EXPECT_NEAR(value.x, 0.5f, 1e-5f);
    const auto scalar = CopyAsScalar<mlVector3D>(there);
    EXPECT_EQ(scalar->GetValue(), mlVector3D());
    for (float time = 0.0f; time < 1.0f; time += 0.25f)
    {
        scalar->GetData(value, time);
        EXPECT_EQ(value, mlVector3D()) << time;
    }
}

TEST(SplineReduction, AMotionAlongOneDirectionBecomesAScalarWithinTolerance)
{
    std::vector<float> times;
    std::vector<mlVector4D> values;
    for (int key = 0; key < 40; ++key)
    {
        const float time = 0.05f * static_cast<float>(key);
        times.push_back(time);
        // Each value is a multiple of (1, 2, 2, 4), whose magnitude is 5, so one direction and a
        // float curve can describe the motion. The factor 0.2 brings the peak magnitude to about
        // 1.
        values.push_back(mlVector4D(1, 2, 2, 4) * (0.2f * std::sin(3.0f * time)));
    }
    std::unique_ptr<ruAnimationSpline<mlVector4D>> spline =
        std::make_unique<ruAnimationSplineLinear<mlVector4D>>(40, times.data(), values.data());
    std::unique_ptr<ruAnimationSpline<mlVector4D>> original(spline->Clone());
    ReduceSpline(spline, 0.01f, 1.0f / 60.0f);
    EXPECT_EQ(spline->GetKeyIndexCache(), 0);
    EXPECT_LT(spline->GetMemorySize(), original->GetMemorySize());
    EXPECT_LT(GetMaximumDifference(*spline, *original, 1.0f / 60.0f), 0.01f);
}
}  // namespace

namespace
{
TEST(SplineReduction, DamagedKeyTimesEndTheSampling)
{
    // A record can hold any float as a key time; reduction must still come back.
    const float times[] = {0.0f, 0.5f, NAN};
    const float values[] = {1.0f, 2.0f, 3.0f};
    std::unique_ptr<ruAnimationSpline<float>> spline =
        std::make_unique<ruAnimationSplineLinear<float>>(3, times, values);
    // The values are far from 0, yet the check passes: comparisons with NaN are false, so sampling
    // up to a NaN length stops before it looks at a value.
    EXPECT_TRUE(spline->IsIdentity(0.0f, 0.1f));
    std::unique_ptr<ruAnimationSpline<float>> linear(spline->Clone());
    ReduceToLinear(linear, 0.01f, 1.0f / 60.0f);
    EXPECT_EQ(linear->GetKeyTime(0), 0.0f);
    // For this input it matters that the call returns and yields a spline; its shape is left open.
    EXPECT_NE(ReduceToCubicC2(*spline, 0.01f, 1.0f / 60.0f), nullptr);
    ReduceSpline(spline, 0.01f, 1.0f / 60.0f);
    EXPECT_NE(spline, nullptr);
}
}  // namespace
