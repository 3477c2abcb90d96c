/*
 * Checks how keyword lists become trace mask bits and how the channels are labelled. User keywords
 * fill the upper 16 bits and library keywords the lower 16. The mask is global, so each case sets
 * it before the call.
 */
#include "SH_TraceMask.h"

#include "NUX_Trace.h"

#include <gtest/gtest.h>

#include <string>

TEST(TraceMask, KeywordListsSetTheirHalf)
{
    struct Case
    {
        const char* m_users;
        const char* m_libraries;
        uint32_t m_before;
        uint32_t m_after;
    };
    // A null list leaves its half alone. In the second case ui is bit 16 and Timing bit 31,
    // together 0x80010000, and the lower half keeps its 0x1234.
    const Case cases[] = {
        {"qor_all", "NONE", 0x12345678, 0xFFFF0000},
        {"ui,Timing", nullptr, 0x00001234, 0x80011234},
        {nullptr, "TRACE,zelvane", 0xABCD0000, 0xABCD0003},
        {"UI , Timing", nullptr, 0, 0x80000000},         // a blank before the comma spoils the first keyword
        {"UI, Timing ", nullptr, 0, 0x80010000},         // the last one may have blanks around it
        {"", "", 0xFFFFFFFF, 0},                         // present but empty: both halves cleared
        {"Bogus,TRACE", "GFX,NUX", 0xFFFFFFFF, 0x0800},  // keywords of the other half are ignored
        {"Meta,Lang", "Perform,performance,QUIB", 0, 0x20202008},
        {nullptr, "ALL", 0x00010000, 0x0001FFFF},
        {nullptr, nullptr, 0x5A5A5A5A, 0x5A5A5A5A},
    };
    for (const Case& check : cases)
    {
        nuxSetTraceMask(check.m_before);
        shSetupTraceMask(check.m_users, check.m_libraries);
        EXPECT_EQ(nuxGetTraceMask(), check.m_after)
            << (check.m_users ? check.m_users : "null") << " / " << (check.m_libraries ? check.m_libraries : "null");
    }
    nuxSetTraceMask(0);
}

TEST(TraceMask, KeywordReaderStepsPastCommas)
{
    const char* text = "Sound,,  nux  ";
    const char* cursor = text;
    uint32_t bits = 0;
    EXPECT_TRUE(shGetBitmask(&cursor, &bits));
    // Sound is user channel 6 counted from 0, so its bit is 16 + 6 = 22.
    EXPECT_EQ(bits, 0x10000u << 6);
    // "Sound," has six characters: the cursor stands just past the first comma.
    EXPECT_EQ(cursor, text + 6);
    EXPECT_FALSE(shGetBitmask(&cursor, &bits));  // empty between the commas
    EXPECT_TRUE(shGetBitmask(&cursor, &bits));
    EXPECT_EQ(bits, 0x800u);
    EXPECT_EQ(*cursor, '\0');

    // A keyword of 80 characters is refused, not cut to fit.
    const std::string tooLong(80, 'A');
    cursor = tooLong.c_str();
    EXPECT_FALSE(shGetBitmask(&cursor, &bits));

    EXPECT_STREQ(shMovePtrToChar("a,b", ','), "b");
    EXPECT_STREQ(shMovePtrToChar("ab", ','), "");
}

TEST(TraceMask, UserChannelTagsAreCutToTenCharacters)
{
    shAssignTraceMaskNames();
    // Each tag is exactly ten characters, padded or cut: "[ Physics ]" would have eleven and loses
    // its bracket.
    const char* expected[c_shUserChannelCount] = {
        "[ UI ]    ", "[ AI ]    ", "[ GFX ]   ", "[ Shell ] ", "[ Physics ", "[ Meta ]  ", "[ Sound ] ", "[ ModelArc",
        "[ LoadProf", "[ Animatio", "[ Core ]  ", "[ Weapon ]", "[ Input ] ", "[ Lang ]  ", "[ Script ]", "[ Timing ]",
    };
    for (int channel = 0; channel < c_shUserChannelCount; ++channel)
    {
        EXPECT_STREQ(g_nuxTraceCategoryStringTable[16 + channel], expected[channel]) << channel;
    }
}
