/*
 * Checks the stored form of collision models by writing them to memory and reading them back, as
 * text and as binary. Two helpers wrap the streams, and the same Serialise call on the model works
 * in both directions, depending on the stream behind the serialiser. The tests pin the exact text,
 * which stored values are used on reading, the round trip, and the skipping of a block with
 * another version.
 */
#include "PL_CollisionModelBox.h"
#include "PL_CollisionModelSphere.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
std::string Write(plCollisionModel& model, bool binary)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    model.Serialise(serialiser);
    // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(serialiser.Good());
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

/// Reads the model's block and then one int written after it; false when the stream failed.
bool Read(plCollisionModel& model, const std::string& record, bool binary, int* after = nullptr)
{
    auto input = qlTestInput(binary, record);
    qlSerialiser serialiser(input.get());
    model.Serialise(serialiser);
    if (after != nullptr)
    {
        // This read continues where the model stopped, so it gets the right number only if the
        // whole block was consumed.
        serialiser.Serialise(*after);
    }
    return serialiser.Good();
}
}  // namespace

TEST(CollisionModelRecord, TheTextFormIsLabelledLineByLine)
{
    // The corners give the centre (0, 2, 0) and the radii (1, 2, 3), and the radius is the half
    // diagonal: sqrt(1 + 4 + 9) = 3.74166.
    plCollisionModelBox box({-1.0f, 0.0f, -3.0f}, {1.0f, 4.0f, 3.0f});
    EXPECT_EQ(Write(box, false), "~CollModel \n{\n\tVersion\t1 \n\tcenter: (0 2 0 )\n\tRadius: 3.74166 \n"
                                 "\tRebound: 0.5 \n\tFriction: 0.5 \n\tradii: (1 2 3 )\n\t\n} // CollModel\n");
}

TEST(CollisionModelRecord, ABoxIsReadFromItsCentreAndRadii)
{
    // The stored radius is recomputed, and the rebound and friction are dropped.
    const std::string text = "~CollModel \n{\n\tVersion\t1 \n\tcenter: (1 2 3 )\n\tRadius: 99 \n"
                             "\tRebound: 7 \n\tFriction: 8 \n\tradii: (1 2 3 )\n} // CollModel\n";
    plCollisionModelBox box;
    ASSERT_TRUE(Read(box, text, false));
    EXPECT_EQ(box.GetCenter(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.GetRadii(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(box.GetRadius(), std::sqrt(14.0f));
    // Corner 7 is the centre minus the radii, which shows that the corners were rebuilt as well.
    EXPECT_EQ(box.GetPoint(7), mlVector3D(0.0f, 0.0f, 0.0f));

    // A sphere has no radii line to derive its size from, so here the stored radius of 99 is what
    // counts.
    const std::string sphereText = "~CollModel \n{\n\tVersion\t1 \n\tcenter: (1 2 3 )\n\tRadius: 99 \n"
                                   "\tRebound: 7 \n\tFriction: 8 \n} // CollModel\n";
    plCollisionModelSphere sphere;
    ASSERT_TRUE(Read(sphere, sphereText, false));
    EXPECT_EQ(sphere.GetCenter(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sphere.GetRadius(), 99.0f);
}

TEST(CollisionModelRecord, ModelsComeBackInBothForms)
{
    for (const bool binary : {true, false})
    {
        plCollisionModelSphere sphere({0.5f, -1.25f, 2.0f}, 3.5f);
        plCollisionModelSphere readSphere;
        ASSERT_TRUE(Read(readSphere, Write(sphere, binary), binary));
        EXPECT_EQ(readSphere.GetCenter(), sphere.GetCenter());
        EXPECT_EQ(readSphere.GetRadius(), sphere.GetRadius());

        // The centre (0.5, 1, 2.25) and the radii (1, 2, 0.25) are short binary fractions, so they
        // survive the text form without rounding and the corners can be compared exactly.
        plCollisionModelBox box({-0.5f, -1.0f, 2.0f}, {1.5f, 3.0f, 2.5f});
        plCollisionModelBox readBox;
        ASSERT_TRUE(Read(readBox, Write(box, binary), binary));
        for (int corner = 0; corner < plCollisionModelBox::c_pointCount; ++corner)
        {
            EXPECT_EQ(readBox.GetPoint(corner), box.GetPoint(corner)) << corner;
        }
    }
}

TEST(CollisionModelRecord, ABlockOfAnotherVersionIsPassedOver)
{
    for (const bool binary : {true, false})
    {
        plCollisionModelBox stored({-9.0f, -9.0f, -9.0f}, {9.0f, 9.0f, 9.0f});
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            // The block is put together by hand because the model itself writes version 1. Its
            // body is a valid box, so only the version can be the reason for passing it over.
            serialiser.BeginBlock("CollModel", nullptr);
            serialiser.TextFormatting("Version\t");
            int version = 2;
            serialiser.Serialise(version);
            serialiser.TextNewLine();
            stored.SerialiseData(serialiser);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
            int marker = 1234;
            serialiser.Serialise(marker);
        }
        const std::vector<unsigned char> bytes = output.Bytes();

        plCollisionModelBox box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        int after = 0;
        ASSERT_TRUE(Read(box, std::string(bytes.begin(), bytes.end()), binary, &after)) << binary;
        // The marker is found although the body was not used: the reader went on to the end of the
        // block, and the stream still counts as good.
        EXPECT_EQ(after, 1234);
        // The box keeps the size it was built with, and nothing of the stored 9s gets in.
        EXPECT_EQ(box.GetPoint(0), mlVector3D(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(box.GetRadii(), mlVector3D(0.5f, 0.5f, 0.5f));
    }
}
