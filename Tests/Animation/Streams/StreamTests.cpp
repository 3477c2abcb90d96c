/*
 * Checks how streams, their default controller parameters and source sets are written and read
 * back, and how a stream controller applies channels to an actor. The record layout depends on the
 * global g_animationSourceBaseDataVersion, which WriteStream and ReadStream set before they
 * serialise and leave set afterwards. Writing and reading one record must therefore use the same
 * version. Channels and sources are created with new and handed over to the stream or set that
 * receives them.
 */
#include "AnimationTestScene.h"
#include "AnimationTestSupport.h"
#include "RU_AnimationAbsoluteRotation.h"
#include "RU_AnimationControllerStream.h"
#include "RU_AnimationRotation.h"
#include "RU_AnimationSourceSet.h"
#include "RU_AnimationStream.h"
#include "RU_AnimationTranslation.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Moves the named node from the origin to x = 1 over `length` seconds, so x at time t is t /
// length. The caller receives a bare pointer and passes it on to a stream.
ruAnimationTranslation* Translation(const char* node, float length)
{
    auto* channel = new ruAnimationTranslation;
    channel->SetName(node);
    channel->SetSpline(MakeLinear<mlVector3D>({{0.0f, {0, 0, 0}}, {length, {1, 0, 0}}}));
    return channel;
}

/// The stream's record inside a source block of the given data version.
std::string WriteStream(ruAnimationStream& stream, bool binary, int version)
{
    g_animationSourceBaseDataVersion = version;
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) { stream.SerialiseData(serialiser); });
}

bool ReadStream(ruAnimationStream& stream, const std::string& record, bool binary, int version)
{
    // Set again here because another test or write may have left a different version behind, and
    // the record would then be read by the wrong layout.
    g_animationSourceBaseDataVersion = version;
    return qlTestRead(binary, record, [&](qlSerialiser& serialiser) { stream.SerialiseData(serialiser); });
}
}  // namespace

TEST(Stream, TheDefaultParametersBlockAsWritten)
{
    // Four fields are changed and the rest left alone, so the expected text also pins the
    // defaults, such as a weight and LOD of 1. The playback type is written as its number, 3 for
    // ping-pong.
    ruAnimationControllerSetup setup;
    setup.m_playing = true;
    setup.m_speed = 1.5f;
    setup.m_playbackType = ruAnimationPlaybackType_PingPong;
    setup.m_priority = 0.25f;
    // The labels padded to 20 characters.
    const std::string expected = "~DefaultControllerParameters \n{\n"
                                 "\tVersion\t1 \n"
                                 "\tplaying:            true \n"
                                 "\tpaused:             false \n"
                                 "\ttime:               0 \n"
                                 "\tspeed:              1.5 \n"
                                 "\tweight:             1 \n"
                                 "\treverse:            false \n"
                                 "\tplaybackType:       3 \n"
                                 "\tpriority:           0.25 \n"
                                 "\tLOD:                1 \n"
                                 "\t\n} // DefaultControllerParameters\n";
    const std::string text = qlTestWritten(false, [&](qlSerialiser& serialiser) { setup.SerialiseData(serialiser); });
    EXPECT_EQ(text, expected);
}

TEST(Stream, RecordsOfEachVersionKeepTheirParametersAndChannels)
{
    for (const bool binary : {false, true})
    {
        ruAnimationStream stream;
        ruAnimationControllerSetup setup;
        setup.m_playing = true;
        setup.m_speed = 2.0f;
        setup.m_weight = 0.5f;
        setup.m_playbackType = ruAnimationPlaybackType_Loop;
        stream.SetDefaultControllerSetup(setup);
        stream.AddChannel(Translation("Root", 1.5f));
        stream.AddChannel(nullptr);  // an entry whose type was not recognised has no block to write
        stream.AddChannel(Translation("Lower", 3.0f));

        // Version 3 keeps every parameter; version 2 the playback type and speed; version 1 none.
        for (const int version : {3, 2, 1})
        {
            const std::string record = WriteStream(stream, binary, version);
            ruAnimationStream read;
            ASSERT_TRUE(ReadStream(read, record, binary, version)) << version;
            // Three entries were added, but the null one is neither written nor counted. "Lower"
            // therefore moves up to index 1.
            ASSERT_EQ(read.GetChannelCount(), 2) << version;
            EXPECT_EQ(read.GetAnimatedNodeName(1), "Lower");
            // The stream is as long as its longest channel, here 3.0 against 1.5.
            EXPECT_FLOAT_EQ(read.GetLength(), 3.0f);
            ruAnimationControllerSetup readSetup;
            read.GetDefaultControllerSetup(readSetup);
            // A parameter that the version does not store keeps its default, so version 1 falls
            // back to playing once at speed 1.
            EXPECT_EQ(readSetup.m_playbackType,
                      version >= 2 ? ruAnimationPlaybackType_Loop : ruAnimationPlaybackType_Once);
            EXPECT_EQ(readSetup.m_speed, version >= 2 ? 2.0f : 1.0f);
            EXPECT_EQ(readSetup.m_weight, version == 3 ? 0.5f : 1.0f);
            EXPECT_EQ(readSetup.m_playing, version == 3);
            // Labels can be searched for only in the text form. The space after the 2 keeps a
            // count such as 20 from matching.
            EXPECT_TRUE(binary || record.find("channelCount\t2 ") != std::string::npos);
            if (!binary && version == 2)
            {
                EXPECT_NE(record.find("animationPlaybackType"), std::string::npos);
                EXPECT_NE(record.find("defaultPlaybackSpeed:\t2"), std::string::npos);
            }
        }
    }
}

TEST(Stream, AnUnknownChannelTypeIsReportedAndLeavesAnEmptyEntry)
{
    ruAnimationStream stream;
    stream.SetName("Walk");
    stream.AddChannel(Translation("Root", 1.0f));
    stream.AddChannel(Translation("Lower", 2.0f));
    std::string record = WriteStream(stream, false, 3);
    // The search includes the node name to hit the right channel, but only the first 23
    // characters, the tilde and the type name, are replaced. The block keeps its name and
    // contents, which the reader then has to skip.
    record.replace(record.find("~ruAnimationTranslation \"Root\""), 23, "~ruAnimationWobble");
    LoadErrorLog log;
    ruAnimationStream read;
    // The error message quotes the stream's name, so it has to be set before loading.
    read.SetName("Walk");
    ASSERT_TRUE(ReadStream(read, record, false, 3));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Unrecognised channelType: ruAnimationWobble in stream: Walk"});
    ASSERT_EQ(read.GetChannelCount(), 2);
    EXPECT_EQ(read.GetChannel(0), nullptr);
    EXPECT_EQ(read.GetAnimatedNodeName(0), "");
    // The empty entry adds nothing to the length, which comes from the remaining channel.
    EXPECT_FLOAT_EQ(read.GetLength(), 2.0f);
    // Cloning must cope with the empty entry and keep it at its index.
    const std::unique_ptr<ruAnimationSource> copy(read.Clone());
    EXPECT_EQ(static_cast<ruAnimationStream&>(*copy).GetChannel(0), nullptr);
    EXPECT_EQ(copy->GetName(), "Walk");
}

TEST(Stream, SourceSetsWriteOnlyTheEntriesTheyHold)
{
    SceneNodeFactoryScope factory;
    for (const bool binary : {false, true})
    {
        ruAnimationSourceSet set;
        set.SetName("Set");
        // The set accepts a null entry in memory, but the record counts and stores just the real
        // source.
        set.AddAnimationSource(nullptr);
        auto* stream = new ruAnimationStream;
        stream->SetName("Only");
        set.AddAnimationSource(stream);
        const std::string record = qlTestWritten(binary, [&](qlSerialiser& serialiser) { set.Serialise(serialiser); });
        EXPECT_TRUE(binary || record.find("sourceCount\t1 ") != std::string::npos) << record;
        LoadErrorLog log;
        ruAnimationSourceSet read;
        ASSERT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) { read.Serialise(serialiser); }));
        // A null entry written as a block of its own would probably surface here as an
        // unrecognised type.
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_EQ(read.GetAnimationSourceCount(), 1);
        EXPECT_EQ(read.GetAnimationSource(0)->GetName(), "Only");
        EXPECT_STREQ(read.GetName(), "Set");
    }
}

TEST(StreamController, AppliesAboveTheWeightThresholdAndDisablesByExactType)
{
    ArmPrototype arm;
    ruAnimationActor actor(arm.Get());
    ruAnimationStream stream;
    // The controller's entries follow the order in which channels are added: translation 0,
    // rotation 1, absolute rotation 2.
    stream.AddChannel(Translation("Root", 1.0f));
    auto* rotation = new ruAnimationRotation;
    rotation->SetName("Upper");
    rotation->SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue({1, 0, 0}, 1.0f)}}));
    auto* absolute = new ruAnimationAbsoluteRotation;
    absolute->SetName("Lower");
    absolute->SetSpline(MakeLinear<mlVector4D>({{0.0f, RotationValue({1, 0, 0}, 1.0f)}}));
    stream.AddChannel(rotation);
    stream.AddChannel(absolute);
    ruAnimationControllerStream controller(&stream, &actor);
    controller.SetPlaying(true);
    // At time 1 the translation reaches its full offset of x = 1, so the offset applied to the
    // root equals the weight.
    controller.SetTime(1.0f);

    controller.SetWeight(0.0009f);  // its square is below 1.0000001e-6
    controller.Apply();
    EXPECT_FALSE(controller.IsApplied());
    EXPECT_FLOAT_EQ(actor.GetNode(0)->GetLocalToParentTransform().GetTranslation().x, 1.0f);
    // The square, 1.21e-6, is now above the threshold, whereas 0.0009 gave 8.1e-7. The root rests
    // at x = 1, so the result is 1 + 0.0011.
    controller.SetWeight(0.0011f);
    controller.Apply();
    EXPECT_TRUE(controller.IsApplied());
    EXPECT_FLOAT_EQ(actor.GetNode(0)->GetLocalToParentTransform().GetTranslation().x, 1.0011f);
    // Reset takes the applied offset back out, returning the root to its resting position.
    controller.Reset();
    EXPECT_FALSE(controller.IsApplied());
    EXPECT_FLOAT_EQ(actor.GetNode(0)->GetLocalToParentTransform().GetTranslation().x, 1.0f);

    // The rotation's entry, not the absolute rotation's, whose class derives from it.
    controller.Disable(typeid(ruAnimationRotation), true);
    ASSERT_EQ(controller.GetEntryCount(), 3);
    EXPECT_FALSE(controller.GetEntry(0).m_disabled);
    EXPECT_TRUE(controller.GetEntry(1).m_disabled);
    EXPECT_FALSE(controller.GetEntry(2).m_disabled);
    // One disabled entry among three does not make the controller as a whole count as disabled.
    EXPECT_FALSE(controller.IsDisabled());
    // The size covers the controller and one entry per channel, but not the stream or the actor it
    // points to.
    EXPECT_EQ(controller.GetMemorySize(),
              static_cast<int>(sizeof(controller) + 3 * sizeof(ruAnimationControllerStream::Entry)));
}
