#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ConsoleLibrary.h"
#include "PlatformControl.h"
#include "TestDisc.h"

namespace
{

// A host folder for one test, set as the option and taken away again.
class HostFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = platform::GetOptions();
        platform::Options options = m_saved;
        options.hostFolder = m_host.GetFolder() + "/host";
        std::filesystem::create_directories(options.hostFolder);
        platform::SetOptions(options);
    }

    void TearDown() override { platform::SetOptions(m_saved); }

    std::string HostPath(const std::string& name) const { return m_host.GetFolder() + "/host/" + name; }

    TestDisc m_host;  // a temporary folder that goes away
    platform::Options m_saved;
};

std::string ReadText(const std::string& path)
{
    std::ifstream stream(path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(HostFilesTest, WrittenFilesGoUnderTheHostFolderWithTheirFolders)
{
    console::FILE* file = console::fopen("/SAVE\\GAME/SLOT1.TXT", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(console::fwrite("hello", 1, 5, file), 5u);
    EXPECT_EQ(console::ftell(file), 5);
    EXPECT_EQ(console::fseek(file, 0, SEEK_SET), 0);
    EXPECT_EQ(console::fwrite("J", 1, 1, file), 1u);
    EXPECT_EQ(console::fclose(file), 0);
    EXPECT_EQ(ReadText(HostPath("SAVE/GAME/SLOT1.TXT")), "Jello");

    file = console::fopen("SAVE/GAME/SLOT1.TXT", "rb");
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    EXPECT_EQ(console::fread(text, 1, sizeof text, file), 5u);
    EXPECT_STREQ(text, "Jello");
    console::fclose(file);
}

TEST_F(HostFilesTest, NoPathLeavesTheHostFolder)
{
    std::filesystem::create_symlink(m_host.GetFolder(), HostPath("outside"));
    std::filesystem::create_symlink(m_host.GetFolder() + "/escaped.txt", HostPath("dangling"));
    const char* paths[] = {"../escaped.txt", "/a/../../escaped.txt", "outside/escaped.txt", "dangling", "", "/", "./."};
    for (const char* path : paths)
    {
        EXPECT_EQ(console::fopen(path, "wb"), nullptr) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(m_host.GetFolder() + "/escaped.txt"));

    console::FILE* file = console::fopen("a/../inside.txt", "wt");
    ASSERT_NE(file, nullptr);
    console::fclose(file);
    EXPECT_TRUE(std::filesystem::exists(HostPath("inside.txt")));
    EXPECT_EQ(console::fopen("inside.txt", "x"), nullptr);
}

TEST_F(HostFilesTest, WhatWasWrittenIsKeptWhenTheRunEnds)
{
    EXPECT_EXIT(
        {
            console::FILE* file = console::fopen("log.txt", "w");
            console::fwrite("kept", 1, 4, file);
            platform::EndRun(0, nullptr);  // as --frames or a reset end it, with the file still open
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadText(HostPath("log.txt")), "kept");
}

TEST(HostFiles, WithoutAHostFolderOpensFail)
{
    ASSERT_TRUE(platform::GetOptions().hostFolder.empty());
    EXPECT_EQ(console::fopen("/log.txt", "w"), nullptr);
    EXPECT_EQ(console::fopen("/log.txt", "r"), nullptr);
}
