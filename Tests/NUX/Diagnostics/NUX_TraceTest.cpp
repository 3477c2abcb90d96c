/*
 * Checks how trace text is tagged, cut and filtered by comparing captured output with exact
 * strings. The trace mask, the channel names and the performance mode are global, so tests that
 * change the mask or the mode put it back. Each capture is created just before the call it
 * observes.
 */
#include "NUX_Trace.h"
#include "NUX_CapturedOutput.h"
#include "NUX_PerformanceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// nuxTraceOutputWithMask takes a va_list, so this wrapper lets the tests pass plain arguments.
void TraceWithMask(uint32_t mask, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    nuxTraceOutputWithMask(mask, format, arguments);
    va_end(arguments);
}

/// Puts the trace mask back as it was.
class TraceMaskScope
{
public:
    TraceMaskScope() : m_saved(nuxGetTraceMask()) {}
    ~TraceMaskScope() { nuxSetTraceMask(m_saved); }

    TraceMaskScope(const TraceMaskScope&) = delete;
    TraceMaskScope& operator=(const TraceMaskScope&) = delete;

private:
    uint32_t m_saved;
};
}  // namespace

TEST(Trace, TaggedOutputCarriesTheTagOfTheLowestBit)
{
    // 0x6000 has bits 13 and 14 set and takes the tag of bit 13; 0x80000800 has bits 11 and 31 and
    // takes that of bit 11. Tags are padded to ten characters so that the texts line up.
    const std::pair<uint32_t, const char*> cases[] = {
        {0x6000, "[Perform] 7 frames\n"},
        {0x0, "[?trace?] 7 frames\n"},
        {0x8, "[Quib]    7 frames\n"},
        {0x80000800, "[NUX]     7 frames\n"},
    };
    for (const auto& [mask, expected] : cases)
    {
        nuxCapturedOutput output;
        TraceWithMask(mask, "%d frames\n", 7);
        EXPECT_EQ(output.Take(), expected) << mask;
    }
}

TEST(Trace, TaggedOutputSkipsEmptyTextsAndCutsLongOnes)
{
    nuxCapturedOutput output;
    TraceWithMask(0x8, "%s", "");
    EXPECT_EQ(output.Take(), "");

    nuxCapturedOutput longOutput;
    TraceWithMask(0x8, "%s", std::string(600, 'q').c_str());
    // Ten characters of tag and 501 of text make 511 in all; the other 99 are cut.
    EXPECT_EQ(longOutput.Take(), "[Quib]    " + std::string(501, 'q'));
}

TEST(Trace, PlainOutputOnlyWhileBitZeroIsSet)
{
    TraceMaskScope saved;
    // Sets every bit except bit 0, so the silence can only come from that one.
    nuxSetTraceMask(0xFFFFFFFE);
    nuxCapturedOutput silent;
    nuxTraceOutput("hidden %d\n", 1);
    EXPECT_EQ(silent.Take(), "");

    nuxSetTraceMask(0x1);
    nuxCapturedOutput shown;
    nuxTraceOutput("shown %d\n", 2);
    EXPECT_EQ(shown.Take(), "shown 2\n");
}

TEST(Trace, OnlyUserChannelsCanBeRenamed)
{
    // Copied into a string, because a kept pointer would follow a change to the table and hide it.
    const std::string perform = g_nuxTraceCategoryStringTable[13];
    nuxSetTraceMaskName(0x2000, "Renamed");
    nuxSetTraceMaskName(0, "Renamed");
    EXPECT_EQ(g_nuxTraceCategoryStringTable[13], perform);

    // Bit 18 is a user channel. A short name is filled with spaces to ten characters, which keeps
    // the columns aligned.
    nuxSetTraceMaskName(0x40000, "AB");
    EXPECT_STREQ(g_nuxTraceCategoryStringTable[18], "AB        ");
    // With two bits set, the lower one picks the channel, and the name is cut to ten characters.
    nuxSetTraceMaskName(0x40000 | 0x80000, "Longer than ten");
    EXPECT_STREQ(g_nuxTraceCategoryStringTable[18], "Longer tha");
}

TEST(PerformanceManager, WarnsOnlyInWarnMode)
{
    ASSERT_EQ(nuxPerformanceManagerGetMode(), nuxPerformanceMode_Silent);  // as at load
    nuxCapturedOutput silent;
    nuxPerformanceManagerWarning("open %s\n", "file");
    EXPECT_EQ(silent.Take(), "");

    nuxPerformanceManagerSetMode(nuxPerformanceMode_Warn);
    nuxCapturedOutput warned;
    nuxPerformanceManagerWarning("open %s\n", "file");
    // Restored before the check, so later tests find the silent mode this one asserts at its
    // start.
    nuxPerformanceManagerSetMode(nuxPerformanceMode_Silent);
    EXPECT_EQ(warned.Take(), "[Perform] open file\n");
}
