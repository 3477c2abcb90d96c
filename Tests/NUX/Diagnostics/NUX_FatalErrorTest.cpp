/*
 * Compares the exact text written for a fatal error and the messages passed to the display
 * callback. The callback appends to a list shared by both tests, so each one clears it before
 * raising errors and unregisters the callback afterwards. Raising a fatal error returns to the
 * caller here, which lets one test raise several in a row.
 */
#include "NUX_FatalError.h"
#include "NUX_CapturedOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string c_rule(71, '=');

std::string Report(const std::string& message)
{
    return "\n" + c_rule + "\nFATAL ERROR\n" + message + "\n" + c_rule + "\nnuxInternal_ExitApplication()\n";
}

std::vector<std::string> s_displayed;

void RecordDisplay(const char* message)
{
    // Copies the text into a string, so the record does not depend on the caller's buffer staying
    // alive.
    s_displayed.emplace_back(message);
}
}  // namespace

TEST(FatalError, ReportsFramedAndReturnsEveryTime)
{
    s_displayed.clear();
    nuxDisplayFatalErrorSetCallback(RecordDisplay);
    // The flag stays set once an error has been raised, so if another test in the process came
    // first, the warning already precedes this report. Reading it beforehand makes the test
    // independent of order.
    const bool handledBefore = g_nuxIsHandlingFatalError;

    nuxCapturedOutput first;
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("Cannot read %s", "Level1.zbin");
    const std::string warning = "nuxFatalError() -- WARNING: already handling another fatal error!\n";
    EXPECT_EQ(first.Take(), (handledBefore ? warning : "") + Report("Cannot read Level1.zbin"));
    EXPECT_TRUE(g_nuxIsHandlingFatalError);

    nuxCapturedOutput second;
    nuxInternal::FatalErrorStream::s_instance << "Second";
    EXPECT_EQ(second.Take(), warning + Report("Second"));

    // With display off the callback must not run, which is why the final list holds two messages
    // although three errors were raised.
    g_nuxDisplayFatalError = false;
    nuxCapturedOutput third;
    nuxFatalError("Not displayed");
    third.Take();
    g_nuxDisplayFatalError = true;
    nuxDisplayFatalErrorSetCallback(nullptr);

    EXPECT_EQ(s_displayed, (std::vector<std::string>{"Cannot read Level1.zbin", "Second"}));
}

TEST(FatalError, StreamKeepsAtMost4095Characters)
{
    nuxDisplayFatalErrorSetCallback(RecordDisplay);
    s_displayed.clear();
    const std::string longMessage(5000, 'm');
    nuxCapturedOutput output;
    nuxInternal::FatalErrorStream::s_instance << longMessage.c_str();
    output.Take();
    nuxDisplayFatalErrorSetCallback(nullptr);
    ASSERT_EQ(s_displayed.size(), 1u);
    // Of the 5000 characters the first 4095 arrive and the rest are dropped.
    EXPECT_EQ(s_displayed[0], std::string(4095, 'm'));
}
