/*
 * Checks the records of the material, shape, emitter and effect channels through their common base
 * class. MakeChannels builds one of each in a fixed order, Write puts their records one after
 * another into a string, and Read creates fresh channels of the same types and fills them in that
 * order. The tests pick channels out by index and cast them, so the order is part of the contract
 * between the helpers and the tests. A rendering device has to exist before shapes are made, since
 * their vertex sets come from it.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationActorNodeData.h"
#include "RU_AnimationEffect.h"
#include "RU_AnimationEmitter.h"
#include "RU_AnimationEmitterBallistic.h"
#include "RU_AnimationMaterial.h"
#include "RU_AnimationShape.h"
#include "RU_AnimationShape2.h"
#include "RecordingDevice.h"
#include "SceneTestSupport.h"
#include "ZL_VertexSet.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// The keys lie at times 0 and 2, so time 1 gives the mean of the two values and a channel holding
// such a spline has length 2. The caller receives a raw pointer and has to own it or pass it on.
template <typename T>
ruAnimationSplineLinear<T>* Ramp(const T& from, const T& to)
{
    return MakeLinear<T>({{0.0f, from}, {2.0f, to}});
}

/// One channel of each of the six classes, every spline present.
std::vector<std::unique_ptr<ruAnimationChannel>> MakeChannels()
{
    // The tests rely on these positions: the shape is at index 1, the ballistic emitter at 3 and
    // the effect at 5. A new channel in between would break their casts.
    std::vector<std::unique_ptr<ruAnimationChannel>> channels;
    auto material = std::make_unique<ruAnimationMaterial>();
    material->SetName("Skin");
    material->SetColorSpline(Ramp(mlVector3D(1, 0, 0), mlVector3D(0, 1, 0)));
    material->SetTransparencySpline(Ramp(0.0f, 1.0f));
    material->SetTextureOffsetUSpline(Ramp(0.0f, 3.0f));
    material->SetTextureOffsetVSpline(Ramp(1.0f, 0.0f));
    material->SetTextureScaleUSpline(Ramp(1.0f, 2.0f));
    material->SetTextureScaleVSpline(Ramp(2.0f, 1.0f));
    channels.push_back(std::move(material));

    auto shape = std::make_unique<ruAnimationShape>();
    shape->SetName("Face");
    shape->SetVertexCount(3);
    for (int set = 0; set < 2; ++set)
    {
        // The set is created through the global device instance, so the test must construct its
        // device before it calls MakeChannels.
        shape->AddVertexSet(zlRenderDeviceBase::s_instance->CreateVertexSet(3, zlVertexSet::Attribute_Position));
    }
    // Shape 0 uses set 1, shape 1 uses none and shape 2 uses set 0. The order is neither the
    // identity nor uniform, so a mapping rebuilt from defaults would be noticed.
    shape->SetShapeMapping({1, -1, 0});
    shape->SetPositionSpline(Ramp(0.0f, 2.0f));
    channels.push_back(std::move(shape));

    auto shape2 = std::make_unique<ruAnimationShape2>();
    shape2->SetShapeSpline(Ramp(0.0f, 4.0f));
    channels.push_back(std::move(shape2));

    auto ballistic = std::make_unique<ruAnimationEmitterBallistic>();
    // This channel gets no radius or colour spline. The round trip depends on that when it expects
    // a null radius spline after reading.
    ballistic->SetName("Sparks");
    ballistic->SetEffectIndex(3);
    ballistic->SetPositionSpline(Ramp(mlVector3D(0, 0, 0), mlVector3D(1, 2, 3)));
    ballistic->SetVisibilitySpline(Ramp(1.0f, 0.0f));
    ballistic->SetReleaseVelocitySpline(Ramp(mlVector3D(0, 1, 0), mlVector3D(0, 2, 0)));
    ballistic->SetAccelerationSpline(Ramp(mlVector3D(0, -1, 0), mlVector3D(0, -2, 0)));
    ballistic->SetReleaseVelocitySpreadSpline(Ramp(0.5f, 1.5f));
    auto emitter = std::make_unique<ruAnimationEmitter>();
    emitter->SetRadiusSpline(Ramp(1.0f, 2.0f));
    emitter->SetReleaseVelocitySpline(Ramp(mlVector3D(0, 1, 0), mlVector3D(0, 2, 0)));
    auto effect = std::make_unique<ruAnimationEffect>();
    effect->SetColorSpline(Ramp(mlVector3D(1, 1, 1), mlVector3D(0, 0, 0)));
    channels.push_back(std::move(ballistic));
    channels.push_back(std::move(emitter));
    channels.push_back(std::move(effect));
    return channels;
}

std::string Write(bool binary, const std::vector<std::unique_ptr<ruAnimationChannel>>& channels)
{
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) {
        for (const auto& channel : channels)
        {
            channel->Serialise(serialiser);
        }
    });
}

/// Fresh channels of the same types, read from `record`.
std::vector<std::unique_ptr<ruAnimationChannel>> Read(bool binary, const std::string& record,
                                                      const std::vector<std::unique_ptr<ruAnimationChannel>>& like,
                                                      bool* good = nullptr)
{
    std::vector<std::unique_ptr<ruAnimationChannel>> channels;
    for (const auto& channel : like)
    {
        // The objects have to exist before their records are read, and `like` supplies their types
        // in the order of the records.
        channels.emplace_back(ruAnimationChannel::GetNewChannel(channel->GetChannelType()));
    }
    const bool readGood = qlTestRead(binary, record, [&](qlSerialiser& serialiser) {
        for (const auto& channel : channels)
        {
            channel->Serialise(serialiser);
        }
    });
    // Without a pointer the result of the read is dropped, which is what the test with cut records
    // needs, because its reads may fail.
    if (good != nullptr)
    {
        *good = readGood;
    }
    return channels;
}
}  // namespace

TEST(DisplayChannelRecord, EveryClassRoundTripsByteForByteInBothForms)
{
    RecordingDevice device;
    const auto channels = MakeChannels();
    for (const bool binary : {false, true})
    {
        const std::string record = Write(binary, channels);
        ASSERT_FALSE(record.empty());
        bool good = false;
        const auto read = Read(binary, record, channels, &good);
        EXPECT_TRUE(good);
        // Writing the copies again compares all stored values at once, without a getter for each.
        EXPECT_EQ(Write(binary, read), record) << binary;

        // The cast is unchecked and right only because index 1 is the shape in MakeChannels.
        const auto& shape = static_cast<const ruAnimationShape&>(*read[1]);
        EXPECT_EQ(shape.GetVertexCount(), 3);
        ASSERT_EQ(shape.GetVertexSetCount(), 2);
        EXPECT_NE(shape.GetVertexSet(1), nullptr);
        EXPECT_EQ(shape.GetShapeMapping(), (std::vector<int32_t>{1, -1, 0}));
        const auto& ballistic = static_cast<const ruAnimationEmitterBallistic&>(*read[3]);
        EXPECT_EQ(ballistic.GetEffectIndex(), 3);
        // An absent spline stays null here, so the record must say for itself which splines it
        // holds.
        EXPECT_EQ(ballistic.GetRadiusSpline(), nullptr);
        ASSERT_NE(ballistic.GetReleaseVelocitySpreadSpline(), nullptr);
        // Halfway between 0.5 and 1.5.
        EXPECT_FLOAT_EQ(ballistic.GetReleaseVelocitySpreadSpline()->GetDataSlow(1.0f), 1.0f);
        EXPECT_EQ(read[5]->GetLength(), 2.0f);
    }
    // The labels as the files have them.
    const std::string text = Write(false, channels);
    // The misspellings "Offest" and "visibilty" belong to the file format. Correcting them in the
    // writer would change the labels and fail this check.
    for (const char* label : {"hasDiffuseColorSpline\t", "hasTextureOffestVSpline\t", "hasTextureScaleVSpline\t",
                              "vertexSetCount\t", "shapeMappingArray\t", "effect Index: 3", "has visibilty spline: ",
                              "has release velocity spread spline: ", "has particle acceleration spline: "})
    {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
}

TEST(DisplayChannelRecord, OlderMaterialAndShapeRecordsRead)
{
    RecordingDevice device;
    const auto spline = std::unique_ptr<ruAnimationSpline<mlVector3D>>(Ramp(mlVector3D(1, 0, 0), mlVector3D(0, 0, 1)));
    // Serialising a spline on its own gives just its block, which can then be set into a record
    // built by hand.
    const std::string colorBlock =
        qlTestWritten(false, [&](qlSerialiser& serialiser) { spline->Serialise(serialiser); });
    ruAnimationMaterial material;
    // The version 1 material holds the colour spline directly after the version, with no flag in
    // front of it and no other splines.
    ASSERT_TRUE(qlTestRead(false, "~ruAnimationMaterial \"Skin\"\n{\nVersion\t1\n" + colorBlock + "}\n",
                           [&](qlSerialiser& serialiser) { material.Serialise(serialiser); }));
    ASSERT_NE(material.GetColorSpline(), nullptr);
    // Blue rises from 0 to 1 over two time units, so it is 0.5 at time 1.
    EXPECT_FLOAT_EQ(material.GetColorSpline()->GetDataSlow(1.0f).z, 0.5f);
    EXPECT_EQ(material.GetTransparencySpline(), nullptr);

    // The older shape record blends along its keys: three keys, three sets, shape k on set k.
    const auto positions =
        std::unique_ptr<ruAnimationSpline<float>>(MakeLinear<float>({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}}));
    std::string body = qlTestWritten(false, [&](qlSerialiser& serialiser) { positions->Serialise(serialiser); });
    // The blank before the newline is part of the text form, in which values are followed by one.
    body += "shapeVertexCount\t5 \n";
    for (int set = 0; set < 3; ++set)
    {
        zlVertexSet* vertices = device.CreateVertexSet(5, zlVertexSet::Attribute_Position);
        body += qlTestWritten(false, [&](qlSerialiser& serialiser) { zlVertexSetSerialise(&vertices, serialiser); });
        // The set was only needed to write its block, so the reference from CreateVertexSet is
        // given back at once.
        vertices->Release();
    }
    ruAnimationShape shape;
    ASSERT_TRUE(qlTestRead(false, "~ruAnimationShape \"Face\"\n{\nVersion\t2\n" + body + "}\n",
                           [&](qlSerialiser& serialiser) { shape.Serialise(serialiser); }));
    // The record states the vertex count, but neither the number of sets nor a mapping. The reader
    // has to work out both of those itself.
    EXPECT_EQ(shape.GetVertexCount(), 5);
    EXPECT_EQ(shape.GetVertexSetCount(), 3);
    EXPECT_EQ(shape.GetShapeMapping(), (std::vector<int32_t>{0, 1, 2}));
}

TEST(DisplayChannelRecord, AShapeWithANullVertexSetWritesTheOthersAndMapsItsShapesToNone)
{
    RecordingDevice device;
    std::vector<std::unique_ptr<ruAnimationChannel>> channels;
    auto shape = std::make_unique<ruAnimationShape>();
    shape->SetName("Face");
    shape->SetVertexCount(3);
    const int vertexCounts[] = {3, 0, 5};  // 0: no set; the others tell the sets apart
    for (const int vertices : vertexCounts)
    {
        // The null set keeps its place, so the sets are at indices 0 and 2 with a gap at 1.
        shape->AddVertexSet(vertices > 0 ? device.CreateVertexSet(vertices, zlVertexSet::Attribute_Position) : nullptr);
    }
    // Leaving out set 1 moves set 2 down to index 1, so the 2 becomes 1, the 1 becomes -1 for none
    // and the 0 stays. The -1 and the 7, which name no set, pass through unchanged, giving {1, -1,
    // 0, -1, 7}.
    shape->SetShapeMapping({2, 1, 0, -1, 7});
    shape->SetPositionSpline(Ramp(0.0f, 4.0f));
    channels.push_back(std::move(shape));

    for (const bool binary : {false, true})
    {
        const std::string record = Write(binary, channels);
        bool good = false;
        const auto read = Read(binary, record, channels, &good);
        EXPECT_TRUE(good) << binary;
        const auto& copy = static_cast<const ruAnimationShape&>(*read[0]);
        ASSERT_EQ(copy.GetVertexSetCount(), 2) << binary;
        ASSERT_NE(copy.GetVertexSet(0), nullptr);
        ASSERT_NE(copy.GetVertexSet(1), nullptr);
        // The vertex counts 3 and 5 prove that the two real sets survived in their order.
        EXPECT_EQ(copy.GetVertexSet(0)->GetVertexCount(), 3);
        EXPECT_EQ(copy.GetVertexSet(1)->GetVertexCount(), 5);
        EXPECT_EQ(copy.GetShapeMapping(), (std::vector<int32_t>{1, -1, 0, -1, 7}));
        ASSERT_NE(copy.GetPositionSpline(), nullptr) << "the record after the sets reads too";
        EXPECT_FLOAT_EQ(copy.GetPositionSpline()->GetDataSlow(1.0f), 2.0f);
    }
}

// Whatever a broken record leaves in a channel, the operations below have to run on it without
// crashing. The values they produce are hardly checked.
TEST(DisplayChannelRecord, ACutRecordLeavesChannelsSafeToRunCopyAndWrite)
{
    RecordingDevice device;
    LoadErrorLog log;
    FatalErrorLog fatalErrors;
    const auto channels = MakeChannels();
    zlSceneNode plain;
    for (const bool binary : {true, false})
    {
        const std::string record = Write(binary, channels);
        // Cuts the record at 0, 29, 58 and so on bytes in binary form and at 0, 89, 178 and so on
        // in text form. The first case is an empty record, and the full length is never reached.
        for (size_t length = 0; length < record.size(); length += binary ? 29 : 89)
        {
            const auto read = Read(binary, record.substr(0, length), channels);
            for (const auto& channel : read)
            {
                // Declared before the instance made from it, so it is destroyed after it. The
                // plain node has nothing of the kinds these channels usually drive.
                ruAnimationActorNodeData nodeData(&plain, nullptr);
                const std::unique_ptr<ruAnimationChannel::InstanceData> instance(
                    channel->GetInstanceData(&nodeData, nullptr));
                channel->ResetNode(instance.get());
                channel->ApplyToNode(instance.get(), 0.5f, 1.0f);
                // Reduce and TransformCoordinates work on the channel itself, so the length, the
                // clones and the record below come from the altered channel.
                channel->Reduce({1.0f, 0.1f, 0.1f, 0.1f, true});
                channel->TransformCoordinates(mlTransform(mlQuaternion(), {1.0f, 0.0f, 0.0f}, 2.0f));
                EXPECT_GE(channel->GetLength(), 0.0f);
                const std::unique_ptr<ruAnimationChannel> copy(channel->Clone());
                std::vector<std::unique_ptr<ruAnimationChannel>> one;
                // Cloning the clone shows that a copy of a damaged channel is itself complete
                // enough to be copied and written.
                one.emplace_back(copy->Clone());
                const std::string again = Write(binary, one);
                EXPECT_FALSE(again.empty());
            }
        }
    }
}
