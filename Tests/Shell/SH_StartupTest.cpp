/*
 * Sets the font switch and the trace mask to the opposite of what is expected, so that
 * SystemsStartup has to change them.
 */
#include "SH_Startup.h"

#include "NUX_FontNameSwitch.h"
#include "NUX_MemoryManager.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "NUX_Trace.h"

#include <gtest/gtest.h>

TEST(Startup, ClearsTheTraceMaskNamesTheChannelsAndTurnsOffFontLowerCasing)
{
    bool convertFontsToLowercase = true;
    g_nuxConvertFontsToLowercase = &convertFontsToLowercase;
    nuxSetTraceMask(0xFFFFFFFF);

    SystemsStartup();
    // The pointer must not outlive the local it points to, and the second start below needs it
    // null.
    g_nuxConvertFontsToLowercase = nullptr;

    EXPECT_FALSE(convertFontsToLowercase);
    EXPECT_EQ(nuxGetTraceMask(), 0u);
    EXPECT_STREQ(g_nuxTraceCategoryStringTable[16], "[ UI ]    ");
    EXPECT_EQ(g_poolsizeRealTime, 0x10000);
    EXPECT_TRUE(platformStarted);

    SystemsStartup();  // with no font manager linked in there is nothing to switch
}
