/*
 * Checks that an effect group's record, in its text and binary forms, carries its effects' fields
 * and copes with foreign content. A group built in memory is turned into a string by Write and
 * read into a new group by Read, and the tests compare fields, whole strings or a checksum.
 * Records that the writer would not produce come from TextGroup and TextSprite, or from replacing
 * one field in a written text record. Two tests step through the group's opening fields by hand,
 * so that one effect's block is read into an object that already has state of its own.
 */
#include "EffectTestSupport.h"
#include "FontTestSupport.h"
#include "NodeRecord.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "SceneFileText.h"
#include "ZLX_EffectGroup.h"
#include "ZLX_ParticleEmitterBallistic.h"
#include "ZLX_Sprite.h"
#include "ZLX_SpriteCylinder.h"
#include "ZLX_SpriteEllipse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr const char* c_groupBlock = "EffectGroup";

class EffectRecords : public ::testing::Test
{
protected:
    /// A group with one effect of each of the five kinds, every field away from its default.
    static std::unique_ptr<zlxEffectGroup> GroupOfAllFive()
    {
        // The order of the AddEffect calls matters: the round trip test finds the effects by
        // index, from the emitter at 0 to the ellipse at 4.
        auto group = std::make_unique<zlxEffectGroup>();
        auto* emitter = new zlxParticleEmitterBase(16, false);
        emitter->SetPosition({1.0f, 2.0f, 3.0f});
        emitter->SetRadius(0.5f);
        emitter->SetColor({0.5f, 1.0f, 0.25f, 0.0f});
        emitter->SetPixelBlend(zlPixelBlend_Additive);
        // The rate comes back as an interval: 4 releases a second are checked as 0.25 seconds
        // between releases.
        emitter->SetReleaseRate(4.0f);
        emitter->SetParticleLife(2.0f);
        emitter->SetReleaseVelocity({0.0f, 0.0f, 1.5f});
        emitter->SetRadiusDelta(0.25f);
        emitter->EnableRelease(false);
        emitter->UpdateInWorldSpace(false);
        emitter->SetRenderStyle(zlxParticleEmitterBase::RenderStyle_Strip);
        emitter->SetColorFunction(zlxParticleEmitterBase::ColorFunction_Rainbow);
        emitter->SetVertexFunction(zlxParticleEmitterBase::VertexFunction_StripTiling);
        group->AddEffect(emitter);

        auto* ballistic = new zlxParticleEmitterBallistic;
        ballistic->SetReleaseVelocitySpread(0.75f);
        ballistic->SetAcceleration({0.0f, 0.0f, -9.5f});
        ballistic->SetDamping(0.125f);
        ballistic->SetColorFunction(zlxParticleEmitterBase::ColorFunction_BlackBody);
        group->AddEffect(ballistic);

        auto* sprite = new zlxSprite;
        sprite->SetPosition({-1.0f, 0.0f, 2.0f});
        sprite->SetDepthBias(0.5f);
        sprite->FrameTexture({0.25f, 0.0f}, {0.5f, 0.5f});
        sprite->SetDisplayListIndex(3);  // not part of the record
        group->AddEffect(sprite);

        auto* cylinder = new zlxSpriteCylinder;
        cylinder->SetAxis({0.0f, 0.0f, 2.0f});
        // The mapping is a function pointer, which a record can hold only as an id. Reading has to
        // turn the id back into this same pointer.
        cylinder->SetTextureUVFunction(&zlxSprite::TextureUVFunction_Spinning);
        cylinder->SetUVDataA({0.5f, 0.0f});
        group->AddEffect(cylinder);

        auto* ellipse = new zlxSpriteEllipse;
        ellipse->SetAxes({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        ellipse->SetScale({2.0f, 1.0f, 0.5f});
        ellipse->SetHidden(true);
        group->AddEffect(ellipse);
        return group;
    }

    static std::string Write(zlxEffectGroup& group, bool binary)
    {
        return nodeRecord::Write(group, c_groupBlock, binary);
    }

    /// The group that the record reads as, or null when the stream failed.
    static std::unique_ptr<zlxEffectGroup> Read(const std::string& record, bool binary)
    {
        auto group = std::make_unique<zlxEffectGroup>();
        // Reading fills the group before the condition is decided, so the move happens only after
        // a good read. After a failed one the partly read group is destroyed here.
        return nodeRecord::Read(record, *group, c_groupBlock, binary) ? std::move(group) : nullptr;
    }

    /// A group record in the text form around the given effect blocks, with a plain node part.
    static std::string TextGroup(int count, const std::string& effects)
    {
        // The count is written as given and is not taken from the blocks. It has to include blocks
        // of unknown types, since they take up a place in the record too.
        return "~EffectGroup \n{\n\teffect count: " + std::to_string(count) + " \n" + effects + "\t" +
               TextPlainNodePart("\t") + "\n} // EffectGroup\n";
    }

    /// A text-form sprite block with the given sprite-level version and depth bias.
    static std::string TextSprite(const std::string& type, int version, const std::string& depthBias,
                                  const std::string& rest = "")
    {
        // There are two version lines: the first, fixed at 1, belongs to the part that all effects
        // share, and the second to the sprite's own part. The text in `rest` follows the sprite's
        // fields, where a derived kind such as the cylinder has its own version and data. Tabs and
        // trailing spaces count, because one test compares this text exactly with what the writer
        // gives.
        return "\t~" + type +
               " \n\t{\n\t\tVersion\t1 \n\t\tPosition: (-1 0 2 )\n\t\tRadius: 1 \n\t\tColor: (1 1 1 1 )\n"
               "\t\tPixelBlend      0 \n\t\tTexture\t\"\" \n\t\tVersion\t" +
               std::to_string(version) + " \n\t\tDepthBias: " + depthBias +
               " \n\t\tTextureUVFunction: 2 \n\t\tUV data A: (0.25 0 )\n\t\tUV data B: (0.5 0.5 )\n" + rest +
               "\t\t\n\t} // " + type + "\n";
    }

    // As a member of the fixture this is built before a test's body and destroyed after it, so it
    // outlives the groups and effects made there.
    EffectManagerScope m_manager;
};
}  // namespace

TEST_F(EffectRecords, AGroupOfAllFiveIsWrittenReadAndWrittenAgainToTheSameBytes)
{
    auto group = GroupOfAllFive();
    for (const bool binary : {false, true})
    {
        const std::string record = Write(*group, binary);
        ASSERT_FALSE(record.empty());
        const auto read = Read(record, binary);
        ASSERT_NE(read, nullptr) << binary;
        ASSERT_EQ(read->GetEffectCount(), 5);
        const char* types[] = {"Emitter", "EmitterBallistic", "Sprite", "SpriteCylinder", "SpriteEllipse"};
        for (int index = 0; index < 5; ++index)
        {
            // The type names the concrete class that was created, so the casts below can rely on
            // it.
            EXPECT_EQ(read->GetEffect(index)->GetEffectType(), types[index]);
        }
        const auto* emitter = dynamic_cast<const zlxParticleEmitterBase*>(read->GetEffect(0));
        EXPECT_EQ(emitter->GetParticleCount(), 16);
        EXPECT_EQ(emitter->GetReleaseInterval(), 0.25f);
        EXPECT_EQ(emitter->GetColorFunction(), zlxParticleEmitterBase::ColorFunction_Rainbow);
        EXPECT_EQ(emitter->GetVertexFunction(), zlxParticleEmitterBase::VertexFunction_StripTiling);
        // GroupOfAllFive never sets a radius function; it only gives a radius delta of 0.25.
        EXPECT_EQ(emitter->GetRadiusFunction(), zlxParticleEmitterBase::RadiusFunction_LinearGrowth);
        EXPECT_EQ(dynamic_cast<const zlxParticleEmitterBallistic*>(read->GetEffect(1))->GetDamping(), 0.125f);
        const auto* cylinder = dynamic_cast<const zlxSpriteCylinder*>(read->GetEffect(3));
        EXPECT_EQ(cylinder->GetTextureUVFunction(), &zlxSprite::TextureUVFunction_Spinning);
        EXPECT_EQ(cylinder->GetAxis(), mlVector3D(0.0f, 0.0f, 2.0f));
        EXPECT_EQ(dynamic_cast<const zlxSpriteEllipse*>(read->GetEffect(4))->GetScale(), mlVector3D(2.0f, 1.0f, 0.5f));
        // Writing the copy again covers the fields without a check of their own, such as the
        // hidden flag and the damping's neighbours. The checksum then pins the format itself: a
        // change made alike to reading and writing would pass the comparison but not the checksum.
        EXPECT_EQ(Write(*read, binary), record) << binary;
        // The same bytes on either processor.
        EXPECT_EQ(qlTestChecksum(record), binary ? 2801770642u : 811171684u) << binary;
    }
}

TEST_F(EffectRecords, TheTextFormLabelsEachField)
{
    zlxEffectGroup group;
    auto* sprite = new zlxSprite;
    sprite->SetPosition({-1.0f, 0.0f, 2.0f});
    sprite->SetDepthBias(0.5f);
    sprite->FrameTexture({0.25f, 0.0f}, {0.5f, 0.5f});
    group.AddEffect(sprite);
    // The sprite never names a mapping, yet the expected text has TextureUVFunction 2:
    // FrameTexture chooses it and stores its two corners as UV data A and B.
    EXPECT_EQ(Write(group, false), TextGroup(1, TextSprite("Sprite", 1, "0.5")));
}

TEST_F(EffectRecords, UnknownTypesAreSkippedAndAVersionMismatchEndsThatEffect)
{
    // A cylinder whose sprite part has a version of another program: its axis, and whatever follows in its block,
    // are not read, and the effect after it is read as usual.
    const std::string smoke = "\t~Smoke \n\t{\n\t\tVersion\t1 \n\t} // Smoke\n";
    // The cylinder's part opens with its own version line, apart from the two in TextSprite.
    const std::string axis = "\t\tVersion\t1 \n\t\tAxis: (0 0 4 )\n";
    // Three blocks are announced: an unknown type, a cylinder with sprite version 9 and a cylinder
    // with version 1. Only the two cylinders become effects, so the group ends with two.
    const std::string record = TextGroup(3, smoke + TextSprite("SpriteCylinder", 9, "0.5", axis) +
                                                TextSprite("SpriteCylinder", 1, "0.75", axis));
    const auto group = Read(record, false);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetEffectCount(), 2);
    const auto* stopped = dynamic_cast<const zlxSpriteCylinder*>(group->GetEffect(0));
    const auto* read = dynamic_cast<const zlxSpriteCylinder*>(group->GetEffect(1));
    ASSERT_NE(stopped, nullptr);
    ASSERT_NE(read, nullptr);
    // The position stands before the mismatched version and is kept. The depth bias of 0.5 and the
    // axis stand after it, so both stay at their defaults.
    EXPECT_EQ(stopped->GetPosition(), mlVector3D(-1.0f, 0.0f, 2.0f));
    EXPECT_EQ(stopped->GetDepthBias(), 0.0f);
    EXPECT_EQ(stopped->GetAxis(), mlVector3D());
    EXPECT_EQ(read->GetDepthBias(), 0.75f);
    EXPECT_EQ(read->GetAxis(), mlVector3D(0.0f, 0.0f, 4.0f));
}

TEST_F(EffectRecords, TexturesComeFromTheArchiveWhenOneIsInstalled)
{
    zlxEffectGroup group;
    auto* sprite = new zlxSprite;
    group.AddEffect(sprite);
    std::string record;
    {
        // The archive is installed only for this block. `read` is declared after it and so is
        // destroyed first.
        SizedTextureArchive archive;
        sprite->SetTexture(archive.GetTexture("spark"));
        record = Write(group, true);
        const auto read = Read(record, true);
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->GetEffect(0)->GetTexture(), nullptr);
        EXPECT_EQ(read->GetEffect(0)->GetTexture()->GetName(), "spark");
        // The sprite outlives the block, so it lets go of the archive's texture while the archive
        // still exists.
        sprite->SetTexture(nullptr);
    }
    // The second read means nothing unless the archive has really gone. The same bytes must then
    // still read well, only without a texture.
    ASSERT_EQ(zlTextureArchive::GetInstance(), nullptr);
    const auto read = Read(record, true);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetEffect(0)->GetTexture(), nullptr);
}

TEST_F(EffectRecords, ReadingAnEmitterStartsItsParticlesAfreshAndKeepsFunctionsOfUnknownIds)
{
    zlxEffectGroup group;
    auto* emitter = new zlxParticleEmitterBase(4, false);
    emitter->SetColorFunction(zlxParticleEmitterBase::ColorFunction_FadeToBlack);
    group.AddEffect(emitter);
    std::string record = Write(group, false);
    const std::string colour = "ColorFunction:  1 ";
    // A missing field would make the replace below throw, so a changed text layout is reported
    // here first.
    ASSERT_NE(record.find(colour), std::string::npos);
    record.replace(record.find(colour), colour.size(), "ColorFunction:  9 ");

    zlxParticleEmitterBase::SetTimeStep(0.5f);
    emitter->Update();
    ASSERT_EQ(emitter->GetParticleArray()[0].age, 1.0f);  // its lead time, then the full step
    // Set after the record was written, so the emitter differs from both the stored id 1 and the
    // unknown id 9. If reading fell back to a default or kept the old record's function, the
    // checks at the end would show it.
    emitter->SetColorFunction(zlxParticleEmitterBase::ColorFunction_UsePad);
    auto input = qlTestInput(false, record);
    qlSerialiser serialiser(input.get());
    // Read would create a new emitter, so the blocks are entered by hand to reach this one. The
    // calls must follow the record's order: group block, effect count, then the effect's own
    // block.
    serialiser.BeginBlock(c_groupBlock, nullptr);
    int count = 0;
    serialiser.TextFormatting("effect count: ");
    serialiser.Serialise(count);
    serialiser.BeginBlock("Emitter", nullptr);
    EXPECT_TRUE(emitter->SerialiseData(serialiser));
    EXPECT_TRUE(serialiser.Good());
    for (int index = 0; index < 4; ++index)
    {
        // The update above released particle 0, so finding the unreleased age in all four shows
        // that reading reset them and did not merely leave them alone.
        EXPECT_EQ(emitter->GetParticleArray()[index].age, zlxParticleEmitterBase::c_unreleasedAge) << index;
    }
    EXPECT_EQ(emitter->GetReleaseTimer(), 0.0f);
    EXPECT_EQ(emitter->GetNextReleaseIndex(), 0);
    EXPECT_EQ(emitter->GetColorFunction(), zlxParticleEmitterBase::ColorFunction_UsePad);
    EXPECT_EQ(emitter->GetColorFunctionId(), 4);
}

TEST_F(EffectRecords, AParticleCountNoEmitterHasFailsTheRead)
{
    zlxEffectGroup group;
    group.AddEffect(new zlxParticleEmitterBase(4, false));
    // One count is too large and one is negative. Unlike an unknown function id, which is passed
    // over, a bad count fails the whole stream, and Read then returns null.
    for (const char* count : {"Particle count: 70000 ", "Particle count: -1 "})
    {
        std::string record = Write(group, false);
        const std::string stored = "Particle count: 4 ";
        record.replace(record.find(stored), stored.size(), count);
        const auto read = Read(record, false);
        EXPECT_EQ(read, nullptr) << count;
    }
}

TEST_F(EffectRecords, ASpriteKeepsItsMappingForAnUnknownId)
{
    zlxEffectGroup group;
    group.AddEffect(new zlxSprite);
    std::string record = Write(group, false);
    const std::string stored = "TextureUVFunction: 0 ";
    record.replace(record.find(stored), stored.size(), "TextureUVFunction: 7 ");
    zlxSprite sprite;
    // A new sprite is written with id 0, so starting from another mapping shows that the unknown
    // id 7 leaves the pointer alone instead of resetting it to the default.
    sprite.SetTextureUVFunction(&zlxSprite::TextureUVFunction_Spinning);
    auto input = qlTestInput(false, record);
    qlSerialiser serialiser(input.get());
    serialiser.BeginBlock(c_groupBlock, nullptr);
    int count = 0;
    serialiser.TextFormatting("effect count: ");
    serialiser.Serialise(count);
    serialiser.BeginBlock("Sprite", nullptr);
    EXPECT_TRUE(sprite.SerialiseData(serialiser));
    EXPECT_EQ(sprite.GetTextureUVFunction(), &zlxSprite::TextureUVFunction_Spinning);
}

TEST_F(EffectRecords, AGroupNeverWritesItsChildren)
{
    auto group = GroupOfAllFive();
    const std::string alone = Write(*group, true);
    auto* first = new zlSceneNode;
    auto* second = new zlSceneNode;
    first->SetParent(group.get(), zlSceneNode::c_lastPosition);
    second->SetParent(group.get(), zlSceneNode::c_lastPosition);
    // Equal bytes show that the two children add nothing, not even a count. The checks that follow
    // make sure that writing leaves the links between parent, children and siblings as they were.
    EXPECT_EQ(Write(*group, true), alone);
    EXPECT_EQ(group->GetFirstChild(), first);
    EXPECT_EQ(first->GetNextSibling(), second);
    EXPECT_EQ(second->GetParent(), group.get());
}
