/*
 * Tests a node that keeps strings, booleans and integers by key, both in memory and through a
 * binary record. The local helpers fix the record's name and search the raw bytes for text, so the
 * tests can check what was written as well as what is read back.
 */
#include "NodeRecord.h"
#include "ZL_InformationNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<uint8_t> Write(zlInformationNode& node)
{
    std::vector<uint8_t> bytes = nodeRecord::Write(node, "InformationNode");
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

bool Read(std::vector<uint8_t> bytes, zlInformationNode& node)
{
    return nodeRecord::Read(std::move(bytes), node, "InformationNode");
}

bool Holds(const std::vector<uint8_t>& bytes, const std::string& text)
{
    // Searches the whole byte range, because zero bytes in a binary record would end a C string
    // search early.
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}
}  // namespace

TEST(InformationNode, AnAbsentKeyIsEnteredAndWritten)
{
    zlInformationNode node;
    // Asking for a missing key returns the type's default and also enters the key, so these
    // getters change the node and what it writes.
    EXPECT_STREQ(node.GetString("title").c_str(), "");
    EXPECT_FALSE(node.GetBoolean("locked"));
    EXPECT_EQ(node.GetInteger("level"), 0);
    EXPECT_EQ(node.GetStrings().count("title"), 1u);
    const std::vector<uint8_t> bytes = Write(node);
    EXPECT_TRUE(Holds(bytes, "title"));
    EXPECT_TRUE(Holds(bytes, "BooleanDictionary"));
}

TEST(InformationNode, ReadingMergesIntoTheDictionaries)
{
    zlInformationNode source;
    source.SetInteger("lives", 3);
    source.SetString("title", "Harbour");
    source.SetBoolean("locked", true);
    const std::vector<uint8_t> bytes = Write(source);

    zlInformationNode target;
    // The record also holds "lives", so its 3 replaces this 9; "score" is not in the record and
    // keeps its 100.
    target.SetInteger("lives", 9);
    target.SetInteger("score", 100);
    ASSERT_TRUE(Read(bytes, target));
    EXPECT_EQ(target.GetInteger("lives"), 3);
    EXPECT_EQ(target.GetInteger("score"), 100);
    EXPECT_STREQ(target.GetString("title").c_str(), "Harbour");
    EXPECT_TRUE(target.GetBoolean("locked"));

    zlInformationNode copy;
    source.CloneData(copy);
    EXPECT_EQ(copy.GetIntegers(), source.GetIntegers());
}

TEST(InformationNode, ACutRecordEndsWithTheStreamNotGood)
{
    zlInformationNode source;
    for (int index = 0; index < 4; ++index)
    {
        source.SetInteger(nuxFormatString("key%d", index), index);
        source.SetString(nuxFormatString("text%d", index), "value");
    }
    const std::vector<uint8_t> bytes = Write(source);
    // Tries every cut from an empty record to one short by a single byte. The full length is left
    // out because that read would succeed.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // A fresh node for each length keeps entries merged by a shorter cut out of the next
        // attempt.
        zlInformationNode target;
        EXPECT_FALSE(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)), target))
            << length;
    }
}
