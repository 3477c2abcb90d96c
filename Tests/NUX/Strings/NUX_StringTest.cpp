/*
 * Checks that string copies share one buffer until a change, that comparisons and map keys can
 * ignore case, and that formatted results keep their own text. Where a test opens a console code
 * scope it does so first, so the scope outlives the strings built after it.
 */
#include "NUX_String.h"
#include "NUX_FatalError.h"

#include "PlatformControl.h"

#include <gtest/gtest.h>

#include <map>

TEST(String, CopiesShareTheirTextUntilOneChanges)
{
    platform::ConsoleCodeScope console;
    const nuxString original("Textures/Wall.tpl");
    nuxString copy = original;
    // Equal pointers, not just equal text, show that the copy has taken no buffer of its own.
    EXPECT_EQ(copy.c_str(), original.c_str());

    copy.append("x");
    EXPECT_NE(copy.c_str(), original.c_str());
    EXPECT_STREQ(original.c_str(), "Textures/Wall.tpl");
    EXPECT_EQ(nuxEmptyString.length(), 0u);
}

TEST(String, CaseBlindComparisons)
{
    struct Case
    {
        const char* m_first;
        const char* m_second;
        int m_sign;
    };
    const Case cases[] = {
        {"ABC", "abc", 0},
        {"a", "B", -1},
        {"Zebra", "apple", 1},
        {"abc", "abcd", -1},
        {"", "", 0},
        {"[", "a", -1},    // '[' lies between the two cases: folding puts it below the lower-case
                           // letters
        {"\xE9", "e", 1},  // bytes above 127 compare unsigned and do not fold
    };
    for (const Case& check : cases)
    {
        const int result = stricmp(check.m_first, check.m_second);
        // Reduces the result to -1, 0 or 1, because the size of a non-zero result carries no
        // meaning: 32 becomes 1.
        EXPECT_EQ((result > 0) - (result < 0), check.m_sign) << check.m_first << " " << check.m_second;
    }

    EXPECT_EQ(strnicmp("abcX", "ABCY", 3), 0);
    // A count of 4 reaches X against Y, which decides; the count of 3 above stops before them.
    EXPECT_LT(strnicmp("abcX", "ABCY", 4), 0);
    EXPECT_EQ(strnicmp("a", "b", 0), 0);
    EXPECT_EQ(strnicmp("a", "b", -5), 0);
}

TEST(String, HelpersAndCaseBlindKeys)
{
    platform::ConsoleCodeScope console;
    EXPECT_STREQ(nuxStringToLowercase(nuxString("MiXeD 123 \xC4")).c_str(), "mixed 123 \xC4");
    EXPECT_EQ(nuxStringCompareNoCase(nuxString("Wall"), nuxString("WALL")), 0);
    EXPECT_LT(nuxStringCompare(nuxString("WALL"), nuxString("Wall")), 0);

    std::map<nuxString, int, nuxCaseInsensitiveStringPreceeds> textures;
    textures[nuxString("Wall")] = 1;
    // Finds the entry made for "Wall", so 2 replaces 1 and the map ends with two keys.
    textures[nuxString("WALL")] = 2;
    textures[nuxString("floor")] = 3;
    EXPECT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[nuxString("wall")], 2);
}

TEST(String, FormattedStringsOwnTheirText)
{
    platform::ConsoleCodeScope console;
    const nuxString formatted = nuxFormatString("%s-%03d", "level", 7);
    // A later format call must not disturb the earlier result, as it would if both pointed into
    // one reused buffer.
    nuxInternal::FormatDebugString("something else");
    EXPECT_STREQ(formatted.c_str(), "level-007");

    const std::string longText(5000, 'x');
    // Overlong text is cut, not refused: 5000 characters come back as 4095.
    EXPECT_EQ(nuxFormatString("%s", longText.c_str()).length(), 4095u);
}
