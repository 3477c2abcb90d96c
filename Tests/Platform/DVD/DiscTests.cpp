/*
 * Checks how a host folder becomes a disc: which paths find an entry, how entries are numbered,
 * and which folders are refused. The DiscTest cases write files through m_disc and look them up
 * with the DVD calls. The last test calls InsertDisc itself to read the reason for a refusal.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "DVD.h"
#include "PlatformControl.h"
#include "TestDisc.h"

TEST_F(DiscTest, PathsMatchWithoutRegardToCaseAndNeverLeaveTheDisc)
{
    m_disc.Write("Models/Tree.bin", CountingBytes(10));
    m_disc.Write("readme.txt", "text");
    const int32_t tree = DVDConvertPathToEntrynum("/Models/Tree.bin");
    ASSERT_GT(tree, 0);
    // Dots are resolved step by step: going down and up again is fine, but a step above the root
    // fails even if the rest of the path exists. A backslash does not separate names.
    const std::pair<const char*, bool> cases[] = {
        {"/MODELS/TREE.BIN", true},           {"models/tree.bin", true},
        {"//Models//Tree.bin", true},         {"/./Models/./Tree.bin", true},
        {"/Models/../Models/Tree.bin", true}, {"/../Models/Tree.bin", false},
        {"/Models/Tree.bin/", true},          {"/Models/Tree", false},
        {"/Models\\Tree.bin", false},         {"/readme.txt/..", true},
        {"/Models/Tree.bin/x", false},
    };
    for (const auto& [path, found] : cases)
    {
        const int32_t entry = DVDConvertPathToEntrynum(path);
        // "/readme.txt/.." is found but does not name the tree, so it skips the comparison. The
        // path is made a std::string because comparing two char pointers would compare addresses.
        if (found && std::string(path) != "/readme.txt/..")
        {
            EXPECT_EQ(entry, tree) << path;
        }
        EXPECT_EQ(entry >= 0, found) << path;
    }
    EXPECT_EQ(DVDConvertPathToEntrynum("/"), 0);
    EXPECT_EQ(DVDConvertPathToEntrynum("/.."), -1);
}

TEST_F(DiscTest, LinksOnTheDiscFolderAreNotPartOfTheDisc)
{
    TestDisc outside;
    outside.Write("Secret/key.bin", "outside");
    m_disc.Write("inside.bin", "inside");
    std::filesystem::create_symlink(outside.GetFolder() + "/Secret/key.bin", m_disc.GetFolder() + "/key.bin");
    std::filesystem::create_symlink(outside.GetFolder() + "/Secret", m_disc.GetFolder() + "/Secret");
    std::filesystem::create_symlink(m_disc.GetFolder() + "/inside.bin", m_disc.GetFolder() + "/alias.bin");
    // The links are made straight on the host, so the disc is inserted after them. Even alias.bin,
    // whose target lies inside the folder, gets no entry.
    m_disc.Insert();

    for (const char* path : {"/key.bin", "/Secret", "/Secret/key.bin", "/alias.bin"})
    {
        EXPECT_EQ(DVDConvertPathToEntrynum(path), -1) << path;
    }
    EXPECT_GT(DVDConvertPathToEntrynum("/inside.bin"), 0);
}

TEST_F(DiscTest, EntriesAreNumberedDepthFirstInNameOrder)
{
    m_disc.Write("b.dat", "b");
    m_disc.Write("A/z.dat", "z");
    m_disc.Write("A/y.dat", "y");
    m_disc.Write("c/x.dat", "x");
    // The files are written in another order, so the numbers can only come from the names. A
    // folder takes its number before its contents: /A is 1, its files 2 and 3, and only then comes
    // /b.dat with 4.
    const char* order[] = {"/", "/A", "/A/y.dat", "/A/z.dat", "/b.dat", "/c", "/c/x.dat"};
    for (int32_t entry = 0; entry < 7; ++entry)
    {
        EXPECT_EQ(DVDConvertPathToEntrynum(order[entry]), entry) << order[entry];
    }

    DVDFileInfo file;
    EXPECT_TRUE(DVDFastOpen(2, &file));
    EXPECT_EQ(file.length, 1u);
    EXPECT_FALSE(DVDFastOpen(1, &file));  // a folder
    // The seven entries end at 6, so 7 is the first number out of range.
    EXPECT_FALSE(DVDFastOpen(7, &file));
    EXPECT_FALSE(DVDOpen("/c", &file));
    EXPECT_FALSE(DVDOpen("/nothing", &file));
}

TEST(Disc, AFolderThatCannotBeADiscIsRefusedWithTheReason)
{
    std::string error;
    EXPECT_FALSE(platform::InsertDisc("/nonexistent/disc", &error));
    EXPECT_EQ(error, "the disc folder /nonexistent/disc is not a folder");

    TestDisc twins;
    std::filesystem::create_directories(twins.GetFolder() + "/Data");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the insert. They exist side by side only where the host tells case apart.
    std::ofstream(twins.GetFolder() + "/Data/File.bin") << "1";
    std::ofstream(twins.GetFolder() + "/Data/FILE.BIN") << "2";
    EXPECT_FALSE(platform::InsertDisc(twins.GetFolder(), &error));
    EXPECT_NE(error.find("two names that differ only in case"), std::string::npos) << error;
}
