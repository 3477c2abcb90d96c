/*
 * Writes small zip archives to a test disc, damages them or makes their reads fail, and checks
 * what the zip archive class, the file class and the shared file directory make of them. Bytes
 * come from a Python zip script, are patched or cut in memory and written under a name on the
 * disc, and an archive object then opens that name. The checks look at the archive's open state
 * and error code, at which names reached the directory, and at the error text captured while
 * opening or reading. Directory lookups use upper-case names although the scripts write lower-case
 * ones.
 */
#include "DVD.h"
#include "NUX_CapturedOutput.h"
#include "PlatformControl.h"
#include "QL_File.h"
#include "QL_MediaMode.h"
#include "QL_PythonZip.h"
#include "QL_ZipArchive.h"
#include "QL_ZipFileDirectory.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

namespace
{
bool Registered(const char* path)
{
    return qlZipFileDirectory::GetDirectory()->GetArchive(path).archive != nullptr;
}

// Lowest byte first, as zip headers hold their numbers: 100000 is 0x000186A0 and is stored as A0
// 86 01 00. The four bytes from the offset must already exist, since the vector is neither grown
// nor checked.
void StoreLittle32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

using ZipDamage = DiscTest;
}  // namespace

TEST_F(ZipDamage, AnUnknownRecordRegistersNothing)
{
    std::vector<uint8_t> bytes = qlPythonZip("archive.writestr('a.bin', b'alpha')");
    // Damage the end-of-directory record, after the central directory has been read.
    bytes[bytes.size() - 22] = 'Z';
    m_disc.Write("BAD.ZIP", bytes);
    nuxCapturedOutput output;
    qlZipArchive archive("BAD.ZIP", nuxEmptyString);
    EXPECT_FALSE(archive.IsArchiveOpen());
    EXPECT_EQ(archive.Error(), qlFileError_ZipFormat);
    EXPECT_FALSE(Registered("A.BIN"));
}

TEST_F(ZipDamage, SizesPastTheArchivesEndFail)
{
    // The first value is negative if taken as a signed 32-bit number (-16), the second is the
    // largest signed one, where adding an offset would overflow, and the third is an ordinary
    // number that is merely larger than the file.
    for (const uint32_t size : {0xFFFFFFF0u, 0x7FFFFFFFu, 100000u})
    {
        std::vector<uint8_t> bytes = qlPythonZip("archive.writestr('a.bin', b'alpha')");
        StoreLittle32(bytes, 18, size);  // the local header's compressed size
        m_disc.Write("HUGE.ZIP", bytes);
        nuxCapturedOutput output;
        qlZipArchive archive("HUGE.ZIP", nuxEmptyString);
        EXPECT_FALSE(archive.IsArchiveOpen()) << size;
        EXPECT_EQ(archive.Error(), qlFileError_ZipFormat) << size;
    }

    // A stored size past the end at the entry itself: nothing is allocated for it.
    std::vector<uint8_t> bytes = qlPythonZip("archive.writestr('a.bin', b'alpha')");
    StoreLittle32(bytes, 22, 0xFFFFFF00u);  // the local header's uncompressed size
    m_disc.Write("LARGE.ZIP", bytes);
    const std::pair<const char*, const char*> backups[] = {
        {"", "GDROM error: file \"A.BIN\" corrupt, no backup"},
        {"LARGE.ZIP", "GDROM error: \"A.BIN\" main and backup files corrupt"},
    };
    // Unlike a bad compressed size, this damage lets the archive open and shows only when the
    // entry is opened. Naming the archive as its own backup gives a second copy with the same
    // damage, hence the other message.
    for (const auto& [backup, report] : backups)
    {
        qlZipArchive archive("LARGE.ZIP", backup);
        ASSERT_TRUE(archive.IsArchiveOpen());
        nuxCapturedOutput output;
        qlFile file("a.bin", "rb");
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(archive.Error(), qlFileError_ZipFormat);
        EXPECT_NE(output.Take().find(report), std::string::npos) << backup;
    }
}

TEST_F(ZipDamage, NamesThatCannotBeEnteredArePassedOver)
{
    const std::string longName(300, 'n');
    // Order decides which name wins: "a" is entered as a file, so "a/b" has no directory to go in,
    // while "d/e" makes "d" a directory before the file "d" arrives. The last entry shows that
    // reading goes on after each refusal.
    m_disc.Write("NAMES.ZIP", qlPythonZip("archive.writestr('a', b'file')\n"
                                          "archive.writestr('a/b', b'under a file')\n"
                                          "archive.writestr('d/e', b'in d')\n"
                                          "archive.writestr('d', b'over a directory')\n"
                                          "archive.writestr('" +
                                          longName +
                                          "', b'long')\n"
                                          "archive.writestr('last', b'still read')"));
    qlZipArchive archive("NAMES.ZIP", nuxEmptyString);
    ASSERT_TRUE(archive.IsArchiveOpen());
    EXPECT_TRUE(Registered("A"));
    EXPECT_FALSE(Registered("A/B"));
    EXPECT_TRUE(Registered("D/E"));
    EXPECT_FALSE(Registered("D"));
    EXPECT_FALSE(Registered(std::string(300, 'N').c_str()));
    EXPECT_TRUE(Registered("LAST"));
}

TEST_F(ZipDamage, ACutArchiveNeverRegistersHalf)
{
    const std::vector<uint8_t> bytes =
        qlPythonZip("archive.writestr('one.bin', b'1' * 40)\narchive.writestr('dir/two.bin', b'2' * 40)");
    nuxCapturedOutput output;
    // With n bytes in all, the end record starts at n - 22 and its four-byte signature ends at n -
    // 18. From that length on the archive is expected to open, even though the rest of the end
    // record is cut. Shorter cuts may hold all of "one.bin", yet must not register it.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        m_disc.Write("CUT.ZIP", std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        qlZipArchive archive("CUT.ZIP", nuxEmptyString);
        // The end record is 22 bytes; the central directory is whole only with it.
        EXPECT_EQ(archive.IsArchiveOpen(), length >= bytes.size() - 18) << length;
        EXPECT_EQ(Registered("ONE.BIN"), archive.IsArchiveOpen()) << length;
    }
}

TEST_F(ZipDamage, AnEntryThatTheArchiveFailsToGiveComesFromTheBackup)
{
    // The second entry runs past the 32 KB that one disc read brings, so reading it needs a read of its own,
    // and that read fails.
    const std::vector<uint8_t> bytes =
        qlPythonZip("archive.writestr('a.bin', b'alpha')\narchive.writestr('b.bin', bytes(range(256)) * 160)");
    std::string expected;
    for (int byte = 0; byte < 40960; ++byte)
    {
        // Repeats 0 to 255 for 160 rounds, 40960 bytes in all, to match the script's second entry.
        expected += static_cast<char>(byte % 256);
    }
    m_disc.Write("MAIN.ZIP", bytes);
    m_disc.Write("BACKUP.ZIP", bytes);
    qlMediaMode media(false);

    const std::pair<const char*, const char*> cases[] = {
        {"BACKUP.ZIP", ""},
        {"", "GDROM error: file \"B.BIN\" corrupt, no backup"},
    };
    for (const auto& [backup, report] : cases)
    {
        qlZipArchive archive("MAIN.ZIP", backup);
        ASSERT_TRUE(archive.IsArchiveOpen());
        {
            qlFile first("a.bin", "rb");  // brings the start of the archive into the file's buffer
            ASSERT_TRUE(first.IsOpen());
        }
        nuxCapturedOutput output;
        // Set only after the archive is open and the first entry has been read, so that the
        // failure falls on the read for "b.bin" and not on an earlier one.
        platform::FailNextRead(DVDResult_Fatal);
        qlFile second("b.bin", "rb");
        ASSERT_TRUE(second.IsOpen()) << backup;
        std::string read(second.Size(), '\0');
        // The read reports one whole item even when there is no backup to supply the bytes, so
        // only the comparison of the contents tells the two cases apart.
        EXPECT_EQ(second.Read(read.data(), second.Size(), 1), 1);
        EXPECT_EQ(read == expected, *backup != '\0') << backup;
        const std::string printed = output.Take();
        EXPECT_EQ(printed.find("GDROM error") != std::string::npos, *report != '\0') << printed;
        // An empty report is found in any text, so for the backup case the line above does the
        // real check: no error may be printed.
        EXPECT_NE(printed.find(report), std::string::npos) << printed;
    }
}
