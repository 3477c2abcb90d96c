/*
 * Checks the helpers with which classes join, test and cut version strings such as "1:2:7", and
 * the writing and reading of response strings in the text and binary forms.
 */
#include "PE_SerialSupport.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>

// Cutting off the last number lets a derived class test its own and hand the rest to its base:
// "1:2:7" against 7 matches and leaves "1:2". The cut is made on a mismatch too. A number beyond
// the range of int does not match the nearest int, so 2147483648 is not taken for INT_MAX.
TEST(SerialSupport, CheckTestTakesTheLastNumberAndCutsItOff)
{
    const std::tuple<const char*, int, bool, const char*> cases[] = {
        {"1:2", 2, true, "1"},
        {"1", 1, true, "1"},
        {"1:3", 2, false, "1"},
        {"1:2:7", 7, true, "1:2"},
        {"", 0, true, ""},
        {"x", 0, true, "x"},
        {"1:99999999999", -1, false, "1"},
        {"1:2147483648", INT_MAX, false, "1"},
        {"2:-2147483649", INT_MIN, false, "2"},
    };
    for (const auto& [text, expected, matches, rest] : cases)
    {
        nuxString version(text);
        EXPECT_EQ(peSerialSupport::serialiseCheckTest(version, expected), matches) << text;
        EXPECT_STREQ(version.c_str(), rest) << text;
    }
}

TEST(SerialSupport, VersionNumbersJoinWithColons)
{
    nuxString version;
    addVersionNumberToString(version, 1);
    EXPECT_STREQ(version.c_str(), "1");
    addVersionNumberToString(version, -2);
    addVersionNumberToString(version, 30);
    EXPECT_STREQ(version.c_str(), "1:-2:30");
}

TEST(SerialSupport, ResponseStringsComeBackAsNewArraysAndEmptyAsNull)
{
    for (const bool binary : {false, true})
    {
        char text[] = "$Options";
        char* responses[] = {text, nullptr};
        const std::string written = qlTestWritten(binary, [&](qlSerialiser& serialiser) {
            serialiseResponseString(serialiser, &responses[0]);
            serialiseResponseString(serialiser, &responses[1]);
        });
        const auto stream = qlTestInput(binary, written);
        qlSerialiser serialiser(stream.get());
        // The second pointer starts at a local array, so reading a null must overwrite it without
        // freeing it.
        char* read[] = {nullptr, text};
        serialiseResponseString(serialiser, &read[0]);
        serialiseResponseString(serialiser, &read[1]);
        EXPECT_TRUE(serialiser.Good());
        ASSERT_NE(read[0], nullptr);
        EXPECT_NE(read[0], text);
        EXPECT_STREQ(read[0], "$Options");
        EXPECT_EQ(read[1], nullptr);
        // The array that was read belongs to the caller.
        delete[] read[0];
    }
}
