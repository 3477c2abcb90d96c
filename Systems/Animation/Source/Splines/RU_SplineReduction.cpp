/*
 * Makes splines smaller by building alternatives and keeping the one that saves most while staying
 * within a tolerance. ReduceSpline copies the source into each spline kind, with the same keys or
 * with fewer, measures each copy against the source by sampling, and lets BestCandidate choose. A
 * Scalar spline makes the same kind of choice for the float spline inside it. Errors are judged
 * only at sample times, so a step that is too coarse can miss a peak between two samples.
 */
#include "RU_SplineReduction.h"

#include "ML_Scalar.h"

#include <algorithm>
#include <vector>

namespace
{
/// The sampling steps of the identity test and of the Scalar's own reduction, and of the patch test.
constexpr float c_fineStep = 1.0f / 300.0f;
constexpr float c_patchStep = 1.0f / 3000.0f;

// Distances stay squared so that no root is needed per sample; callers square the tolerance to
// match, so 0.1 is tested as 0.01.
float DistanceSquared(float a, float b)
{
    return (a - b) * (a - b);
}
template <typename Vector>
float DistanceSquared(const Vector& a, const Vector& b)
{
    return (a - b).MagnitudeSquared();
}

float Project(float direction, float value)
{
    return direction * value;
}
template <typename Vector>
float Project(const Vector& direction, const Vector& value)
{
    // The product of two vectors is their dot product. With a unit direction it gives the signed
    // length of the value along it.
    return direction * value;
}

// The float counterpart of a unit vector is the sign: -2.5 gives -1, while 0 and NaN give 0.
float UnitDirection(float sum)
{
    if (sum > 0.0f)
    {
        return 1.0f;
    }
    return sum < 0.0f ? -1.0f : 0.0f;
}
template <typename Vector>
Vector UnitDirection(const Vector& sum)
{
    const float magnitude = sum.Magnitude();
    // A sum without length gives the default vector, which avoids a division by zero.
    return magnitude > 0.0f ? sum * (1.0f / magnitude) : Vector();
}

/// A tangent's divisions by a time span are made component by component, as the formulas write them: a product
/// with the reciprocal can differ in the last bit.
float DividedBy(float value, float divisor)
{
    return value / divisor;
}
mlVector3D DividedBy(const mlVector3D& value, float divisor)
{
    return {value.x / divisor, value.y / divisor, value.z / divisor};
}
mlVector4D DividedBy(const mlVector4D& value, float divisor)
{
    return {value.x / divisor, value.y / divisor, value.z / divisor, value.w / divisor};
}

/// Calls `sample(t)` for t = start, start + step ... while t < end and while it answers true; answers false
/// when a sample did. A step that no longer moves t (times far from 0, a step that is not a positive number)
/// ends the walk.
template <typename Sample>
bool EverySample(float start, float end, float step, Sample sample)
{
    // The end is not sampled: from 0 to 1 with a step of 0.4 the samples are at 0, 0.4 and 0.8. An
    // empty range answers true.
    for (float time = start; time < end;)
    {
        if (!sample(time))
        {
            return false;
        }
        const float next = time + step;
        // Near a time of 1000000 neighbouring floats are 0.0625 apart, so adding 1/300 changes
        // nothing and the loop would not end. The negated form catches NaN too.
        if (!(next > time))
        {
            break;
        }
        time = next;
    }
    return true;
}

/// The greedy choice of key times shared by ReduceToLinear and ReduceToCubicC2: from the first key, each segment
/// grows a step at a time while `fits(start, end)` holds, and the last end that fitted becomes a key. The last
/// key is at the length, and every key lies before it. Times that no longer move, or a length that is not a
/// number, end the choice.
template <typename T, typename Fits>
std::vector<float> ChooseKeyTimes(ruAnimationSpline<T>& spline, float step, Fits fits)
{
    const float length = spline.GetLength();
    // The spline must have at least one key; callers turn empty splines away first.
    std::vector<float> times{spline.GetKeyTime(0)};
    float start = times.front();
    // A segment starts two steps long because one of a single step would be sampled at its start
    // alone, where it fits anyway. It also leaves room to step back once and still be past the
    // start.
    float end = start + 2.0f * step;
    for (;;)
    {
        // With a step of 1, a length of 10 and a first key at 0, suppose 0 to 4 fits and 0 to 5
        // does not. Time 4 becomes a key and 4 to 6 is tried next; if that segment then grows to
        // 10, the keys are 0, 4 and 10.
        if (fits(start, end))
        {
            const float next = end + step;
            if (!(next <= length) || !(next > end))
            {
                break;
            }
            end = next;
        }
        else
        {
            end -= step;
            // Near the end of the spline the two-step start may overshoot. An end at or beyond the
            // length is dropped, since the length is added below in any case.
            if (!(end < length) || !(end > start))
            {
                break;
            }
            times.push_back(end);
            start = end;
            end = start + 2.0f * step;
        }
    }
    // There are at least two times, even for a source with one key. The last piece before the
    // length can be shorter than a step and is not tested here; ReduceSpline and the Scalar's
    // Reduce measure the finished spline as a whole.
    times.push_back(length);
    return times;
}

/// Keeps the best of the candidates offered, by their saving against a reference size.
template <typename Spline>
class BestCandidate
{
public:
    explicit BestCandidate(int referenceSize) : m_referenceSize(static_cast<float>(referenceSize)) {}

    // Takes the candidate over whether or not it wins; a loser is destroyed on return.
    void Offer(std::unique_ptr<Spline> candidate, float difference, float tolerance)
    {
        // A candidate of 300 bytes against a reference of 400 saves 0.25. One that is no smaller
        // saves 0 or less and cannot beat the starting value, so the original then stays. On a tie
        // the earlier candidate stays.
        const float saving = 1.0f - static_cast<float>(candidate->GetMemorySize()) / m_referenceSize;
        // The difference must be below the tolerance, not equal to it, so a tolerance of 0 accepts
        // nothing.
        if (difference < tolerance && saving > m_bestSaving)
        {
            m_bestSaving = saving;
            m_best = std::move(candidate);
        }
    }
    // Null when no offer was both close enough and smaller.
    std::unique_ptr<Spline> Take() { return std::move(m_best); }

private:
    float m_referenceSize;
    float m_bestSaving = 0.0f;
    std::unique_ptr<Spline> m_best;
};
}  // namespace

template <typename T>
bool ruAnimationSpline<T>::IsIdentity(const T& identity, float tolerance)
{
    const float toleranceSquared = tolerance * tolerance;
    // Stops at the first sample that is too far away. A length of 0 gives no samples and so
    // answers true, and a NaN distance does not count as a failure.
    return EverySample(0.0f, GetLength(), c_fineStep,
                       [&](float time) { return !(DistanceSquared(GetDataSlow(time), identity) > toleranceSquared); });
}

template <typename T>
float GetMaximumDifference(ruAnimationSpline<T>& first, ruAnimationSpline<T>& second, float step)
{
    // The longer length is used, so the shorter spline is also sampled beyond its own end and a
    // difference there counts.
    const float span = std::max(first.GetLength(), second.GetLength());
    float greatest = 0.0f;
    // The callback answers true each time, because the greatest distance needs the whole walk. The
    // root is taken once, after it.
    EverySample(0.0f, span, step, [&](float time) {
        greatest = std::max(greatest, DistanceSquared(first.GetDataSlow(time), second.GetDataSlow(time)));
        return true;
    });
    return mlSquareRoot(greatest);
}

template <typename T>
void GetVelocityStartAndEnd(T& velocityStart, T& velocityEnd, ruAnimationSpline<T>& spline, float t0, float t1)
{
    const float span = t1 - t0;
    // Keys at one time have no slope between them, and dividing by the span would fail.
    if (span == 0.0f)
    {
        velocityStart = T();
        velocityEnd = T();
        return;
    }
    T a1;
    T a2;
    T a3;
    // Four evenly spaced samples fix one cubic in a parameter that runs from 0 at t0 to 1 at t1.
    ruCubicThroughSamples(spline.GetDataSlow(t0), spline.GetDataSlow(t0 + span / 3.0f),
                          spline.GetDataSlow(t0 + 2.0f * span / 3.0f), spline.GetDataSlow(t0 + 3.0f * span / 3.0f), a1,
                          a2, a3);
    velocityStart = DividedBy(a1, span);
    // The cubic's slope is a1 at parameter 0 and a1 + 2 a2 + 3 a3 at 1; dividing by the span turns
    // it into change per unit of time. A straight rise of 6 over a span of 2 has a1 = 6 and the
    // others 0, so both velocities are 3.
    velocityEnd = DividedBy(a1 + 2.0f * a2 + 3.0f * a3, span);
}

template <typename T>
std::unique_ptr<ruAnimationSplineLinear<T>> CopyAsLinear(ruAnimationSpline<T>& spline)
{
    const int count = spline.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<T> values(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        times[index] = spline.GetKeyTime(index);
        // Values are sampled and not taken from key data, so this works for any spline kind. The
        // curve between keys becomes a straight line, and judging that loss is left to the caller.
        values[index] = spline.GetDataSlow(times[index]);
    }
    return std::make_unique<ruAnimationSplineLinear<T>>(count, times.data(), values.data());
}

template <typename T>
std::unique_ptr<ruAnimationSplineCubic<T>> CopyAsCubic(ruAnimationSpline<T>& spline)
{
    // A spline that is already cubic is cloned, which keeps its own tangents and avoids a fit
    // through samples.
    if (auto* cubic = dynamic_cast<ruAnimationSplineCubic<T>*>(&spline))
    {
        return std::unique_ptr<ruAnimationSplineCubic<T>>(cubic->Clone());
    }
    const int count = spline.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<T> values(static_cast<size_t>(count));
    std::vector<T> velocitiesStart(static_cast<size_t>(count));
    std::vector<T> velocitiesEnd(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        times[index] = spline.GetKeyTime(index);
        values[index] = spline.GetDataSlow(times[index]);
    }
    // Each key holds the tangents of the segment that starts at it, so the last key keeps the
    // default ones.
    for (int index = 0; index + 1 < count; ++index)
    {
        GetVelocityStartAndEnd(velocitiesStart[index], velocitiesEnd[index], spline, times[index], times[index + 1]);
    }
    return std::make_unique<ruAnimationSplineCubic<T>>(count, times.data(), values.data(), velocitiesStart.data(),
                                                       velocitiesEnd.data());
}

template <typename T>
std::unique_ptr<ruAnimationSplineCubicC2<T>> CopyAsCubicC2(ruAnimationSpline<T>& spline)
{
    // A CubicC2 key has one velocity where a cubic segment has two, so the cubic copy is made
    // first to supply the velocities on both sides of each key.
    const std::unique_ptr<ruAnimationSplineCubic<T>> cubic = CopyAsCubic(spline);
    const int count = spline.GetKeyCount();
    std::vector<float> times(static_cast<size_t>(count));
    std::vector<T> values(static_cast<size_t>(count));
    std::vector<T> velocities(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        times[index] = spline.GetKeyTime(index);
        values[index] = spline.GetDataSlow(times[index]);
    }
    if (count > 0)
    {
        // The first key has no segment before it and takes the starting velocity alone; the last
        // key likewise takes the arriving one.
        velocities[0] = *cubic->GetKeyVelocityStart(0);
    }
    for (int index = 1; index + 1 < count; ++index)
    {
        float before = times[index] - times[index - 1];
        float after = times[index + 1] - times[index];
        // Three keys at one time would give 0 / 0 as a weight, so both sides count half.
        if (before + after == 0.0f)
        {
            before = 0.5f;
            after = 0.5f;
        }
        // The arriving and leaving velocities are averaged by segment length. With 1 before and 3
        // after, the weights are 0.25 and 0.75.
        velocities[index] = *cubic->GetKeyVelocityEnd(index - 1) * (before / (before + after)) +
                            *cubic->GetKeyVelocityStart(index) * (after / (before + after));
    }
    if (count >= 2)
    {
        velocities[count - 1] = *cubic->GetKeyVelocityEnd(count - 2);
    }
    return std::make_unique<ruAnimationSplineCubicC2<T>>(count, times.data(), values.data(), velocities.data());
}

template <typename T>
std::unique_ptr<ruAnimationSplineScalar<T>> CopyAsScalar(ruAnimationSpline<T>& spline)
{
    const int count = spline.GetKeyCount();
    if (count <= 0)
    {
        // A source without keys gives a Scalar with a keyless float spline, so the sizes below are
        // computed only for one key or more.
        return std::make_unique<ruAnimationSplineScalar<T>>(new ruAnimationSplineCubic<float>(), T());
    }
    T sum = T();
    for (int index = 0; index < count; ++index)
    {
        sum = sum + spline.GetDataSlow(spline.GetKeyTime(index));
    }
    // The key values are summed to find one common direction, and whatever lies across it is lost.
    // Values that cancel out give a zero direction and a useless candidate, which the later
    // measurement has to turn down.
    const T direction = UnitDirection(sum);

    std::vector<float> times(static_cast<size_t>(count));
    // Each segment has its start and two inner samples, and the last key adds one more. Four keys
    // make 10 samples, with the keys at 0, 3, 6 and 9.
    std::vector<float> samples(static_cast<size_t>(3 * (count - 1) + 1));
    for (int index = 0; index < count; ++index)
    {
        times[index] = spline.GetKeyTime(index);
    }
    for (int index = 0; index < count; ++index)
    {
        // The last key starts no segment, so its span is 0 and just its own sample is stored.
        const float span = index + 1 < count ? times[index + 1] - times[index] : 0.0f;
        samples[3 * index] = Project(direction, spline.GetDataSlow(times[index]));
        if (index + 1 < count)
        {
            samples[3 * index + 1] = Project(direction, spline.GetDataSlow(times[index] + span / 3.0f));
            samples[3 * index + 2] = Project(direction, spline.GetDataSlow(times[index] + 2.0f * span / 3.0f));
        }
    }
    return std::make_unique<ruAnimationSplineScalar<T>>(
        new ruAnimationSplineCubic<float>(count, times.data(), samples.data()), direction);
}

template <typename T>
void ReduceToLinear(std::unique_ptr<ruAnimationSpline<T>>& spline, float tolerance, float step)
{
    // This reference dies with the assignment at the end, so everything needed from the source
    // must be read before that.
    ruAnimationSpline<T>& source = *spline;
    if (source.GetKeyCount() <= 0)
    {
        return;
    }
    const float toleranceSquared = tolerance * tolerance;
    const std::vector<float> times = ChooseKeyTimes(source, step, [&](float start, float end) {
        const T startValue = source.GetDataSlow(start);
        const T endValue = source.GetDataSlow(end);
        return EverySample(start, end, step, [&](float time) {
            // The division is sound because ChooseKeyTimes only offers segments whose end lies
            // after their start.
            const T line = mlInterpolate((time - start) / (end - start), startValue, endValue);
            return !(DistanceSquared(source.GetDataSlow(time), line) > toleranceSquared);
        });
    });
    std::vector<T> values(times.size());
    for (size_t index = 0; index < times.size(); ++index)
    {
        values[index] = source.GetDataSlow(times[index]);
    }
    // Replaces the caller's spline whatever its size or overall error. Callers that want to keep
    // the original pass a clone.
    spline = std::make_unique<ruAnimationSplineLinear<T>>(static_cast<int>(times.size()), times.data(), values.data());
}

template <typename T>
std::unique_ptr<ruAnimationSplineCubicC2<T>> ReduceToCubicC2(ruAnimationSpline<T>& spline, float tolerance, float step)
{
    if (spline.GetKeyCount() <= 0)
    {
        // Unlike ReduceToLinear, this leaves the source alone and returns a new spline, which is
        // empty for an empty source.
        return std::make_unique<ruAnimationSplineCubicC2<T>>();
    }
    const float toleranceSquared = tolerance * tolerance;
    // Wraps the output parameter so that a velocity can be used in an expression.
    const auto velocity = [&](float time) {
        T value = T();
        spline.GetVelocity(value, time);
        return value;
    };
    const std::vector<float> times = ChooseKeyTimes(spline, step, [&](float start, float end) {
        const float span = end - start;
        const T startValue = spline.GetDataSlow(start);
        const T endValue = spline.GetDataSlow(end);
        // Velocities are per unit of time, while the curve below runs from 0 to 1; multiplying by
        // the span converts them. A velocity of 3 over a span of 2 becomes 6.
        const T startVelocity = velocity(start) * span;
        const T endVelocity = velocity(end) * span;
        return EverySample(start, end, step, [&](float time) {
            const float tween = (time - start) / span;
            const float tween2 = tween * tween;
            const float tween3 = tween2 * tween;
            // The tangents already span the segment, so the Hermite weights take them as they are.
            const T curve = (2.0f * tween3 - 3.0f * tween2 + 1.0f) * startValue +
                            (-2.0f * tween3 + 3.0f * tween2) * endValue +
                            (tween3 - 2.0f * tween2 + tween) * startVelocity + (tween3 - tween2) * endVelocity;
            return !(DistanceSquared(spline.GetDataSlow(time), curve) > toleranceSquared);
        });
    });
    std::vector<T> values(times.size());
    std::vector<T> velocities(times.size());
    for (size_t index = 0; index < times.size(); ++index)
    {
        values[index] = spline.GetDataSlow(times[index]);
        // The new keys store velocities per unit of time, without the span factor used in the
        // test.
        velocities[index] = velocity(times[index]);
    }
    return std::make_unique<ruAnimationSplineCubicC2<T>>(static_cast<int>(times.size()), times.data(), values.data(),
                                                         velocities.data());
}

// Lays one cubic over all keys from startKey to endKey and tells whether it stays within the
// tolerance. The coefficients are filled in even when the answer is false, and Reduce relies on
// that for neighbouring keys.
template <typename T>
bool ruAnimationSplineCubic<T>::CreateAndTestPatch(int startKey, int endKey, float tolerance, T& a3, T& a2, T& a1,
                                                   T& a0)
{
    const float t0 = this->GetKeyTime(startKey);
    const float t1 = this->GetKeyTime(endKey);
    const float span = t1 - t0;
    a0 = this->GetDataSlow(t0);
    ruCubicThroughSamples(a0, this->GetDataSlow(t0 + span / 3.0f), this->GetDataSlow(t0 + 2.0f * span / 3.0f),
                          this->GetDataSlow(t0 + 3.0f * span / 3.0f), a1, a2, a3);
    const float toleranceSquared = tolerance * tolerance;
    // When both keys share a time there are no samples, so the division by a zero span is not
    // reached and the answer is true.
    return EverySample(t0, t1, c_patchStep, [&](float time) {
        const float u = (time - t0) / span;
        const T patch = a0 + a1 * u + a2 * (u * u) + a3 * (u * u * u);
        return !(DistanceSquared(this->GetDataSlow(time), patch) > toleranceSquared);
    });
}

template <typename T>
void ruAnimationSplineCubic<T>::Reduce(float tolerance)
{
    const int count = this->GetKeyCount();
    // With two keys or fewer there is no inner key to remove.
    if (count < 3)
    {
        return;
    }
    struct Patch
    {
        float time;
        T a0;
        T a1;
        T a2;
        T a3;
    };
    // The last patch in the list is the one being grown; each longer fit overwrites it.
    std::vector<Patch> patches(1);
    int startKey = 0;
    int endKey = 1;
    for (;;)
    {
        Patch patch{this->GetKeyTime(startKey), T(), T(), T(), T()};
        const bool fits = CreateAndTestPatch(startKey, endKey, tolerance, patch.a3, patch.a2, patch.a1, patch.a0);
        // Neighbouring keys are accepted even if the test fails, since there is nothing shorter to
        // try. This guarantees that the loop moves on.
        if (endKey == startKey + 1 || fits)
        {
            patches.back() = patch;
            if (endKey == count - 1)
            {
                break;
            }
            ++endKey;
        }
        else
        {
            patches.emplace_back();
            // The new patch starts where the last good one ended, and endKey stays. With keys 0 to
            // 4, if 0 to 2 fits and 0 to 3 does not, the next patch starts at 2; if it then
            // reaches 4, keys 0, 2 and 4 remain.
            startKey = endKey - 1;
        }
    }

    // Copied before SetKeys changes the key array. The patches already hold all else that is
    // needed from the old keys.
    const KeyData last = this->m_keys[count - 1];
    // Each patch gives its starting key, and one more key closes the last patch.
    this->SetKeys(static_cast<int>(patches.size()) + 1);
    for (size_t index = 0; index < patches.size(); ++index)
    {
        const Patch& patch = patches[index];
        // A patch ends where the next one starts, and the final patch ends at the old last key.
        const float nextTime = index + 1 < patches.size() ? patches[index + 1].time : last.time;
        const float span = nextTime - patch.time;
        KeyData& key = this->m_keys[index];
        key.time = patch.time;
        key.value = patch.a0;
        // Keys at one time share no segment, so they have no tangents either.
        key.velocityStart = span == 0.0f ? T() : DividedBy(patch.a1, span);
        key.velocityEnd = span == 0.0f ? T() : DividedBy(patch.a1 + 2.0f * patch.a2 + 3.0f * patch.a3, span);
    }
    // No segment starts at the last key, so its tangents are left at their defaults.
    this->m_keys.back() = {last.time, last.value, T(), T()};
}

// Tries smaller forms of the inner float spline but judges each one by the whole Scalar against
// `reference`, so the error is measured on final values and includes what the single direction
// already lost. Returns the resulting key count.
template <typename T>
int ruAnimationSplineScalar<T>::Reduce(float tolerance, ruAnimationSpline<T>& reference)
{
    if (!m_floatSpline || m_floatSpline->GetKeyCount() <= 0)
    {
        return this->GetKeyCount();
    }
    ruAnimationSpline<float>& floatSpline = *m_floatSpline;

    std::unique_ptr<ruAnimationSplineCubic<float>> cubic = CopyAsCubic(floatSpline);
    cubic->Reduce(tolerance);
    // Cloned because ReduceToLinear replaces the spline it is given, and the other copies still
    // need the original.
    std::unique_ptr<ruAnimationSpline<float>> linear(floatSpline.Clone());
    ReduceToLinear(linear, tolerance, c_fineStep);
    std::unique_ptr<ruAnimationSpline<float>> candidates[] = {std::move(cubic), CopyAsCubicC2(floatSpline),
                                                              CopyAsLinear(floatSpline), std::move(linear)};

    BestCandidate<ruAnimationSpline<float>> best(floatSpline.GetMemorySize());
    for (std::unique_ptr<ruAnimationSpline<float>>& candidate : candidates)
    {
        // Measured in place of the float spline, which then comes back.
        std::unique_ptr<ruAnimationSpline<float>> original = std::move(m_floatSpline);
        m_floatSpline = std::move(candidate);
        // Sampling goes through this Scalar, so its key count and cached index must suit the
        // candidate now in place.
        this->SetKeyCount(m_floatSpline->GetKeyCount());
        this->SetKeyIndexCache(0);
        const float difference = GetMaximumDifference<T>(*this, reference, c_fineStep);
        candidate = std::move(m_floatSpline);
        // The original must be back before the next round, as each round starts by moving it out
        // again.
        m_floatSpline = std::move(original);
        best.Offer(std::move(candidate), difference, tolerance);
    }
    // If no candidate qualifies, the original float spline stays. If one does, the assignment
    // destroys the original, and `floatSpline` must not be used after it.
    if (std::unique_ptr<ruAnimationSpline<float>> chosen = best.Take())
    {
        m_floatSpline = std::move(chosen);
    }
    // Needed even when nothing was chosen, because the count and index still belong to the last
    // candidate measured.
    this->SetKeyIndexCache(0);
    this->SetKeyCount(m_floatSpline->GetKeyCount());
    return this->GetKeyCount();
}

// Replaces the spline with its smallest acceptable form, possibly of another kind, or leaves it as
// it is when nothing smaller stays within the tolerance.
template <typename T>
void ReduceSpline(std::unique_ptr<ruAnimationSpline<T>>& spline, float tolerance, float step)
{
    ruAnimationSpline<T>& source = *spline;
    if (source.GetKeyCount() <= 0)
    {
        return;
    }
    std::unique_ptr<ruAnimationSplineCubic<T>> cubic = CopyAsCubic(source);
    cubic->Reduce(tolerance);
    std::unique_ptr<ruAnimationSpline<T>> linear(source.Clone());
    ReduceToLinear(linear, tolerance, step);
    std::unique_ptr<ruAnimationSplineScalar<T>> scalar = CopyAsScalar(source);
    // The Scalar picks its own best float spline first, so it enters the contest below in its
    // smallest form.
    scalar->Reduce(tolerance, source);
    // The order decides ties, since a later candidate has to save strictly more than an earlier
    // one.
    std::unique_ptr<ruAnimationSpline<T>> candidates[] = {
        std::move(cubic),     CopyAsCubicC2(source), ReduceToCubicC2(source, tolerance, step),
        CopyAsLinear(source), std::move(linear),     std::move(scalar)};

    BestCandidate<ruAnimationSpline<T>> best(source.GetMemorySize());
    for (std::unique_ptr<ruAnimationSpline<T>>& candidate : candidates)
    {
        const float difference = GetMaximumDifference(*candidate, source, step);
        best.Offer(std::move(candidate), difference, tolerance);
    }
    if (std::unique_ptr<ruAnimationSpline<T>> chosen = best.Take())
    {
        // Measuring moved the cached index, so it is reset before the spline is handed out. The
        // next assignment destroys the source, so nothing may read it afterwards.
        chosen->SetKeyIndexCache(0);
        spline = std::move(chosen);
    }
}

// The template bodies are in a source file, so callers elsewhere can link only to what this list
// instantiates. A template added above for outside use needs a line here as well.
#define RU_REDUCTION_INSTANCES(T)                                                                                      \
    template bool ruAnimationSpline<T>::IsIdentity(const T&, float);                                                   \
    template float GetMaximumDifference(ruAnimationSpline<T>&, ruAnimationSpline<T>&, float);                          \
    template void GetVelocityStartAndEnd(T&, T&, ruAnimationSpline<T>&, float, float);                                 \
    template std::unique_ptr<ruAnimationSplineLinear<T>> CopyAsLinear(ruAnimationSpline<T>&);                          \
    template std::unique_ptr<ruAnimationSplineCubic<T>> CopyAsCubic(ruAnimationSpline<T>&);                            \
    template std::unique_ptr<ruAnimationSplineCubicC2<T>> CopyAsCubicC2(ruAnimationSpline<T>&);                        \
    template std::unique_ptr<ruAnimationSplineScalar<T>> CopyAsScalar(ruAnimationSpline<T>&);                          \
    template void ReduceToLinear(std::unique_ptr<ruAnimationSpline<T>>&, float, float);                                \
    template std::unique_ptr<ruAnimationSplineCubicC2<T>> ReduceToCubicC2(ruAnimationSpline<T>&, float, float);        \
    template void ReduceSpline(std::unique_ptr<ruAnimationSpline<T>>&, float, float);                                  \
    template bool ruAnimationSplineCubic<T>::CreateAndTestPatch(int, int, float, T&, T&, T&, T&);                      \
    template void ruAnimationSplineCubic<T>::Reduce(float);                                                            \
    template int ruAnimationSplineScalar<T>::Reduce(float, ruAnimationSpline<T>&);

RU_REDUCTION_INSTANCES(float)
RU_REDUCTION_INSTANCES(mlVector3D)
RU_REDUCTION_INSTANCES(mlVector4D)
