/*
 * Checks how tlHint turns text into radius, slider and range settings and a list of names, how it
 * writes them back, and how a string of names becomes flag bits. ParseHint works in both
 * directions, reading its string when the second argument is true and filling it when false.
 * Parsed and Written wrap one direction each.
 */
#include "TL_Hint.h"
#include "TL_FatalLog.h"

#include <gtest/gtest.h>

namespace
{
tlHint Parsed(const char* text)
{
    tlHint hint;
    nuxString source(text);
    hint.ParseHint(source, true);
    return hint;
}

std::string Written(tlHint& hint)
{
    nuxString text;
    hint.ParseHint(text, false);
    return text.c_str();
}

// Expects the indices to run from 0 without a gap, as parsing numbers them. A hint numbered by
// hand with gaps would fail here.
std::vector<std::string> NamesOf(const tlHint& hint)
{
    std::vector<std::string> names;
    uint32_t expected = 0;
    for (const auto& [index, name] : hint.GetNames())
    {
        EXPECT_EQ(index, expected++);
        names.emplace_back(name.c_str());
    }
    return names;
}
}  // namespace

TEST(Hint, ReadsKeywordsAnywhereAndWritesThemBack)
{
    struct Case
    {
        const char* text;
        bool radius, slider, range;
        float minimum, maximum;
        std::vector<std::string> names;
        const char* written;
    };
    // The written text is a normal form: Radius, then Slider or Range with six decimals, then the
    // names. A slider also counts as a range but is written once, as Slider. Keywords are found
    // even inside the list, so "[Radius,Span]" gains a leading Radius. "[]" holds one empty name,
    // whereas empty text holds none.
    const Case cases[] = {
        {"Range(2,5)", false, false, true, 2.0f, 5.0f, {}, "Range(2.000000,5.000000)"},
        {"Radius Slider(-1,1) [Low,High]",
         true,
         true,
         true,
         -1.0f,
         1.0f,
         {"Low", "High"},
         "Radius Slider(-1.000000,1.000000) [Low,High]"},
        {"[Red,Green,Blue]", false, false, false, 0.0f, 0.0f, {"Red", "Green", "Blue"}, "[Red,Green,Blue]"},
        {"[]", false, false, false, 0.0f, 0.0f, {""}, "[]"},
        {"[Radius,Span]", true, false, false, 0.0f, 0.0f, {"Radius", "Span"}, "Radius [Radius,Span]"},
        {"[a, b]", false, false, false, 0.0f, 0.0f, {"a", " b"}, "[a, b]"},
        {"Range(5) [A,B]", false, false, true, 5.0f, 0.0f, {"A", "B"}, "Range(5.000000,0.000000) [A,B]"},
        {"", false, false, false, 0.0f, 0.0f, {}, ""},
    };
    for (const Case& test : cases)
    {
        tlHint hint = Parsed(test.text);
        EXPECT_EQ(hint.IsRadius(), test.radius) << test.text;
        EXPECT_EQ(hint.IsSlider(), test.slider) << test.text;
        EXPECT_EQ(hint.IsRange(), test.range) << test.text;
        EXPECT_EQ(hint.GetRangeMinimum(), test.minimum) << test.text;
        EXPECT_EQ(hint.GetRangeMaximum(), test.maximum) << test.text;
        EXPECT_EQ(NamesOf(hint), test.names) << test.text;
        EXPECT_EQ(Written(hint), test.written) << test.text;
    }
}

TEST(Hint, AMissingCloseIsReportedAndTheEndOfTheTextServes)
{
    const char c_range[] = "[Tapsel] tlHint::ParseHint(): \")\" not found at end of range hint\n";
    const char c_list[] = "[Tapsel] tlHint::ParseHint(): \"]\" not found at end of enum\\flag hint\n";

    tlFatalLog log;
    // Without ")" the range text runs to the end, yet 3 and 4 are still read from it, and the list
    // is found separately.
    tlHint open = Parsed("Range(3,4 [A,B");
    EXPECT_EQ(open.GetRangeMinimum(), 3.0f);
    EXPECT_EQ(open.GetRangeMaximum(), 4.0f);
    EXPECT_EQ(NamesOf(open), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{c_range, c_list}));

    // A keyword at the very end has no range text at all: 0 to 0.
    for (const char* text : {"Range", "Slider", "[A] Range"})
    {
        tlHint ended = Parsed(text);
        EXPECT_TRUE(ended.IsRange()) << text;
        EXPECT_EQ(ended.GetRangeMinimum(), 0.0f) << text;
        EXPECT_EQ(ended.GetRangeMaximum(), 0.0f) << text;
        EXPECT_EQ(log.Take(), std::vector<std::string>{c_range}) << text;
    }
}

TEST(Hint, FlagValuesSumTheBitsOfTheNamesByPosition)
{
    tlHint hint = Parsed("[A,B,C]");
    // Names are not trimmed, so "A, B" matches A alone. Values are added rather than combined by
    // OR, so "A,A" gives 1 + 1 = 2. One match is enough for true, as is an empty string; a failure
    // still overwrites the 99 with 0.
    const std::tuple<const char*, unsigned int, bool> cases[] = {
        {"A,C", 5, true}, {"A, B", 1, true}, {"X", 0, false}, {"", 0, true}, {"A,A", 2, true}, {"C,X", 4, true},
    };
    for (const auto& [names, value, matched] : cases)
    {
        unsigned int result = 99;
        EXPECT_EQ(hint.GetFlagValue(names, result), matched) << names;
        EXPECT_EQ(result, value) << names;
    }

    // Positions come from index order, not the indices themselves, and past bit 31 a name adds nothing.
    tlHint wide;
    for (uint32_t index = 0; index < 40; ++index)
    {
        wide.GetNames()[index * 3] = nuxFormatString("N%u", index);
    }
    unsigned int value = 0;
    // N1 has index 3 but position 1 and gives 2, N31 gives 0x80000000, and N35 is beyond the last
    // bit.
    EXPECT_TRUE(wide.GetFlagValue("N1,N31,N35", value));
    EXPECT_EQ(value, 0x80000002u);
}
