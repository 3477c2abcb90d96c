/*
 * Checks the linear, constant, cubic, shared-tangent cubic and scalar splines against results
 * worked out separately. ReferenceKeys holds random keys and evaluates them in double precision,
 * so the typed tests can compare values and velocities for floats, 3D vectors and 4D vectors. The
 * other tests use small hand-made key tables for the key search, splines without keys, the scalar
 * wrapper, cubics built from samples and memory sizes. A spline carries its cached key index from
 * one evaluation to the next, so several tests set it to odd values first to show that the result
 * does not depend on it.
 */
#include "RU_AnimationSplines.h"
#include "SplineTestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// Keys of a spline in double precision, and the value every kind should give, found without any cache.
template <typename T>
struct ReferenceKeys
{
    // The four vectors run in parallel, one entry a key, with times rising. Entry i of the
    // velocities holds the tangents at the start and end of the segment from key i to key i + 1,
    // so the last end velocity is never read. Find needs at least one key, as it reads the last
    // time.
    std::vector<float> times;
    std::vector<T> values;
    std::vector<T> velocitiesStart;
    std::vector<T> velocitiesEnd;

    int Count() const { return static_cast<int>(times.size()); }

    /// The segment holding `time` by a plain scan: the last key at or before it, and the tween.
    void Find(double time, int& key, double& tween) const
    {
        // A time before the first key matches no segment below and keeps this answer: the first
        // key, tween 0.
        key = 0;
        tween = 0.0;
        for (int index = 0; index + 1 < Count(); ++index)
        {
            // The interval is half open, so a time exactly on a key belongs to the segment that
            // starts there, with tween 0. A segment of zero length can never match, which also
            // keeps the division below from dividing by zero.
            if (times[index] <= time && time < times[index + 1])
            {
                key = index;
                tween = (time - times[index]) / (times[index + 1] - times[index]);
                return;
            }
        }
        // From the last key on, the tween stays 0. Callers rely on this: they read key + 1 only
        // when the tween is not 0.
        if (time >= times.back())
        {
            key = Count() - 1;
        }
    }

    double Component(const T& value, int component) const { return SplineTestValue<T>::Get(value, component); }

    double Linear(double time, int component) const
    {
        int key = 0;
        double u = 0.0;
        Find(time, key, u);
        const double a = Component(values[key], component);
        // At the last key there is no key + 1, and testing the tween first keeps the index in
        // range.
        return u == 0.0 ? a : a * (1.0 - u) + Component(values[key + 1], component) * u;
    }
    double Constant(double time, int component) const
    {
        int key = 0;
        double u = 0.0;
        Find(time, key, u);
        return Component(values[key], component);
    }
    /// The Hermite segment; `shared` takes one tangent a key, as CubicC2 does.
    double Cubic(double time, int component, bool shared) const
    {
        int key = 0;
        double u = 0.0;
        Find(time, key, u);
        // Guards key + 1 at the last key. Nothing is lost elsewhere, since the Hermite weights at
        // u = 0 give p0 alone.
        if (u == 0.0)
        {
            return Component(values[key], component);
        }
        // Tangents are per unit of time while u runs from 0 to 1, so they are multiplied by the
        // segment's length below.
        const double d = times[key + 1] - times[key];
        const double m0 = Component(velocitiesStart[key], component);
        // With separate tangents the velocity may jump at a key, because the segment before it and
        // the one after it have their own. A shared tangent serves both sides, so the velocity is
        // continuous there.
        const double m1 = Component(shared ? velocitiesStart[key + 1] : velocitiesEnd[key], component);
        const double p0 = Component(values[key], component);
        const double p1 = Component(values[key + 1], component);
        return (2 * u * u * u - 3 * u * u + 1) * p0 + (-2 * u * u * u + 3 * u * u) * p1 +
               (u * u * u - 2 * u * u + u) * d * m0 + (u * u * u - u * u) * d * m1;
    }
};

template <typename T>
ReferenceKeys<T> RandomKeys(std::mt19937& random, int count)
{
    ReferenceKeys<T> keys;
    std::uniform_real_distribution<float> gap(0.05f, 1.0f);
    float time = 0.25f;
    for (int index = 0; index < count; ++index)
    {
        keys.times.push_back(time);
        time += gap(random);
        keys.values.push_back(RandomValue<T>(random, -2.0, 2.0));
        keys.velocitiesStart.push_back(RandomValue<T>(random, -3.0, 3.0));
        keys.velocitiesEnd.push_back(RandomValue<T>(random, -3.0, 3.0));
    }
    return keys;
}

// Holds no state; it exists so that each typed test runs once for each of the value types listed
// below.
template <typename T>
class SplineEvaluation : public testing::Test
{
};
using SplineValueTypes = testing::Types<float, mlVector3D, mlVector4D>;
TYPED_TEST_SUITE(SplineEvaluation, SplineValueTypes);

// Evaluates four splines over the same nine keys at each time, each from a random cached index,
// and compares every component with the reference.
TYPED_TEST(SplineEvaluation, EveryKindAgreesWithTheReferenceAtTimesInAnyOrderFromAnyCache)
{
    using T = TypeParam;
    std::mt19937 random(7);
    const ReferenceKeys<T> keys = RandomKeys<T>(random, 9);
    const int count = keys.Count();
    ruAnimationSplineLinear<T> linear(count, keys.times.data(), keys.values.data());
    ruAnimationSplineConstant<T> constant(count, keys.times.data(), keys.values.data());
    ruAnimationSplineCubic<T> cubic(count, keys.times.data(), keys.values.data(), keys.velocitiesStart.data(),
                                    keys.velocitiesEnd.data());
    ruAnimationSplineCubicC2<T> cubicC2(count, keys.times.data(), keys.values.data(), keys.velocitiesStart.data());

    // Forward playback, a loop back, random jumps, the key times themselves and times outside the keys.
    std::vector<float> times;
    for (float time = 0.0f; time < keys.times.back() + 0.5f; time += 0.04f)
    {
        times.push_back(time);
    }
    times.insert(times.end(), keys.times.begin(), keys.times.end());
    std::uniform_real_distribution<float> anyTime(-1.0f, keys.times.back() + 1.0f);
    for (int index = 0; index < 200; ++index)
    {
        times.push_back(anyTime(random));
    }
    // Both ends are included, so with nine keys this gives -2 to 11: valid indices 0 to 8 and some
    // on either side.
    std::uniform_int_distribution<int> anyCache(-2, count + 2);

    for (const float time : times)
    {
        T values[4];
        ruAnimationSpline<T>* splines[] = {&linear, &constant, &cubic, &cubicC2};
        for (int kind = 0; kind < 4; ++kind)
        {
            // Set again before every evaluation, because the evaluation itself moves the cache and
            // the next search would otherwise start from there.
            splines[kind]->SetKeyIndexCache(anyCache(random));
            splines[kind]->GetData(values[kind], time);
        }
        for (int component = 0; component < SplineTestValue<T>::c_components; ++component)
        {
            const auto get = [&](int kind) { return SplineTestValue<T>::Get(values[kind], component); };
            EXPECT_NEAR(get(0), keys.Linear(time, component), 1e-5) << "Linear at " << time;
            // A constant spline returns a key's value without arithmetic, so it can be compared
            // exactly; the blended kinds need a tolerance for rounding.
            EXPECT_EQ(get(1), keys.Constant(time, component)) << "Constant at " << time;
            EXPECT_NEAR(get(2), keys.Cubic(time, component, false), 2e-5) << "Cubic at " << time;
            EXPECT_NEAR(get(3), keys.Cubic(time, component, true), 2e-5) << "CubicC2 at " << time;
        }
    }
}

TYPED_TEST(SplineEvaluation, WeightedFormsScaleTheValueAndCopiesEvaluateAlike)
{
    using T = TypeParam;
    std::mt19937 random(11);
    const ReferenceKeys<T> keys = RandomKeys<T>(random, 5);
    const int count = keys.Count();
    // The scalar entry multiplies a float spline whose keys are all 0.5 by the first key's value,
    // so its curve is flat. The temporary vector behind those floats is gone once this array is
    // initialised, so the entry depends on the spline having copied its keys by then.
    std::unique_ptr<ruAnimationSpline<T>> splines[] = {
        std::make_unique<ruAnimationSplineLinear<T>>(count, keys.times.data(), keys.values.data()),
        std::make_unique<ruAnimationSplineConstant<T>>(count, keys.times.data(), keys.values.data()),
        std::make_unique<ruAnimationSplineCubic<T>>(count, keys.times.data(), keys.values.data(),
                                                    keys.velocitiesStart.data(), keys.velocitiesEnd.data()),
        std::make_unique<ruAnimationSplineCubicC2<T>>(count, keys.times.data(), keys.values.data(),
                                                      keys.velocitiesStart.data()),
        std::make_unique<ruAnimationSplineScalar<T>>(
            new ruAnimationSplineLinear<float>(count, keys.times.data(), std::vector<float>(count, 0.5f).data()),
            keys.values[0])};
    for (auto& spline : splines)
    {
        // Index 3 is valid for five keys and differs from 0, so the check below shows that a clone
        // starts from the first key instead of taking over the cache.
        spline->SetKeyIndexCache(3);
        const std::unique_ptr<ruAnimationSpline<T>> clone(spline->Clone());
        EXPECT_EQ(clone->GetKeyIndexCache(), 0);
        EXPECT_STREQ(clone->GetSplineType(), spline->GetSplineType());
        for (float time = 0.0f; time < keys.times.back() + 0.3f; time += 0.13f)
        {
            T plain{};
            T weighted{};
            T copied{};
            spline->GetData(plain, time);
            spline->GetData(weighted, time, 0.25f);
            clone->GetData(copied, time);
            // The clone has the same keys and does the same arithmetic, so the match is exact even
            // though the two start from different caches.
            EXPECT_EQ(copied, plain) << spline->GetSplineType() << " at " << time;
            for (int component = 0; component < SplineTestValue<T>::c_components; ++component)
            {
                EXPECT_NEAR(SplineTestValue<T>::Get(weighted, component),
                            SplineTestValue<T>::Get(plain, component) * 0.25, 1e-6)
                    << spline->GetSplineType() << " at " << time;
            }
        }
    }
}

TYPED_TEST(SplineEvaluation, CubicVelocitiesAreTheDerivativeOfTheCurve)
{
    using T = TypeParam;
    std::mt19937 random(3);
    const ReferenceKeys<T> keys = RandomKeys<T>(random, 4);
    const int count = keys.Count();
    ruAnimationSplineCubic<T> cubic(count, keys.times.data(), keys.values.data(), keys.velocitiesStart.data(),
                                    keys.velocitiesEnd.data());
    ruAnimationSplineCubicC2<T> cubicC2(count, keys.times.data(), keys.values.data(), keys.velocitiesStart.data());
    // Sampling stays 0.01 inside the outer keys, more than the step h of 0.001. The reference is
    // flat outside the keys, so a difference reaching past an end would give the wrong slope.
    for (float time = keys.times[0] + 0.01f; time < keys.times.back() - 0.01f; time += 0.07f)
    {
        T velocity{};
        T velocityC2{};
        cubic.SetKeyIndexCache(2);
        cubic.GetVelocity(velocity, time);
        EXPECT_EQ(cubic.GetKeyIndexCache(), 2) << "the slow search leaves the cache";
        cubicC2.GetVelocity(velocityC2, time);
        constexpr double h = 1e-3;
        for (int component = 0; component < SplineTestValue<T>::c_components; ++component)
        {
            // A central difference of the double precision reference, whose error shrinks with the
            // square of h.
            const double slope =
                (keys.Cubic(time + h, component, false) - keys.Cubic(time - h, component, false)) / (2 * h);
            const double slopeC2 =
                (keys.Cubic(time + h, component, true) - keys.Cubic(time - h, component, true)) / (2 * h);
            EXPECT_NEAR(SplineTestValue<T>::Get(velocity, component), slope, 1e-3) << time;
            EXPECT_NEAR(SplineTestValue<T>::Get(velocityC2, component), slopeC2, 1e-3) << time;
        }
    }
    // Exactly at a key, and past the end: the key's own start tangent.
    T velocity{};
    // Key 1 also ends the segment from key 0, but a time on a key counts for the segment starting
    // there, so velocitiesEnd[0] plays no part.
    cubic.GetVelocity(velocity, keys.times[1]);
    EXPECT_EQ(velocity, keys.velocitiesStart[1]);
    cubic.GetVelocity(velocity, keys.times.back() + 5.0f);
    EXPECT_EQ(velocity, keys.velocitiesStart.back());
}

TEST(SplineSearch, TheTwoKeyLinearExample)
{
    const float times[] = {0.0f, 1.0f};
    const float values[] = {0.0f, 10.0f};
    ruAnimationSplineLinear<float> spline(2, times, values);
    // Times outside the keys hold the nearest end value. From the last key on, the cache is that
    // key's own index, 1, and not the index of the last segment, 0.
    const struct
    {
        float time;
        float value;
        int cache;
    } cases[] = {{-1.0f, 0.0f, 0}, {0.25f, 2.5f, 0}, {1.0f, 10.0f, 1}, {5.0f, 10.0f, 1}};
    for (const auto& entry : cases)
    {
        float value = -1.0f;
        spline.GetData(value, entry.time);
        EXPECT_EQ(value, entry.value) << entry.time;
        EXPECT_EQ(spline.GetKeyIndexCache(), entry.cache) << entry.time;
    }
}

TEST(SplineSearch, TheCacheFollowsPlaybackAndSkipsEmptySegments)
{
    const float times[] = {0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    const float values[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    ruAnimationSplineLinear<float> spline(6, times, values);
    // The steps share one spline, so each search starts from the cache left by the step before,
    // and their order decides which moves are covered. At 2.5, key 3 at 2.0 and key 4 at 3.0 give
    // a tween of 0.5; 9.0 lands on the last key, 5, with tween 0.
    const struct
    {
        float time;
        int cache;
        float tween;
    } steps[] = {
        {0.5f, 0, 0.5f},   {1.0f, 2, 0.0f},                     // the zero-length segment from key 1 is never selected
        {2.5f, 3, 0.5f},   {3.5f, 4, 0.5f}, {0.25f, 0, 0.25f},  // back into the first segment
        {3.25f, 4, 0.25f}, {2.0f, 3, 0.0f}, {9.0f, 5, 0.0f},   {-3.0f, 0, 0.0f},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(spline.GetKeyAndTween(step.time), step.tween) << step.time;
        EXPECT_EQ(spline.GetKeyIndexCache(), step.cache) << step.time;
        // The slow search must agree with the cached one. Presetting both results to -1 shows that
        // it writes them even where the answer is 0.
        int key = -1;
        float tween = -1.0f;
        spline.GetKeyAndTweenSlow(key, tween, step.time);
        EXPECT_EQ(key, step.cache) << step.time;
        EXPECT_EQ(tween, step.tween) << step.time;
    }
}

TEST(SplineSearch, ACacheLeftOutsideTheKeysCountsAsTheFirstKey)
{
    const float times[] = {0.0f, 1.0f, 2.0f};
    const float values[] = {0.0f, 1.0f, 2.0f};
    ruAnimationSplineLinear<float> spline(3, times, values);
    // Three keys make 0 to 2 valid, so 3 is the first index past the end. Each start must still
    // find 1.5 halfway between keys 1 and 2 and leave the cache at 1.
    for (const int cache : {-7, 3, 1000})
    {
        spline.SetKeyIndexCache(cache);
        float value = -1.0f;
        spline.GetData(value, 1.5f);
        EXPECT_EQ(value, 1.5f) << cache;
        EXPECT_EQ(spline.GetKeyIndexCache(), 1) << cache;
    }
}

TEST(SplineEdges, LinearVelocityIsTheSlopeAndZeroFromTheLastKey)
{
    // Over the first segment the slope is (4, 2, -2) / 2 = (2, 1, -1). Keys 1 and 2 share time 2,
    // where the search picks key 2, the last one, so the jump to (5, 5, 5) gives a zero velocity
    // and no division by zero.
    const float times[] = {0.0f, 2.0f, 2.0f};
    const mlVector3D values[] = {{0, 0, 0}, {4, 2, -2}, {5, 5, 5}};
    ruAnimationSplineLinear<mlVector3D> spline(3, times, values);
    mlVector3D velocity;
    spline.GetVelocity(velocity, 1.0f);
    EXPECT_EQ(velocity, mlVector3D(2, 1, -1));
    spline.GetVelocity(velocity, 2.0f);
    EXPECT_EQ(velocity, mlVector3D());
    spline.GetVelocity(velocity, 7.0f);
    EXPECT_EQ(velocity, mlVector3D());
}

TEST(SplineEdges, SplinesWithoutKeysYieldZeroAndHaveNoLength)
{
    // The scalar appears twice: with no float spline at all, and with one that has no keys.
    std::unique_ptr<ruAnimationSpline<mlVector3D>> splines[] = {
        std::make_unique<ruAnimationSplineLinear<mlVector3D>>(),
        std::make_unique<ruAnimationSplineConstant<mlVector3D>>(),
        std::make_unique<ruAnimationSplineCubic<mlVector3D>>(),
        std::make_unique<ruAnimationSplineCubicC2<mlVector3D>>(),
        std::make_unique<ruAnimationSplineScalar<mlVector3D>>(),
        std::make_unique<ruAnimationSplineScalar<mlVector3D>>(new ruAnimationSplineCubic<float>(),
                                                              mlVector3D(1, 2, 3))};
    for (auto& spline : splines)
    {
        // With no keys, no cached index is valid, so an evaluation that used this one would read
        // outside the arrays.
        spline->SetKeyIndexCache(4);
        // The nines show that each call writes a zero; a call that left its argument alone would
        // fail.
        mlVector3D value(9, 9, 9);
        spline->GetData(value, 1.0f);
        EXPECT_EQ(value, mlVector3D()) << spline->GetSplineType();
        value = mlVector3D(9, 9, 9);
        spline->GetData(value, 1.0f, 0.5f);
        EXPECT_EQ(value, mlVector3D()) << spline->GetSplineType();
        value = mlVector3D(9, 9, 9);
        spline->GetVelocity(value, 1.0f);
        EXPECT_EQ(value, mlVector3D()) << spline->GetSplineType();
        EXPECT_EQ(spline->GetLength(), 0.0f);
        const std::unique_ptr<ruAnimationSpline<mlVector3D>> clone(spline->Clone());
        EXPECT_EQ(clone->GetKeyCount(), 0);
    }
}

TEST(SplineEdges, AScalarIsItsFloatSplineTimesTheConstant)
{
    // Time 2 is halfway from 3 to -1, so the float spline gives 1 and the result is the constant
    // itself. At 0.5 the float slope is (3 - 1) / 1 = 2, which doubles the constant.
    const float times[] = {0.0f, 1.0f, 3.0f};
    const float values[] = {1.0f, 3.0f, -1.0f};
    ruAnimationSplineScalar<mlVector3D> scalar(new ruAnimationSplineLinear<float>(3, times, values),
                                               mlVector3D(1, -2, 0.5f));
    EXPECT_EQ(scalar.GetKeyCount(), 3);
    EXPECT_EQ(scalar.GetLength(), 3.0f);
    EXPECT_EQ(scalar.GetKeyTime(1), 1.0f);
    mlVector3D value;
    scalar.GetData(value, 2.0f);
    EXPECT_EQ(value, mlVector3D(1, -2, 0.5f));
    EXPECT_EQ(scalar.GetKeyIndexCache(), 1) << "the float spline's cache comes back";
    scalar.GetVelocity(value, 0.5f);
    EXPECT_EQ(value, mlVector3D(2, -4, 1));
}

TEST(SplineEdges, ACubicFromSamplesReproducesTheCubicThroughThem)
{
    // p(t) = t^3 - 2t^2 + 0.5t + 1 over keys at 0, 1 and 3 (segments of different lengths).
    const auto curve = [](double t) { return t * t * t - 2 * t * t + 0.5 * t + 1; };
    // The repeated last time makes the segment from key 2 empty, to test tangents where no slope
    // can be found.
    const float times[] = {0.0f, 1.0f, 3.0f, 3.0f};
    std::vector<float> samples;
    // Each segment gives its start and the points at one and two thirds; the next segment's start
    // serves as its end. Four keys therefore need 3 * 3 + 1 = 10 samples, with the last key's
    // value added after the loop.
    for (int segment = 0; segment < 3; ++segment)
    {
        for (int third = 0; third < 3; ++third)
        {
            const double t = times[segment] + (times[segment + 1] - times[segment]) * third / 3.0;
            samples.push_back(static_cast<float>(curve(t)));
        }
    }
    samples.push_back(static_cast<float>(curve(3.0)));
    // Four points fix a single cubic, so the tangents found from the samples must give back the
    // curve itself and not just pass through the sampled points.
    ruAnimationSplineCubic<float> spline(4, times, samples.data());
    for (double t = 0.0; t < 3.0; t += 0.1)
    {
        float value = 0.0f;
        spline.GetData(value, static_cast<float>(t));
        EXPECT_NEAR(value, curve(t), 1e-4) << t;
    }
    // The derivative is 3t^2 - 4t + 0.5, which is -0.5 at key 1.
    EXPECT_NEAR(*spline.GetKeyVelocityStart(1), 3 * 1 - 4 * 1 + 0.5, 1e-4);
    for (const int key : {2, 3})  // equal times, and the last key
    {
        EXPECT_EQ(*spline.GetKeyVelocityStart(key), 0.0f);
        EXPECT_EQ(*spline.GetKeyVelocityEnd(key), 0.0f);
    }
}

TEST(SplineEdges, MemorySizesFollowTheStatisticsTable)
{
    const float times[] = {0.0f, 1.0f, 2.0f};
    const float floats[] = {0, 0, 0};
    const mlVector3D vectors[3];
    const mlVector4D quaternions[3];
    const ruPackedQuaternion packed[3] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Each expected size is a fixed part plus a part for each of the three keys, here 16 + 36 =
    // 52. The figures are literals, so a change in a type's layout does not move them.
    EXPECT_EQ(ruAnimationSplineLinear<float>(3, times, floats).GetMemorySize(), 16 + 12 * 3);
    EXPECT_EQ(ruAnimationSplineConstant<mlVector3D>(3, times, vectors).GetMemorySize(), 16 + 20 * 3);
    EXPECT_EQ(ruAnimationSplineCubic<mlVector4D>(3, times, quaternions, quaternions, quaternions).GetMemorySize(),
              16 + 52 * 3);
    EXPECT_EQ(ruAnimationSplineCubicC2<ruPackedQuaternion>(3, times, packed, packed).GetMemorySize(), 16 + 24 * 3);
    EXPECT_EQ(ruAnimationSplineCubicC2<float>(3, times, floats, floats).GetMemorySize(), 16 + 16 * 3);
    const ruAnimationSplineScalar<mlVector3D> scalar(new ruAnimationSplineLinear<float>(3, times, floats),
                                                     mlVector3D());
    // A scalar counts its float spline's whole size on top of its own: 40 + 12 + 52 = 104.
    EXPECT_EQ(scalar.GetMemorySize(), 40 + 4 * 3 + 16 + 12 * 3);
}
}  // namespace
