/*
 * Reads and writes single animation channels through the test serialiser, in text and binary form,
 * and checks what comes back. Records of older versions are built by hand as text, while current
 * ones are written by the channels themselves. Where several channels share one string they are
 * read in the order they were written, because the records simply follow one another. The trigger
 * checks also depend on a static registry pointer, which has to be set before a trigger is read if
 * its handler is to be found.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationScale.h"
#include "RU_AnimationTranslation.h"
#include "RU_AnimationTrigger.h"
#include "RU_AnimationVisibility.h"
#include "RU_RotationSplines.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// A Linear block of rotation vectors, in the text form.
std::string VectorSplineText(const std::string& firstKey, const std::string& secondKey)
{
    // The count of 2 and the key times 0 and 1 are fixed, so a caller supplies exactly two values,
    // each already in its parentheses.
    return "~Linear\n{\nVersion\t1\nkeyFrameCount:\t2\n~keyTimeArray\n{\n0\n1\n}\n~keyDataArray:\n{\n" + firstKey +
           "\n" + secondKey + "\n}\n}\n";
}

/// A rotation channel's block. Reading passes over a label by its length, so values and labels stand as the
/// writer puts them: a blank after each value, and the lines indented.
std::string RotationText(int version, const std::string& body)
{
    // The closing brace is appended directly, so `body` has to end with a newline of its own.
    return "~ruAnimationOrientation \"Upper\"\n{\nVersion\t" + std::to_string(version) + "\n" + body + "}\n";
}

// A failed read is only an EXPECT, so the channel is returned even then and the caller's own
// checks still run.
template <typename Channel>
std::unique_ptr<Channel> ReadChannel(bool binary, const std::string& record)
{
    auto channel = std::make_unique<Channel>();
    EXPECT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) { channel->Serialise(serialiser); }));
    return channel;
}

// Compares component by component with the sign. A quaternion and its negative are the same
// rotation but would fail here, so the tests fix which of the two the code produces.
void ExpectValue(const mlVector4D& actual, const mlVector4D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
    EXPECT_NEAR(actual.w, expected.w, 1e-6f);
}

// A handler that does nothing when fired. Only its class name matters, since that is what a
// trigger's record is resolved by.
class NamedHandler : public ruAnimationTriggerHandler
{
public:
    explicit NamedHandler(const char* name) : m_name(name) {}
    void Fire(int32_t /*userData*/, float /*timeSinceTrigger*/) override {}
    const nuxString& GetClassName() const override { return m_name; }

private:
    // Kept as a member because GetClassName returns a reference, which must stay valid after the
    // call.
    nuxString m_name;
};

// Hands out the address of its own member instead of a new object, so a test can tell by pointer
// comparison that the lookup came through here. The registry keeps ownership and has to outlive
// the triggers that use the handler.
class OneHandlerRegistry : public ruAnimationTriggerHandlerRegistry
{
public:
    ruAnimationTriggerHandler* CreateHandler(const nuxString& className) override
    {
        // Noted before the comparison, so the name asked for is known even when no handler
        // matches.
        m_asked = className.c_str();
        return className == m_handler.GetClassName() ? &m_handler : nullptr;
    }

    NamedHandler m_handler{"Footstep"};
    std::string m_asked;
};
}  // namespace

TEST(ChannelRecord, OldRotationRecordsComeBackAsCubicQuaternionSplines)
{
    // Version 2 holds a rotation-vector spline; version 3 flags one and perhaps a 4-D spline that replaces it.
    const std::string vectors = VectorSplineText("( 0 0 0 )", "( 0.6 0 0 )");
    // A single key with z = 1. The vector spline gives (-1, 0, 0, 0) at time 0, so this value
    // shows which of the two splines was kept.
    const std::string quaternions = "~Linear\n{\nVersion\t1\nkeyFrameCount:\t1\n~keyTimeArray\n{\n0\n}\n"
                                    "~keyDataArray:\n{\n( 0 0 1 0 )\n}\n}\n";
    const std::string records[] = {
        RotationText(2, vectors),
        RotationText(3, "\tHas 3D spline:\ttrue \n\tHas 4D spline:\tfalse \n" + vectors),
    };
    for (const std::string& record : records)
    {
        const auto channel = ReadChannel<ruAnimationRotation>(false, record);
        auto* cubic = dynamic_cast<ruAnimationSplineCubic<mlVector4D>*>(channel->GetSpline());
        ASSERT_NE(cubic, nullptr) << record;
        EXPECT_EQ(channel->GetName(), "Upper");
        EXPECT_EQ(cubic->GetKeyCount(), 2);
        // The zero vector is the rest pose, and each third of the segment holds a converted sample exactly.
        ExpectValue(cubic->GetDataSlow(0.0f), {-1.0f, 0.0f, 0.0f, 0.0f});
        // A vector v becomes (-sqrt(1 - |v|^2), v). At a third of the way v is (0.2, 0, 0), giving
        // -sqrt(1 - 0.04); at the end it is (0.6, 0, 0), giving -sqrt(1 - 0.36) = -0.8.
        ExpectValue(cubic->GetDataSlow(1.0f / 3.0f), {-std::sqrt(1.0f - 0.04f), 0.2f, 0.0f, 0.0f});
        ExpectValue(cubic->GetDataSlow(1.0f), {-0.8f, 0.6f, 0.0f, 0.0f});
    }

    const auto replaced = ReadChannel<ruAnimationRotation>(
        false, RotationText(3, "\tHas 3D spline:\ttrue \n\tHas 4D spline:\ttrue \n" + vectors + quaternions));
    // The 4-D spline is kept in its own linear form. Only the converted rotation vectors turn into
    // a cubic spline.
    ASSERT_NE(dynamic_cast<ruAnimationSplineLinear<mlVector4D>*>(replaced->GetSpline()), nullptr);
    ExpectValue(replaced->GetSpline()->GetDataSlow(0.0f), {0.0f, 0.0f, 1.0f, 0.0f});
}

TEST(ChannelRecord, AVersionOutsideTheRangeIsReportedAndPassedOver)
{
    LoadErrorLog log;
    // A newer rotation record than the code knows, as the writer lays it out, and a record after it.
    ruAnimationRotation newer;
    newer.SetName("Upper");
    newer.SetSpline(MakeLinear<mlVector4D>({{0.0f, {-1, 0, 0, 0}}, {1.0f, {0, 1, 0, 0}}}));
    ruAnimationScale after;
    after.SetSpline(MakeLinear<float>({{0.0f, 0.0f}, {1.0f, 2.0f}}));
    // Both records go into one string, so the scale can only be read correctly if the reader stops
    // exactly at the end of the rotation it passes over.
    std::string record = qlTestWritten(false, [&](qlSerialiser& serialiser) {
        newer.Serialise(serialiser);
        after.Serialise(serialiser);
    });
    const size_t version = record.find("Version\t4");
    ASSERT_NE(version, std::string::npos);
    // "Version\t" is 8 characters long, so this is the digit after it. The find returns the first
    // match, which belongs to the rotation because it was written first, and swapping one digit
    // for another leaves the layout unchanged.
    record[version + 8] = '5';
    ruAnimationRotation rotation;
    ruAnimationScale scale;
    // An unknown version is reported but does not make the read fail.
    EXPECT_TRUE(qlTestRead(false, record, [&](qlSerialiser& serialiser) {
        rotation.Serialise(serialiser);
        scale.Serialise(serialiser);
    }));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Version mismatch in ruAnimationChannel: Upper (data == 5, code == 4)");
    // The message names "Upper", so the name is read before the version is judged, while the
    // spline is left unset.
    EXPECT_EQ(rotation.GetSpline(), nullptr);
    ASSERT_NE(scale.GetSpline(), nullptr);
    EXPECT_FLOAT_EQ(scale.GetSpline()->GetDataSlow(1.0f), 2.0f);
}

TEST(ChannelRecord, ChannelsRoundTripByteForByteInBothForms)
{
    OneHandlerRegistry registry;
    // The trigger looks its handler up by name through this static while it is being read, so it
    // has to be set before the first read.
    ruAnimationTrigger::s_handlerRegistry = &registry;
    for (const bool binary : {false, true})
    {
        ruAnimationVisibility visibility;
        visibility.SetName("Lower");
        visibility.SetHideTree(true);
        visibility.SetSpline(MakeLinear<float>({{0.0f, 1.0f}, {0.5f, 0.0f}}));
        ruAnimationTrigger trigger;
        trigger.SetTriggerTime(0.25f);
        trigger.SetHandler(&registry.m_handler);
        trigger.SetUserData(-3);
        ruAnimationRotation rotation;
        rotation.SetName("Upper");
        const std::unique_ptr<ruAnimationSpline<mlVector4D>> keys(
            MakeLinear<mlVector4D>({{0.0f, RotationValue({0, 0, 1}, 0.0f)}, {1.0f, RotationValue({0, 0, 1}, 1.0f)}}));
        // Only the packed spline is set. The copy must come back the same way, with no plain
        // spline beside it.
        rotation.SetPackedSpline(packSpline(*keys));

        // Takes the channels as parameters so that the originals and the copies are written in the
        // same order and can be compared as bytes.
        const auto write = [&](ruAnimationVisibility& v, ruAnimationTrigger& t, ruAnimationRotation& r) {
            return qlTestWritten(binary, [&](qlSerialiser& serialiser) {
                v.Serialise(serialiser);
                t.Serialise(serialiser);
                r.Serialise(serialiser);
            });
        };
        const std::string record = write(visibility, trigger, rotation);
        ruAnimationVisibility visibilityRead;
        ruAnimationTrigger triggerRead;
        ruAnimationRotation rotationRead;
        EXPECT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) {
            visibilityRead.Serialise(serialiser);
            triggerRead.Serialise(serialiser);
            rotationRead.Serialise(serialiser);
        }));
        // A value lost in reading would change the second record. A value the writer leaves out
        // would be missing from both and go unnoticed, which is why the getters below are checked
        // as well.
        EXPECT_EQ(write(visibilityRead, triggerRead, rotationRead), record) << binary;
        EXPECT_TRUE(visibilityRead.GetHideTree());
        EXPECT_EQ(triggerRead.GetHandler(), &registry.m_handler);
        EXPECT_EQ(registry.m_asked, "Footstep");
        EXPECT_EQ(triggerRead.GetUserData(), -3);
        EXPECT_EQ(rotationRead.GetSpline(), nullptr);
        ASSERT_NE(rotationRead.GetPackedSpline(), nullptr);
        EXPECT_EQ(rotationRead.GetPackedSpline()->GetKeyCount(), 2);
    }
    // The read below goes through this pointer too, so it has to be null by then.
    ruAnimationTrigger::s_handlerRegistry = nullptr;

    // Without a registry a trigger read has no handler.
    ruAnimationTrigger trigger;
    trigger.SetHandler(&registry.m_handler);
    const std::string record = qlTestWritten(false, [&](qlSerialiser& serialiser) { trigger.Serialise(serialiser); });
    ruAnimationTrigger read;
    // A handler is set beforehand so that the null afterwards shows that reading replaces the old
    // one and does not merely leave an empty field empty.
    read.SetHandler(&registry.m_handler);
    ASSERT_TRUE(qlTestRead(false, record, [&](qlSerialiser& serialiser) { read.Serialise(serialiser); }));
    EXPECT_EQ(read.GetHandler(), nullptr);
}

// Neither channel is given a spline. Reading the scale straight after the translation also shows
// that the translation's record is consumed whole.
TEST(ChannelRecord, AChannelWithoutItsSplineWritesAReadableRecord)
{
    for (const bool binary : {false, true})
    {
        ruAnimationTranslation translation;
        translation.SetName("Root");
        ruAnimationScale scale;
        const std::string record = qlTestWritten(binary, [&](qlSerialiser& serialiser) {
            translation.Serialise(serialiser);
            scale.Serialise(serialiser);
        });
        ASSERT_FALSE(record.empty());
        ruAnimationTranslation translationRead;
        ruAnimationScale scaleRead;
        EXPECT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) {
            translationRead.Serialise(serialiser);
            scaleRead.Serialise(serialiser);
        }));
        // The missing spline comes back as a spline with no keys, not as null, so code that runs
        // on a channel after loading has to cope with a key count of 0.
        ASSERT_NE(translationRead.GetSpline(), nullptr);
        EXPECT_EQ(translationRead.GetSpline()->GetKeyCount(), 0);
        EXPECT_EQ(translationRead.GetName(), "Root");
    }
}
