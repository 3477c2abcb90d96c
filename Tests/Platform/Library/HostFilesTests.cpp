/*
 * Checks that the console's file calls work on a host folder, cannot reach outside it, keep their
 * data when the run ends and fail when no folder is set. The fixture makes a fresh folder for each
 * test, and files are written through the console calls, then looked at from the host's side.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ConsoleLibrary.h"
#include "HostFolder.h"
#include "PlatformControl.h"
#include "TestDisc.h"

namespace
{

// A host folder for one test inside a temporary folder that goes away with it.
class HostFilesTest : public ::testing::Test
{
protected:
    // Declared before m_host, whose path is built from it; members are destroyed in reverse, so
    // the outer folder goes last.
    TestDisc m_temporary;
    HostFolder m_host{m_temporary.GetFolder() + "/host"};
};

}  // namespace

TEST_F(HostFilesTest, WrittenFilesGoUnderTheHostFolderWithTheirFolders)
{
    console::FILE* file = console::fopen("/SAVE\\GAME/SLOT1.TXT", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(console::fwrite("hello", 1, 5, file), 5u);
    EXPECT_EQ(console::ftell(file), 5);
    // Going back to the start makes the next write replace the first letter alone, so "hello"
    // becomes "Jello".
    EXPECT_EQ(console::fseek(file, 0, SEEK_SET), 0);
    EXPECT_EQ(console::fwrite("J", 1, 1, file), 1u);
    EXPECT_EQ(console::fclose(file), 0);
    EXPECT_EQ(m_host.Read("SAVE/GAME/SLOT1.TXT"), "Jello");

    file = console::fopen("SAVE/GAME/SLOT1.TXT", "rb");
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    // Asks for 8 items of one byte and gets the 5 there are; the zeroed rest of the buffer ends
    // the string.
    EXPECT_EQ(console::fread(text, 1, sizeof text, file), 5u);
    EXPECT_STREQ(text, "Jello");
    console::fclose(file);
}

TEST_F(HostFilesTest, NoPathLeavesTheHostFolder)
{
    // Two links lead out of the host folder: one to an existing folder, one to a file not there
    // yet, which opening for writing would create.
    std::filesystem::create_symlink(m_temporary.GetFolder(), m_host.Path("outside"));
    std::filesystem::create_symlink(m_temporary.GetFolder() + "/escaped.txt", m_host.Path("dangling"));
    const char* paths[] = {"../escaped.txt", "/a/../../escaped.txt", "outside/escaped.txt", "dangling", "", "/", "./."};
    for (const char* path : paths)
    {
        EXPECT_EQ(console::fopen(path, "wb"), nullptr) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(m_temporary.GetFolder() + "/escaped.txt"));

    // A ".." is accepted as long as the path stays inside: this one comes to inside.txt.
    console::FILE* file = console::fopen("a/../inside.txt", "wt");
    ASSERT_NE(file, nullptr);
    console::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(m_host.Path("inside.txt")));
    EXPECT_EQ(console::fopen("inside.txt", "x"), nullptr);
}

TEST_F(HostFilesTest, WhatWasWrittenIsKeptWhenTheRunEnds)
{
    // The statement runs in a child process, so the text read below must have reached the disk
    // before that process ended.
    EXPECT_EXIT(
        {
            console::FILE* file = console::fopen("log.txt", "w");
            console::fwrite("kept", 1, 4, file);
            platform::EndRun(0, nullptr);  // as --frames or a reset end it, with the file still open
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(m_host.Read("log.txt"), "kept");
}

TEST(HostFiles, WithoutAHostFolderOpensFail)
{
    ASSERT_TRUE(platform::GetOptions().hostFolder.empty());
    EXPECT_EQ(console::fopen("/log.txt", "w"), nullptr);
    EXPECT_EQ(console::fopen("/log.txt", "r"), nullptr);
}
