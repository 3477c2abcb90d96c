/*
 * Checks that a string table survives serialising in a binary and a text form, and that look-ups
 * honour the global switches. Write and Read run the same Serialise call in opposite directions,
 * so a test can send one table out to a string and bring it back into another. The look-up tests
 * change static switches and the default table, which outlive a test; the fixture's TearDown
 * resets them so that no test depends on the one before.
 */
#include "NUX_CapturedOutput.h"
#include "QL_TestStreams.h"
#include "WS_StringTable.h"

#include <gtest/gtest.h>

using namespace wessun::stringtable;

namespace
{
std::string Write(bool binary, StringTable& table)
{
    qlTestOutput output(binary);
    qlSerialiser serialiser(&output.Stream());
    table.Serialise(serialiser);
    EXPECT_TRUE(serialiser.Good());
    return output.Text();
}

bool Read(bool binary, const std::string& data, StringTable& table)
{
    auto input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    table.Serialise(serialiser);
    return serialiser.Good();
}

/// Restores the look-up switches after a test.
class StringTableTest : public testing::Test
{
protected:
    // Runs when the test body's locals are already gone, so a table installed by a test must not
    // stay the default: the pointer would dangle.
    void TearDown() override
    {
        StringTable_String::m_bTestMode = false;
        StringTable_String::m_bMissingStringsUseKey = true;
        SetDefaultStringTable(nullptr);
    }
};
}  // namespace

TEST_F(StringTableTest, TheTextFormIsOneBlockOfEntries)
{
    StringTable table;
    // Inserted as b, a but expected as a, b: the text form follows key order, not insertion order.
    // The inner quotes come out escaped.
    table.Insert("b", "Bee \"2\"");
    table.Insert("a", "Ay");
    EXPECT_EQ(Write(false, table),
              "~StringTable \n{\n\t\"a\" \"Ay\" \"\" \n\t\"b\" \"Bee \\\"2\\\"\" \"\" \n\t\n} // StringTable\n");

    StringTable empty;
    EXPECT_EQ(Write(false, empty), "~StringTable \n{\n\t\n} // StringTable\n");
    StringTable back;
    EXPECT_TRUE(Read(false, Write(false, empty), back));
    EXPECT_EQ(back.Count(), 0);
}

TEST_F(StringTableTest, TablesComeBackInBothForms)
{
    StringTable table;
    table.Insert("Title", "Forest");
    // Keys that differ only in case stay apart, so three entries must come back.
    table.Insert("title", "lower case is another key");
    table.Insert("Quote", "say \"hi\"\n");
    for (const bool binary : {true, false})
    {
        StringTable back;
        EXPECT_TRUE(Read(binary, Write(binary, table), back)) << binary;
        EXPECT_EQ(back.Entries().size(), 3u);
        for (const auto& [key, entry] : table.Entries())
        {
            ASSERT_NE(back.Find(key), nullptr) << key.c_str();
            EXPECT_EQ(back.Find(key)->m_text, entry.m_text);
        }
    }
}

TEST_F(StringTableTest, TheFirstOccurrenceOfAKeyWins)
{
    // The repeated k inside the data keeps its first text, and the entry already in the table,
    // new, beats the one being read. Neither clash makes the read fail.
    const std::string text = "~StringTable \n{\n\t\"k\" \"first\" \"\" \n\t\"k\" \"second\" \"\" \n\t\"new\" \"n\" "
                             "\"\" \n} // StringTable\n";
    StringTable table;
    table.Insert("new", "kept");
    EXPECT_TRUE(Read(false, text, table));
    EXPECT_EQ(table.Find("k")->m_text, "first");
    EXPECT_EQ(table.Find("new")->m_text, "kept");
}

TEST_F(StringTableTest, ACutTableEndsWithoutTheDamagedEntry)
{
    StringTable table;
    for (int i = 0; i < 5; ++i)
    {
        table.Insert(nuxFormatString("key%d", i), nuxFormatString("text %d", i));
    }
    nuxCapturedOutput reports;
    for (const bool binary : {true, false})
    {
        const std::string data = Write(binary, table);
        // A binary table is complete only at its last byte. The text form is complete at its
        // closing brace, so a cut inside the trailing comment still reads as good.
        const size_t whole = binary ? data.size() : data.rfind('}') + 1;
        for (size_t length = 0; length < data.size(); ++length)
        {
            StringTable back;
            EXPECT_EQ(Read(binary, data.substr(0, length), back), length >= whole) << length;
            for (const auto& [key, entry] : back.Entries())
            {
                EXPECT_EQ(entry.m_text, table.Find(key)->m_text);  // only whole entries
            }
        }
    }
}

TEST_F(StringTableTest, LookUpsFollowTheSwitches)
{
    StringTable table;
    table.Insert("Hello", "Bonjour");
    struct Case
    {
        const char* key;
        bool testMode;
        bool missingUseKey;
        const char* text;
    };
    // Test mode marks a found text with YYY and a missing key with XXX. Outside it, a missing key
    // gives either itself or the fixed marker. The last row misses because look-ups are
    // case-sensitive.
    const Case cases[] = {
        {"Hello", false, false, "Bonjour"},
        {"Hello", true, false, "YYYBonjour"},
        {"Nope", true, true, "XXXNope"},
        {"Nope", false, true, "Nope"},
        {"Nope", false, false, "##MISSING STRING##"},
        {"hello", false, true, "hello"},
    };
    for (const Case& test : cases)
    {
        StringTable_String::m_bTestMode = test.testMode;
        StringTable_String::m_bMissingStringsUseKey = test.missingUseKey;
        EXPECT_STREQ(StringTable_String(test.key, table).c_str(), test.text) << test.key;
    }
}

TEST_F(StringTableTest, TheDefaultTableIsBuiltInUntilOneIsInstalled)
{
    StringTable* builtIn = GetDefaultStringTable();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->Count(), 0);
    EXPECT_STREQ(StringTable_String("Missing", *builtIn).c_str(), "Missing");
    StringTable game;
    SetDefaultStringTable(&game);
    EXPECT_EQ(GetDefaultStringTable(), &game);
    SetDefaultStringTable(nullptr);
    // Passing null brings back the same built-in object, not a fresh one.
    EXPECT_EQ(GetDefaultStringTable(), builtIn);
}
