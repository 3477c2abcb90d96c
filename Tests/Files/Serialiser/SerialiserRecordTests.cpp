#include "NUX_CapturedOutput.h"
#include "QL_RandomRecords.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

namespace
{
std::vector<RandomRecord> DrawRecords(uint32_t seed, int count)
{
    std::mt19937 random(seed);
    std::vector<RandomRecord> records;
    for (int i = 0; i < count; ++i)
    {
        records.push_back(RandomRecord::Draw(random, 3));
    }
    return records;
}

std::string Write(bool binary, std::vector<RandomRecord> records)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    for (RandomRecord& record : records)
    {
        record.Transfer(serialiser);
    }
    EXPECT_TRUE(serialiser.Good());
    return output.Text();
}

/// Reads `count` records, as a loader would, and answers whether the stream stayed good.
bool Read(bool binary, const std::string& data, int count, std::vector<RandomRecord>* records = nullptr)
{
    auto input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    std::vector<RandomRecord> read(count);
    for (RandomRecord& record : read)
    {
        record.Transfer(serialiser);
    }
    if (records)
    {
        *records = read;
    }
    return serialiser.Good();
}

}  // namespace

TEST(SerialiserRecords, RandomNestedRecordsComeBackInBothForms)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        const std::vector<RandomRecord> records = DrawRecords(seed, 3);
        for (const bool binary : {true, false})
        {
            std::vector<RandomRecord> back;
            EXPECT_TRUE(Read(binary, Write(binary, records), 3, &back)) << "seed " << seed << " binary " << binary;
            EXPECT_TRUE(back == records) << "seed " << seed << " binary " << binary;
        }
    }
}

TEST(SerialiserRecords, EveryProcessorWritesTheSameBytes)
{
    const std::vector<RandomRecord> records = DrawRecords(2024, 6);
    EXPECT_EQ(qlTestChecksum(Write(true, records)), 3573259627u);
    EXPECT_EQ(qlTestChecksum(Write(false, records)), 3876456595u);
}

TEST(SerialiserRecords, ReadingACutStreamEndsNotGood)
{
    nuxCapturedOutput reports;  // every cut reports its damage
    for (const bool binary : {true, false})
    {
        const std::string data = Write(binary, DrawRecords(7, 1));
        // The text form is whole once its last brace is there; the trailer after it is a comment.
        const size_t whole = binary ? data.size() : data.rfind('}') + 1;
        for (size_t length = 0; length < data.size(); ++length)
        {
            EXPECT_EQ(Read(binary, data.substr(0, length), 1), length >= whole)
                << "binary " << binary << " cut at " << length;
        }
        EXPECT_TRUE(Read(binary, data, 1));
    }
}
