/*
 * Round-trips animation splines through a serialiser in memory and checks that kind, key times and
 * sampled curve survive, in both the binary and the text form. Write turns a spline into one
 * record and Read loads a record back, so most tests chain the two and hand both curves to
 * ExpectSameCurve. Other tests assemble records by hand with SceneFileBytes, to pin the exact
 * layout or to feed the loader unknown kinds, another version or a key count the data cannot hold.
 * Load errors go to the one handler set on ruAnimationManager, so a test that expects messages
 * must create its RecordingErrorHandler before it loads.
 */
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationSplines.h"
#include "SceneFileBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// Collects the load errors reported while it lives.
class RecordingErrorHandler final : public ruAnimationManager::ErrorHandler
{
public:
    // Registers the object itself, so it must stay alive for as long as loads may report. The
    // destructor sets the handler to null and does not restore an earlier one: of two nested
    // instances, the outer would hear nothing more once the inner is gone.
    RecordingErrorHandler() { ruAnimationManager::SetErrorHandler(this); }
    // Copying is barred because a copy's destructor would unregister the handler while the first
    // object still expects messages.
    RecordingErrorHandler(const RecordingErrorHandler&) = delete;
    RecordingErrorHandler& operator=(const RecordingErrorHandler&) = delete;
    ~RecordingErrorHandler() override { ruAnimationManager::SetErrorHandler(nullptr); }

    void HandleFileError(nuxString message) const override { m_messages.emplace_back(message.c_str()); }
    // Warnings are dropped, so the message counts in the tests cover file errors alone.
    void DisplayWarning(nuxString /*message*/) const override {}

    // Mutable because the handler interface reports through const methods.
    mutable std::vector<std::string> m_messages;
};

// Returns the record as raw bytes in a string. Binary records contain zero bytes, so the length
// must come from the string's size and not from a terminator. A failed write is flagged as a test
// failure, but the bytes written so far are still returned.
template <typename T>
std::string Write(ruAnimationSpline<T>& spline, bool binary)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    spline.Serialise(serialiser);
    EXPECT_TRUE(serialiser.Good());
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

/// Reads one spline record; `good` tells whether the stream stayed good.
template <typename T>
std::unique_ptr<ruAnimationSpline<T>> Read(const std::string& record, bool binary, bool* good = nullptr)
{
    auto input = qlTestInput(binary, record);
    // The serialiser works on a bare pointer to the stream, so `input` has to outlive the load.
    qlSerialiser serialiser(input.get());
    std::unique_ptr<ruAnimationSpline<T>> spline(ruAnimationSpline<T>::LoadSpline(serialiser));
    if (good != nullptr)
    {
        *good = serialiser.Good();
    }
    return spline;
}

// Compares with exact equality, since a record must give back the same floats and so the same
// arithmetic. The ASSERT lines leave only this helper, not the calling test; they stand first
// because the key loop indexes both splines by the expected count.
template <typename T>
void ExpectSameCurve(ruAnimationSpline<T>& expected, ruAnimationSpline<T>& actual)
{
    ASSERT_STREQ(actual.GetSplineType(), expected.GetSplineType());
    ASSERT_EQ(actual.GetKeyCount(), expected.GetKeyCount());
    // Checked before the sampling below, because it concerns the state that loading itself leaves
    // behind.
    EXPECT_EQ(actual.GetKeyIndexCache(), 0);
    for (int key = 0; key < expected.GetKeyCount(); ++key)
    {
        EXPECT_EQ(actual.GetKeyTime(key), expected.GetKeyTime(key));
    }
    // Samples from half a second before time 0 to half a second past the length, so the behaviour
    // outside the keys is compared too. With a length of 1.25 the samples run from -0.5 to just
    // under 1.75.
    for (float time = -0.5f; time < expected.GetLength() + 0.5f; time += 0.1f)
    {
        // Value-initialised, so that a spline which leaves its output alone, as one without keys
        // might, still yields defined values to compare.
        T want{};
        T got{};
        T wantVelocity{};
        T gotVelocity{};
        expected.GetData(want, time, 0.5f);
        actual.GetData(got, time, 0.5f);
        expected.GetVelocity(wantVelocity, time);
        actual.GetVelocity(gotVelocity, time);
        EXPECT_EQ(got, want) << time;
        EXPECT_EQ(gotVelocity, wantVelocity) << time;
    }
}

// The gaps differ, 0.5 and then 0.75, so a curve rebuilt with the wrong spacing would not match.
const float c_times[] = {0.0f, 0.5f, 1.25f};

// Builds new splines on each call: five kinds with three keys, and a Linear one without keys for
// the empty case. The start and end tangents differ, so swapping the two arrays in a record would
// change the Cubic curve.
std::vector<std::unique_ptr<ruAnimationSpline<mlVector3D>>> EveryVectorKind()
{
    const mlVector3D values[] = {{1, 2, 3}, {-1.5f, 0.25f, 7}, {0, 0, -4}};
    const mlVector3D starts[] = {{0.5f, 0, 1}, {2, -2, 0}, {1, 1, 1}};
    const mlVector3D ends[] = {{-1, 3, 0}, {0, 0.75f, -2}, {4, 4, 4}};
    const float floats[] = {0.5f, -1.0f, 2.0f};
    std::vector<std::unique_ptr<ruAnimationSpline<mlVector3D>>> splines;
    splines.push_back(std::make_unique<ruAnimationSplineLinear<mlVector3D>>(3, c_times, values));
    splines.push_back(std::make_unique<ruAnimationSplineConstant<mlVector3D>>(3, c_times, values));
    splines.push_back(std::make_unique<ruAnimationSplineCubic<mlVector3D>>(3, c_times, values, starts, ends));
    splines.push_back(std::make_unique<ruAnimationSplineCubicC2<mlVector3D>>(3, c_times, values, starts));
    // The float spline is passed as a bare pointer and not deleted here, so ownership goes to the
    // Scalar spline. It supplies the keys and the vector supplies the direction they are applied
    // along.
    splines.push_back(std::make_unique<ruAnimationSplineScalar<mlVector3D>>(
        new ruAnimationSplineCubicC2<float>(3, c_times, floats, floats), mlVector3D(0, 1, 2)));
    splines.push_back(std::make_unique<ruAnimationSplineLinear<mlVector3D>>());
    return splines;
}

TEST(SplineRecords, EveryKindReadsBackInBothForms)
{
    for (const bool binary : {true, false})
    {
        for (auto& spline : EveryVectorKind())
        {
            SCOPED_TRACE(testing::Message() << spline->GetSplineType() << (binary ? " binary" : " text"));
            bool good = false;
            const auto copy = Read<mlVector3D>(Write(*spline, binary), binary, &good);
            EXPECT_TRUE(good);
            ExpectSameCurve(*spline, *copy);
        }
    }
}

TEST(SplineRecords, PackedAndFloatSplinesReadBack)
{
    // Large and small components of both signs, so that a lost sign or a narrowed value shows up
    // as a mismatch.
    const ruPackedQuaternion packed[] = {{30000, 0, -200, 7}, {-32700, 32700, 1, -1}, {0, 0, 0, 30000}};
    ruAnimationSplineCubic<ruPackedQuaternion> cubic(3, c_times, packed, packed, packed);
    // A value as small as 1e-30 would become 0 in a text form with a fixed number of decimals.
    const float floats[] = {1.0f, -2.5f, 1e-30f};
    ruAnimationSplineScalar<float> scalar(new ruAnimationSplineLinear<float>(3, c_times, floats), -3.0f);
    for (const bool binary : {true, false})
    {
        const auto copy = Read<ruPackedQuaternion>(Write(cubic, binary), binary);
        // Key data and end tangents are reached through the concrete class. A null result here
        // also means that the loader picked the wrong kind.
        auto* read = dynamic_cast<ruAnimationSplineCubic<ruPackedQuaternion>*>(copy.get());
        ASSERT_NE(read, nullptr);
        for (int key = 0; key < 3; ++key)
        {
            EXPECT_EQ(*read->GetKeyData(key), packed[key]);
            EXPECT_EQ(*read->GetKeyVelocityEnd(key), packed[key]);
        }
        const auto scalarCopy = Read<float>(Write(scalar, binary), binary);
        ExpectSameCurve<float>(scalar, *scalarCopy);
    }
}

TEST(SplineRecords, ALinearRecordIsWrittenByteForByte)
{
    const float times[] = {0.0f, 2.5f};
    const float values[] = {1.0f, -4.0f};
    ruAnimationSplineLinear<float> spline(2, times, values);

    SceneFileBytes bytes;
    // Begin returns a handle that End needs to close the same block, so nested blocks are closed
    // from the inside out.
    const size_t record = bytes.Begin("Linear", nullptr);
    // The version comes first, then the key count, in the order the text form shows with labels.
    bytes.I32(1).I32(2);
    const size_t timeArray = bytes.Begin("keyTimeArray", nullptr);
    bytes.F32(0.0f).F32(2.5f);
    bytes.End(timeArray);
    // The colon is part of this block's name, while keyTimeArray has none. Dropping it would
    // change the bytes and the comparison would fail.
    const size_t dataArray = bytes.Begin("keyDataArray:", nullptr);
    bytes.F32(1.0f).F32(-4.0f);
    bytes.End(dataArray);
    bytes.End(record);
    const std::string expected(bytes.Get().begin(), bytes.Get().end());

    EXPECT_EQ(Write(spline, true), expected);
}

TEST(SplineRecords, TheTextFormIsWrittenLineForLine)
{
    const float times[] = {0.0f, 2.5f};
    const mlVector3D values[] = {{1, 2, 3}, {4, 5, 6}};
    ruAnimationSplineLinear<mlVector3D> spline(2, times, values);
    // The space before a line break and the lines holding nothing but tabs belong to the format,
    // as the whole string is compared. Scalars end with a space, vectors with the closing bracket.
    EXPECT_EQ(Write(spline, false), "~Linear \n"
                                    "{\n"
                                    "\tVersion\t1 \n"
                                    "\tkeyFrameCount:\t2 \n"
                                    "\t~keyTimeArray \n"
                                    "\t{\n"
                                    "\t\t0 \n"
                                    "\t\t2.5 \n"
                                    "\t\t\n"
                                    "\t} // keyTimeArray\n"
                                    "\t~keyDataArray: \n"
                                    "\t{\n"
                                    "\t\t( 1 2 3 )\n"
                                    "\t\t( 4 5 6 )\n"
                                    "\t\t\n"
                                    "\t} // keyDataArray:\n"
                                    "\t\n"
                                    "} // Linear\n");
}

TEST(SplineRecords, UnknownKindsAreReportedAndGiveAnEmptyCubicC2)
{
    // "linear" differs from a known kind only in its first letter, which pins that names are
    // matched with case.
    for (const char* kind : {"Keyframe", "linear", "Bezier"})
    {
        SceneFileBytes bytes;
        const size_t record = bytes.Begin(kind, nullptr);
        bytes.I32(1).I32(0);
        bytes.End(record);
        // A valid record follows in the same stream. It can be read only if the loader has moved
        // past the whole unknown block, whatever that contained.
        const size_t next = bytes.Begin("Constant", nullptr);
        bytes.I32(1).I32(1);
        const size_t timeArray = bytes.Begin("keyTimeArray", nullptr);
        bytes.F32(0.5f);
        bytes.End(timeArray);
        const size_t dataArray = bytes.Begin("keyDataArray:", nullptr);
        bytes.F32(8.0f);
        bytes.End(dataArray);
        bytes.End(next);

        RecordingErrorHandler errors;
        auto input = qlTestInput(true, std::string(bytes.Get().begin(), bytes.Get().end()));
        qlSerialiser serialiser(input.get());
        const std::unique_ptr<ruAnimationSpline<float>> unknown(ruAnimationSpline<float>::LoadSpline(serialiser));
        EXPECT_STREQ(unknown->GetSplineType(), "CubicC2");
        EXPECT_EQ(unknown->GetKeyCount(), 0);
        // Each pass has a fresh handler, so exactly one message belongs to this kind. ASSERT
        // protects the index on the next line.
        ASSERT_EQ(errors.m_messages.size(), 1u);
        EXPECT_EQ(errors.m_messages[0], std::string("Unrecognised splineType: ") + kind);
        // Loading goes on with the next record.
        const std::unique_ptr<ruAnimationSpline<float>> after(ruAnimationSpline<float>::LoadSpline(serialiser));
        EXPECT_TRUE(serialiser.Good());
        float value = 0.0f;
        after->GetData(value, 3.0f);
        EXPECT_EQ(value, 8.0f);
    }
}

TEST(SplineRecords, AnotherVersionLeavesAnEmptySplineOfTheKind)
{
    SceneFileBytes bytes;
    const size_t record = bytes.Begin("Cubic", nullptr);
    // Version 2, followed by four values that do not form the arrays of version 1. The loader must
    // skip them: the stream stays good, and the mismatch is reported as a message instead.
    bytes.I32(2).I32(1).F32(1.0f).F32(2.0f).F32(3.0f);
    bytes.End(record);
    RecordingErrorHandler errors;
    bool good = false;
    const auto spline = Read<float>(std::string(bytes.Get().begin(), bytes.Get().end()), true, &good);
    EXPECT_TRUE(good);
    EXPECT_STREQ(spline->GetSplineType(), "Cubic");
    EXPECT_EQ(spline->GetKeyCount(), 0);
    EXPECT_EQ(errors.m_messages,
              std::vector<std::string>{"Version mismatch in ruAnimationSpline (data == 2, code == 1)"});
}

TEST(SplineRecords, AScalarWithoutItsFloatSplineWritesAKeylessOne)
{
    // Made without a float spline, so writing has to produce a nested record from nothing that the
    // loader still accepts.
    ruAnimationSplineScalar<mlVector3D> scalar;
    for (const bool binary : {true, false})
    {
        bool good = false;
        const auto copy = Read<mlVector3D>(Write(scalar, binary), binary, &good);
        EXPECT_TRUE(good);
        EXPECT_STREQ(copy->GetSplineType(), "Scalar");
        EXPECT_EQ(copy->GetKeyCount(), 0);
    }
}

TEST(SplineRecords, CutRecordsFailCleanlyWithoutHalfReadKeys)
{
    for (auto& spline : EveryVectorKind())
    {
        for (const bool binary : {true, false})
        {
            const std::string record = Write(*spline, binary);
            // Tries each proper prefix of the record, from no bytes at all up to one byte short of
            // the end.
            for (size_t length = 0; length < record.size(); ++length)
            {
                bool good = true;
                const auto cut = Read<mlVector3D>(record.substr(0, length), binary, &good);
                // Even an empty record must give a spline object, which the lines below
                // dereference.
                ASSERT_NE(cut, nullptr);
                // Either nothing was read, or every key was and only the record's end is missing.
                if (!good && cut->GetKeyCount() != 0)
                {
                    SCOPED_TRACE(testing::Message() << spline->GetSplineType() << " cut at " << length);
                    ExpectSameCurve(*spline, *cut);
                }
                // No result is compared here: evaluating whatever the cut record left, often a
                // spline without keys, just has to return.
                mlVector3D value;
                cut->GetData(value, 0.7f);
                cut->GetVelocity(value, 0.7f);
            }
        }
    }
}

TEST(SplineRecords, AKeyCountBeyondTheDataAllocatesNothing)
{
    SceneFileBytes bytes;
    const size_t record = bytes.Begin("Linear", nullptr);
    // Announces 2147483647 keys with no data behind them. The key times alone, at 4 bytes each,
    // would need about 8 GiB, so the count has to be held against the remaining data before memory
    // is reserved.
    bytes.I32(1).I32(0x7FFFFFFF);
    bytes.End(record);
    bool good = true;
    const auto spline = Read<mlVector4D>(std::string(bytes.Get().begin(), bytes.Get().end()), true, &good);
    EXPECT_FALSE(good);
    EXPECT_EQ(spline->GetKeyCount(), 0);
}
}  // namespace
