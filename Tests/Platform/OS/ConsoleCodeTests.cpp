/*
 * Follows the console-code flag through nested scopes: off in plain host code, on in a
 * ConsoleCodeScope, off in a HostCodeScope inside it, and back to its earlier value as each scope
 * closes.
 */
#include <gtest/gtest.h>
#include <thread>

#include "ConsoleLibrary.h"
#include "PlatformControl.h"

TEST(ConsoleCode, OnlyTheConsolesThreadInsideAConsoleCodeScopeRunsConsoleCode)
{
    EXPECT_FALSE(console::RunningConsoleCode());  // a test program is host code
    {
        platform::ConsoleCodeScope consoleCode;
        EXPECT_TRUE(console::RunningConsoleCode());
        // Starts as true, so the check below passes only if the other thread really stored false.
        bool otherThread = true;
        std::thread([&] { otherThread = console::RunningConsoleCode(); }).join();
        EXPECT_FALSE(otherThread);
        {
            platform::HostCodeScope host;
            EXPECT_FALSE(console::RunningConsoleCode());
        }
        EXPECT_TRUE(console::RunningConsoleCode());
    }
    EXPECT_FALSE(console::RunningConsoleCode());
}
