/*
 * Exercises zip archives from both sides: archives made by Python are read through the engine's
 * file classes, and one made by the authoring writer is checked by Python. Opening a qlZipArchive
 * enters its paths in a directory shared by the whole process, and ReadAll then finds entries by
 * name alone, without being handed the archive. The archive object must therefore outlive the
 * reads, and destroying it takes its paths out again. Other tests cover name handling, the
 * directory's memory requests, backups, text mode and seeking.
 */
#include "AU_ZipArchive.h"
#include "NUX_CapturedOutput.h"
#include "NUX_Memory.h"
#include "QL_Directory.h"
#include "QL_File.h"
#include "QL_FileRepZip.h"
#include "QL_PythonZip.h"
#include "QL_ZipArchive.h"
#include "QL_ZipFileDirectory.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace
{
const char c_levels[] = "archive.writestr('maps/level1.bin', bytes(range(256)) * 4)\n"
                        "archive.writestr('maps/level2.bin', b'second')\n"
                        "archive.writestr('maps/', b'')\n"
                        "archive.writestr('text.txt', b'a\\r\\nb\\rc\\r\\n')\n"
                        "archive.writestr('packed.bin', b'x' * 1000, zipfile.ZIP_DEFLATED)";

std::string ReadAll(const char* name)
{
    qlFile file(name, "rb");
    std::string bytes(file.Size(), '\0');
    if (!file.IsOpen() || file.Read(bytes.data(), file.Size(), 1) != 1)
    {
        return "<none>";
    }
    return bytes;
}

// The expected content of maps/level1.bin in c_levels: the byte values 0 to 255 four times, 1024
// bytes in all. The byte at offset n is therefore n % 256.
std::string Level1()
{
    std::string bytes;
    for (int repeat = 0; repeat < 4; ++repeat)
    {
        for (int byte = 0; byte < 256; ++byte)
        {
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

class ZipArchive : public DiscTest
{
protected:
    void TearDown() override
    {
        // The switch belongs to the shared directory, so it is put back here, where it also
        // happens after an ASSERT has left a test early.
        qlZipFileDirectory::GetDirectory()->UseCurrentPath(false);
        DiscTest::TearDown();
    }
};
}  // namespace

TEST_F(ZipArchive, StoredEntriesOfAnIndependentToolReadBack)
{
    m_disc.Write("LEVELS.ZIP", qlPythonZip(c_levels));
    qlZipArchive archive("LEVELS.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    EXPECT_EQ(archive.Error(), 0);
    for (const char* name : {"MAPS/LEVEL1.BIN", "maps\\Level1.bin", "/maps//level1.bin"})
    {
        EXPECT_EQ(ReadAll(name), Level1()) << name;
    }
    EXPECT_EQ(ReadAll("maps/level2.bin"), "second");
    // A path cannot continue below a file, and a directory is no file to read.
    EXPECT_EQ(ReadAll("maps/level1.bin/x"), "<none>");
    EXPECT_EQ(ReadAll("maps"), "<none>");

    // With the current path in use, "level2.bin" is looked up as MAPS/LEVEL2.BIN.
    qlDirectory::Push("/MAPS/");
    qlZipFileDirectory::GetDirectory()->UseCurrentPath(true);
    EXPECT_EQ(ReadAll("level2.bin"), "second");
    EXPECT_EQ(ReadAll("/maps/level2.bin"), "second");  // a name from the top is not put below it
    qlDirectory::Pop();
}

TEST_F(ZipArchive, NamesThatShareTheirFirstCharactersAreToldApart)
{
    // Each entry holds its own name; lengths on both sides of 8 and 16 characters, prefixes of one another.
    const char* const names[] = {
        "abcdefg",     "abcdefgh", "abcdefghi", "abcdefghijklmnop", "abcdefghijklmnopq", "dir/abcdefgh",
        "dir/abcdefg", "dir/a",    "d"};
    std::string script;
    for (const char* name : names)
    {
        // With its own name as content, an entry matched by mistake shows up as the wrong text and
        // not just as a successful read.
        script += std::string("archive.writestr('") + name + "', b'" + name + "')\n";
    }
    m_disc.Write("NAMES.ZIP", qlPythonZip(script));
    qlZipArchive archive("NAMES.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    for (const char* name : names)
    {
        EXPECT_EQ(ReadAll(name), name);
    }
    // These differ from real entries by one character at either end, name only a directory, or go
    // one level too deep.
    for (const char* missing : {"abcdef", "abcdefghij", "abcdefghijklmno", "abcdefghijklmnopqr", "dir/abcdefghi",
                                "dir/ab", "dir/", "di/a", "dir/a/b"})
    {
        EXPECT_EQ(ReadAll(missing), "<none>") << missing;
    }
}

TEST_F(ZipArchive, ANameIsFixedBeforeItsLengthCounts)
{
    const std::string leaf(250, 'n');
    const std::string path = "long/" + leaf;  // 255 characters, the longest an entry may have
    // The second entry has 256 characters, one over the limit. The archive still opens, and only
    // that entry cannot be found.
    m_disc.Write("LONG.ZIP", qlPythonZip("archive.writestr('" + path +
                                         "', b'long')\n"
                                         "archive.writestr('long/" +
                                         leaf + "n', b'too long')"));
    qlZipArchive archive("LONG.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    // As written, the last two names have 258 and 257 characters, but they shrink to 255 once
    // extra slashes are dropped. Checking the length before that would refuse them.
    const std::string found[] = {path, "//LONG\\\\" + leaf, "/long/" + leaf + "/"};
    for (const std::string& name : found)
    {
        EXPECT_EQ(ReadAll(name.c_str()), "long") << name.size();
    }
    // These stay over 255 characters even after fixing.
    EXPECT_EQ(ReadAll((path + "n").c_str()), "<none>");
    EXPECT_EQ(ReadAll((path + "/x").c_str()), "<none>");

    qlDirectory::Push("/LONG/");
    qlZipFileDirectory::GetDirectory()->UseCurrentPath(true);
    // The 250 characters of the leaf and the five of "LONG/" reach the limit of 255 exactly.
    EXPECT_EQ(ReadAll(leaf.c_str()), "long");
    EXPECT_EQ(ReadAll(("\\" + path).c_str()), "long");
    qlDirectory::Pop();
}

TEST_F(ZipArchive, TheLaterOfTwoEntriesOfOneNameIsRead)
{
    // Python warns when a name is added twice, hence the filter. The entry in between keeps the
    // duplicates apart and must survive the replacement.
    m_disc.Write("TWICE.ZIP", qlPythonZip("import warnings\n"
                                          "warnings.simplefilter('ignore')\n"
                                          "archive.writestr('x/a.bin', b'first')\n"
                                          "archive.writestr('y/b.bin', b'between')\n"
                                          "archive.writestr('x/a.bin', b'second')"));
    qlZipArchive archive("TWICE.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    EXPECT_EQ(ReadAll("x/a.bin"), "second");
    EXPECT_EQ(ReadAll("y/b.bin"), "between");
}

namespace
{
/// What the game's allocator is asked for while a test watches the zip directory's records.
struct RecordRequests
{
    static constexpr size_t c_most = 16;
    size_t sizes[c_most] = {};
    size_t count = 0;
    size_t frees = 0;
};
// Global because the allocator callbacks are plain functions with no argument to carry a context.
RecordRequests s_requests;

void* RecordAllocation(size_t size)
{
    if (s_requests.count < RecordRequests::c_most)
    {
        s_requests.sizes[s_requests.count] = size;
    }
    // Counts on past c_most, where sizes are no longer kept, so an excess still fails the
    // comparison of counts.
    ++s_requests.count;
    return nuxInternal_LowLevelMalloc(size);
}

void RecordRelease(void* memory)
{
    // Adds 1 only for a real block, since releasing null frees nothing.
    s_requests.frees += memory != nullptr;
    nuxInternal_LowLevelFree(memory);
}
}  // namespace

TEST(ZipDirectory, EachComponentAsksForItsRecordAndNameWithItsNulOnly)
{
    int owner = 0;  // the directory only compares the archive's address
    auto* const archive = reinterpret_cast<qlZipArchive*>(&owner);
    qlZipFileDirectory* directory = qlZipFileDirectory::GetDirectory();
    s_requests = {};
    const nuxMemoryAllocateFunction savedAllocate = nuxMemoryAllocateCallback;
    const nuxMemoryDeallocateFunction savedDeallocate = nuxMemoryDeallocateCallback;
    // The callbacks are swapped only around the directory calls, so that requests from elsewhere
    // in the test are not counted.
    nuxMemoryAllocateCallback = RecordAllocation;
    nuxMemoryDeallocateCallback = RecordRelease;
    // Components of 1 to 9 characters; the second path shares its directory with the first.
    const bool registered = directory->Register("RECORDS/LEVEL1.BIN", 0, archive) &&
                            directory->Register("RECORDS/A", 0, archive) &&
                            directory->Register("R2/ABCDEFGH", 0, archive);
    // With null for both names, this removes all the records that belong to the archive, as the
    // count of frees below confirms.
    directory->DeleteRecord(nullptr, nullptr, archive);
    nuxMemoryAllocateCallback = savedAllocate;
    nuxMemoryDeallocateCallback = savedDeallocate;

    // Checked only after the callbacks are restored: a failing ASSERT returns at once and would
    // leave the recording functions installed for later tests.
    ASSERT_TRUE(registered);
    // In order of creation. Three paths have six components, but RECORDS is shared, which leaves
    // five records. sizeof a literal includes the NUL, so "A" counts as 2.
    const size_t names[] = {sizeof("RECORDS"), sizeof("LEVEL1.BIN"), sizeof("A"), sizeof("R2"), sizeof("ABCDEFGH")};
    ASSERT_EQ(s_requests.count, std::size(names));
    for (size_t record = 0; record < std::size(names); ++record)
    {
        EXPECT_EQ(s_requests.sizes[record], sizeof(qlZipDirRec) + names[record]) << record;
    }
    EXPECT_EQ(s_requests.frees, std::size(names));
    EXPECT_EQ(directory->GetArchive("RECORDS/A").archive, nullptr);
}

TEST(ZipPath, FixSlashesKeepsNamesAsTheDirectoryDoes)
{
    // Leading slashes vanish, while a run elsewhere becomes one slash, even at the end: "a\\b//"
    // turns into "A/B/".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"maps\\Level1.bin", "MAPS/LEVEL1.BIN"}, {"///x//y", "X/Y"}, {"/", ""}, {"a\\\\b//", "A/B/"},
    };
    for (const auto& [path, fixed] : cases)
    {
        EXPECT_EQ(FixSlashes(path), fixed) << path;
    }
}

TEST_F(ZipArchive, TheAuthoringWritersArchivePassesAnIndependentToolsCheckAndReadsBack)
{
    auZipArchive writer;
    const std::string level1 = Level1();
    writer.Add("maps/level1.bin", std::vector<uint8_t>(level1.begin(), level1.end()));
    writer.Add("maps/level2.bin", {'s', 'e', 'c', 'o', 'n', 'd'});
    writer.Add("empty.bin", {});
    const std::vector<uint8_t> bytes = writer.Bytes();

    // Python's zipfile checks every entry's CRC and sizes against its header and directory entry.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("nuxauzip" + std::to_string(getpid()) + ".zip")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Python opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The shell takes the script in double quotes, so the Python code may use only single ones. A
    // failed assert gives a nonzero exit status.
    const std::string command = "python3 -c \"import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "assert z.testzip() is None\n"
                                "assert z.namelist() == ['maps/level1.bin', 'maps/level2.bin', 'empty.bin']\n"
                                "assert z.read('maps/level1.bin') == bytes(range(256)) * 4\n"
                                "assert z.read('maps/level2.bin') == b'second'\" " +
                                path;
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove(path);

    m_disc.Write("LEVELS.ZIP", bytes);
    qlZipArchive archive("LEVELS.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    EXPECT_EQ(ReadAll("maps/level1.bin"), level1);
    EXPECT_EQ(ReadAll("maps/level2.bin"), "second");
}

TEST_F(ZipArchive, ADeflatedEntryIsReportedAndTheDiscIsTried)
{
    m_disc.Write("LEVELS.ZIP", qlPythonZip(c_levels));
    m_disc.Write("PACKED.BIN", std::string("from the disc"));
    qlZipArchive archive("LEVELS.ZIP", nuxEmptyString);
    // Capturing starts once the archive is open, so the message found below comes from opening the
    // entry.
    nuxCapturedOutput output;
    qlFileRepZip entry;
    EXPECT_FALSE(entry.Open("packed.bin", "rb"));
    // The two objects report different things: the entry is merely not available from an archive,
    // while the archive records that its format is the reason.
    EXPECT_EQ(entry.LastError(), qlFileError_NotInArchive);
    EXPECT_EQ(archive.Error(), qlFileError_ZipFormat);
    EXPECT_NE(
        output.Take().find("Can't read file \"PACKED.BIN\": it's compressed (compressed zip archives not supported)."),
        std::string::npos);
    // Because the entry counts as not in the archive, qlFile goes on to the disc's own file of
    // that name.
    EXPECT_EQ(ReadAll("packed.bin"), "from the disc");
}

TEST_F(ZipArchive, DestroyingTheLaterArchiveRemovesItsPaths)
{
    m_disc.Write("FIRST.ZIP",
                 qlPythonZip("archive.writestr('shared/a.bin', b'first')\narchive.writestr('only/b.bin', b'b')"));
    m_disc.Write("SECOND.ZIP", qlPythonZip("archive.writestr('shared/a.bin', b'second')"));
    // Held by pointer so that it can be destroyed in the middle of the test, after the second
    // archive.
    auto first = std::make_unique<qlZipArchive>("FIRST.ZIP", nuxEmptyString);
    {
        qlZipArchive second("SECOND.ZIP", nuxEmptyString);
        EXPECT_EQ(ReadAll("shared/a.bin"), "second");
    }
    // The earlier archive's entry does not come back, as games have always seen it.
    EXPECT_EQ(ReadAll("shared/a.bin"), "<none>");
    // This path was never taken over by the second archive, so it still belongs to the first.
    EXPECT_EQ(ReadAll("only/b.bin"), "b");
    first.reset();
    EXPECT_EQ(qlZipFileDirectory::GetDirectory()->GetArchive("ONLY/B.BIN").archive, nullptr);
}

TEST_F(ZipArchive, ABackupOfAnotherSizeIsRefused)
{
    const std::vector<uint8_t> good = qlPythonZip("archive.writestr('a.bin', b'alpha')");
    m_disc.Write("MAIN.ZIP", good);
    // One byte shorter than the main archive, which is enough for a mismatch.
    m_disc.Write("SHORT.ZIP", std::vector<uint8_t>(good.begin(), good.end() - 1));
    qlZipArchive archive("MAIN.ZIP", "SHORT.ZIP");
    EXPECT_FALSE(archive.IsArchiveOpen());
    EXPECT_EQ(archive.Error(), qlFileError_BackupSize);
    EXPECT_EQ(ReadAll("a.bin"), "<none>");

    // Used as its own backup, the file has a matching size and opens.
    qlZipArchive withBackup("MAIN.ZIP", "MAIN.ZIP");
    EXPECT_TRUE(withBackup.IsArchiveOpen());
    EXPECT_EQ(ReadAll("a.bin"), "alpha");
}

TEST_F(ZipArchive, TextEntriesJoinCarriageReturnAndLineFeed)
{
    m_disc.Write("LEVELS.ZIP", qlPythonZip(c_levels));
    qlZipArchive archive("LEVELS.ZIP", nuxEmptyString);
    qlFile text("text.txt", "r");
    char read[16] = {};
    // The entry has 8 bytes. Each of its two CR LF pairs becomes a single LF, which leaves 6, and
    // the lone CR after b is kept.
    EXPECT_EQ(text.Read(read, 1, sizeof read), 6);
    EXPECT_EQ(std::string(read, 6), "a\nb\rc\n");

    qlFile lines("text.txt", "rb");
    // Gets ends a line at CR LF or at a lone CR, in binary mode too, and leaves the line end out.
    EXPECT_EQ(lines.Gets(), "a");
    EXPECT_EQ(lines.Gets(), "b");
    EXPECT_EQ(lines.Gets(), "c");
    EXPECT_TRUE(lines.Eof());
    // Positions count stored bytes: 8 - 2 = 6. Seeking beyond the end succeeds as well but stops
    // at 8.
    EXPECT_TRUE(lines.Seek(-2, qlSeekType_End));
    EXPECT_EQ(lines.Tell(), 6);
    EXPECT_TRUE(lines.Seek(5, qlSeekType_End));
    EXPECT_EQ(lines.Tell(), 8);

    qlFile binary("maps/level1.bin", "rb");
    EXPECT_TRUE(binary.Seek(254, qlSeekType_Start));
    // The bytes at 254 and 255 are 0xFE and 0xFF, and the first becomes the high byte. The result
    // is sign-extended, hence the cast.
    EXPECT_EQ(binary.Getwc(), static_cast<int16_t>(0xFEFF));
    EXPECT_EQ(binary.Getc(), 0);
    EXPECT_TRUE(binary.Seek(-1, qlSeekType_End));
    EXPECT_EQ(binary.Getc(), -1);  // 0xFF, sign-extended
    // No bytes are left, so this -1 marks the end and is not data, unlike the one before.
    EXPECT_EQ(binary.Getwc(), -1);
}

TEST_F(ZipArchive, RandomReadsAndSeeksGiveTheBytesOfAPlainArray)
{
    m_disc.Write("LEVELS.ZIP", qlPythonZip(c_levels));
    qlZipArchive archive("LEVELS.ZIP", nuxEmptyString);
    const std::string data = Level1();
    qlFile file("maps/level1.bin", "rb");
    // A fixed seed repeats the same steps on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    int position = 0;
    for (int step = 0; step < 300; ++step)
    {
        if (random() % 3 == 0)
        {
            // Ranges from -100 to 1099, so some targets fall outside the 1024 bytes on either side
            // and test the clamping.
            const int target = static_cast<int>(random() % 1200) - 100;
            const qlSeekType origin = static_cast<qlSeekType>(random() % 3);
            // Turns the absolute target into an offset for the chosen origin: target 1050 from the
            // end is offset 26, and the position then stops at 1024.
            const int base = origin == qlSeekType_Start ? 0 : origin == qlSeekType_End ? 1024 : position;
            ASSERT_TRUE(file.Seek(target - base, origin));
            position = std::clamp(target, 0, 1024);
            ASSERT_EQ(file.Tell(), position);
            continue;
        }
        const int size = 1 + random() % 50;
        const int count = 1 + random() % 4;
        std::string buffer(size * count, '#');
        const int items = file.Read(buffer.data(), size, count);
        // Bytes of an incomplete last item are delivered too. From position 1000, four items of 10
        // bytes move 24 bytes, report 2 items, and leave the position at 1024.
        const int moved = std::min(size * count, 1024 - position);
        ASSERT_EQ(items, moved / size);
        ASSERT_EQ(buffer.substr(0, moved), data.substr(position, moved));
        position += moved;
        ASSERT_EQ(file.Tell(), position);
    }
}
