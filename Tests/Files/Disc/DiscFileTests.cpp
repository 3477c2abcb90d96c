/*
 * Checks reading and writing through qlFile and qlFileRepDisk against a test disc whose files hold
 * known bytes. A typical test writes files to m_disc, picks a media mode with qlMediaMode, opens a
 * file and compares what comes back with the bytes it kept. FailNextRead makes a disc read fail,
 * and GetBytesRead counts the bytes fetched, so the read-ahead is judged by the difference across
 * a step. Tests that loop over finalMedia expect the same results in both modes, except where they
 * branch on it.
 */
#include "DVD.h"
#include "HostFolder.h"
#include "NUX_MemoryAlignedBlock.h"
#include "PlatformControl.h"
#include "QL_File.h"
#include "QL_FileRepDisk.h"
#include "QL_MediaMode.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace
{
// Fixture with repeatable file contents and a rival read that can occupy the drive.
class DiscFile : public DiscTest
{
protected:
    // The same count and seed give the same bytes on every run, since the standard fixes the
    // output of std::mt19937, so a failing step can be repeated. Each value keeps only its low 8
    // bits.
    std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes(count);
        for (uint8_t& byte : bytes)
        {
            byte = static_cast<uint8_t>(random());
        }
        return bytes;
    }

    /// Gives the drive to another client, as streamed music would, until time goes on.
    void KeepDriveBusy()
    {
        // The return also protects m_other: a read from an earlier call may still be using it, so
        // it is reset below only when the drive is idle.
        if (DVDGetDriveStatus() != DVDStatus_Idle)
        {
            return;
        }
        m_other = DVDFileInfo();
        // The calling test must have written OTHER.BIN, with at least the 2048 bytes read below.
        ASSERT_TRUE(DVDOpen("/OTHER.BIN", &m_other));
        // Allocated on first use, then reused. The DVD library needs a 32-byte aligned buffer and
        // a length that is a multiple of 32, as 2048 is.
        if (!m_otherBuffer.GetAlignedMemory())
        {
            m_otherBuffer.Allocate(2048, 32);
        }
        ASSERT_TRUE(DVDReadAsyncPrio(&m_other, m_otherBuffer.GetAlignedMemory(), 2048, 0, nullptr, DVDPriority_Normal));
        ASSERT_NE(DVDGetDriveStatus(), DVDStatus_Idle);
    }

    // Members rather than locals, because the asynchronous read goes on using both after
    // KeepDriveBusy has returned.
    DVDFileInfo m_other;
    nuxMemoryAlignedBlock m_otherBuffer;
};
}  // namespace

// Runs 250 random steps per media mode and keeps position as a model of where the file should be.
// Seeks and reads are checked against that model and the array, with busy drives and failed reads
// mixed in.
TEST_F(DiscFile, RandomReadsAndSeeksGiveTheBytesOfAPlainArray)
{
    const std::vector<uint8_t> data = RandomBytes(90000, 5);
    m_disc.Write("DATA.BIN", data);
    m_disc.Write("OTHER.BIN", RandomBytes(4096, 6));
    for (const bool finalMedia : {true, false})
    {
        qlMediaMode media(finalMedia);
        std::mt19937 random(finalMedia ? 11 : 12);
        qlFile file("/data.bin", "rb");
        ASSERT_TRUE(file.IsOpen());
        ASSERT_EQ(file.Size(), static_cast<int>(data.size()));
        int position = 0;
        int failures = 0;
        int shortReads = 0;
        for (int step = 0; step < 250; ++step)
        {
            const int event = random() % 10;
            if (event == 0)
            {
                KeepDriveBusy();
            }
            else if (event == 1)
            {
                platform::FailNextRead(DVDResult_Fatal);
                // Counts the failures asked for so far, which is the number of short reads that
                // can be excused below.
                ++failures;
            }
            if (random() % 3 == 0)
            {
                // Three kinds of target: anywhere from -10000 to 109999, so also outside the 90000
                // bytes; up to 4000 bytes either way from here; and up to 299 bytes ahead.
                const int targets[] = {static_cast<int>(random() % 120000) - 10000,
                                       position + static_cast<int>(random() % 8000) - 4000,
                                       position + static_cast<int>(random() % 300)};
                const int target = targets[random() % 3];
                ASSERT_TRUE(file.Seek(target, qlSeekType_Start));
                position = std::clamp(target, 0, static_cast<int>(data.size()));
                ASSERT_EQ(file.Tell(), position);
                continue;
            }
            const int sizes[] = {1, 3, 100, 2048, 5000, 40000};
            const int size = sizes[random() % 6];
            const int count = 1 + random() % 3;
            std::vector<uint8_t> buffer(size * count, 0xEE);
            const int items = file.Read(buffer.data(), size, count);
            // Tell gives the bytes consumed, which can exceed the whole items returned. With 8000
            // bytes left, reading 3 items of 5000 returns 1 item but moves 8000 bytes.
            const int moved = file.Tell() - position;
            ASSERT_GE(moved, items * size) << "step " << step;
            ASSERT_LE(position + moved, static_cast<int>(data.size()));
            ASSERT_TRUE(std::equal(buffer.begin(), buffer.begin() + moved, data.begin() + position)) << "step " << step;
            if (items < count && !file.Eof())
            {
                // Short only at the end, or where a failed read could not be made up for.
                ++shortReads;
                ASSERT_LE(shortReads, failures) << "step " << step;
            }
            position += moved;
        }
        EXPECT_TRUE(file.Close());
    }
}

TEST_F(DiscFile, SequentialReadingFetchesEachSectorOnce)
{
    // 100000 is a multiple of 32, so rounding the last read up to 32 bytes adds nothing and the
    // bytes fetched can equal the file size exactly.
    const std::vector<uint8_t> data = RandomBytes(100000, 7);
    m_disc.Write("SEQUENCE.BIN", data);
    for (const bool finalMedia : {true, false})
    {
        qlMediaMode media(finalMedia);
        // Taken before the file is opened, because opening may already fetch data.
        const uint64_t before = platform::GetBytesRead();
        qlFile file("SEQUENCE.BIN", "rb");
        std::vector<uint8_t> read(data.size());
        for (size_t offset = 0; offset < data.size(); offset += 1000)
        {
            ASSERT_EQ(file.Read(read.data() + offset, 1000, 1), 1);
        }
        EXPECT_EQ(read, data);
        EXPECT_EQ(platform::GetBytesRead() - before, data.size()) << finalMedia;
    }
}

TEST_F(DiscFile, ReadAheadStartsSmallAndRoundsTheEnd)
{
    m_disc.Write("FIVE.BIN", RandomBytes(5000, 8));
    qlMediaMode media(true);
    const uint64_t before = platform::GetBytesRead();
    qlFile file("FIVE.BIN", "rb");
    // Opening alone has fetched 4096 bytes, two sectors of 2048.
    EXPECT_EQ(platform::GetBytesRead() - before, 4096u);
    std::vector<uint8_t> read(5000);
    EXPECT_EQ(file.Read(read.data(), 5000, 1), 1);
    // After 4096 bytes, 904 of the 5000 are left; rounded up to a multiple of 32 that makes 928.
    EXPECT_EQ(platform::GetBytesRead() - before, 4096u + 928u);
    EXPECT_EQ(file.Read(read.data(), 1, 1), 0);
    EXPECT_TRUE(file.Eof());
}

TEST_F(DiscFile, ShortSeeksAreServedFromTheRing)
{
    m_disc.Write("RING.BIN", RandomBytes(40000, 9));
    qlMediaMode media(true);
    // Pairs of how far to go back from 6000 and whether that needs the disc. Targets 3000 and 8000
    // are still or already buffered, while 1000 and 36000 are not. Negative values go forward.
    const std::pair<int, bool> cases[] = {{3000, false}, {5000, true}, {-2000, false}, {-30000, true}};
    for (const auto& [back, fromDisc] : cases)
    {
        // Opened anew for each case, so that every seek starts from the same ring contents.
        qlFile file("RING.BIN", "rb");
        std::vector<uint8_t> read(6000);
        ASSERT_EQ(file.Read(read.data(), 6000, 1), 1);
        // A seek outside the ring starts it again at once with a read of the new place.
        const uint64_t before = platform::GetBytesRead();
        EXPECT_TRUE(file.Seek(-back, qlSeekType_Current));
        EXPECT_EQ(file.Tell(), 6000 - back);
        EXPECT_EQ(platform::GetBytesRead() != before, fromDisc) << back;
        EXPECT_EQ(file.Read(read.data(), 100, 1), 1);
    }
}

TEST_F(DiscFile, SeeksAreClampedToTheFile)
{
    m_disc.Write("HUNDRED.BIN", RandomBytes(100, 10));
    for (const bool finalMedia : {true, false})
    {
        qlMediaMode media(finalMedia);
        qlFile file("HUNDRED.BIN", "rb");
        EXPECT_TRUE(file.Seek(-10, qlSeekType_End));
        EXPECT_EQ(file.Tell(), 90);
        EXPECT_TRUE(file.Seek(10, qlSeekType_End));
        EXPECT_EQ(file.Tell(), 100);
        // Eof holds as soon as the position is at the end; no read has to fail first.
        EXPECT_TRUE(file.Eof());
        // A seek type of 3 is refused, and the position stays at the end for the Getwc below.
        EXPECT_FALSE(file.Seek(0, static_cast<qlSeekType>(3)));
        EXPECT_EQ(file.Getwc(), -1);
    }
}

TEST_F(DiscFile, TextReadingDropsCarriageReturns)
{
    m_disc.Write("TEXT.TXT", std::string("a\r\nb\xFF"));
    for (const bool finalMedia : {true, false})
    {
        qlMediaMode media(finalMedia);
        qlFile file("TEXT.TXT", "r");
        char read[3] = {};
        // Three characters delivered use up four bytes of the file, because the carriage return is
        // skipped. Tell and Size count bytes in the file, so they give 4 and 5.
        EXPECT_EQ(file.Read(read, 1, 3), 3);
        EXPECT_EQ(std::string(read, 3), "a\nb");
        EXPECT_EQ(file.Size(), 5);
        EXPECT_EQ(file.Tell(), 4);
        // The byte 0xFF and the end of the file give the same value, so -1 from Getc does not
        // prove that the end was reached.
        EXPECT_EQ(file.Getc(), -1);  // 0xFF, sign-extended
        EXPECT_EQ(file.Getc(), -1);  // the end
    }
}

TEST_F(DiscFile, LinesEndAtLineFeeds)
{
    m_disc.Write("LINES.TXT", std::string("first\r\nsecond\nlast"));
    // Even in binary mode Gets drops the carriage return along with the line feed. The last line
    // needs no line feed to be returned.
    qlFile file("LINES.TXT", "rb");
    EXPECT_EQ(file.Gets(), "first");
    EXPECT_EQ(file.Gets(), "second");
    EXPECT_EQ(file.Gets(), "last");
    EXPECT_TRUE(file.Eof());
}

TEST_F(DiscFile, NamesFollowTheDiscsRules)
{
    // An empty result means the name is refused: here for a hyphen, a second dot or a dot in a
    // directory name. Accepted names get upper case and forward slashes.
    const std::pair<const char*, const char*> finalCases[] = {
        {"/models/Tree.bin", "/MODELS/TREE.BIN"},
        {"a\\b\\c_1.x", "A/B/C_1.X"},
        {"my-file.dat", ""},
        {"a.b.c", ""},
        {"dir.x/file", ""},
        {"verylongname.bin", "VERYLONGNAME.BIN"},
        {"name.long", "NAME.LONG"},
    };
    {
        qlMediaMode media(true);
        for (const auto& [path, massaged] : finalCases)
        {
            EXPECT_STREQ(qlFileRepDisk::MassageFilename(path).c_str(), massaged) << path;
        }
    }
    {
        // With the second flag set, names are held to 8 characters and extensions to 3, so two
        // names accepted above are now refused.
        qlMediaMode media(true, true);
        EXPECT_STREQ(qlFileRepDisk::MassageFilename("verylongname.bin").c_str(), "");
        EXPECT_STREQ(qlFileRepDisk::MassageFilename("name.long").c_str(), "");
        EXPECT_STREQ(qlFileRepDisk::MassageFilename("/eightchr/abcdefgh.abc").c_str(), "/EIGHTCHR/ABCDEFGH.ABC");
    }
    qlMediaMode media(false);
    EXPECT_STREQ(qlFileRepDisk::MassageFilename("my-file.dat").c_str(), "MY-FILE.DAT");
}

TEST_F(DiscFile, NamesAreLookedUpUnderTheRootAndTheCurrentDirectory)
{
    m_disc.Write("MODELS/TREE.BIN", RandomBytes(10, 11));
    qlMediaMode media(true);
    qlFileRepDisk file;
    EXPECT_TRUE(file.Open("models/Tree.bin", "rb"));
    EXPECT_EQ(file.Size(), 10);
    EXPECT_FALSE(file.Open("my-file.dat", "rb"));
    EXPECT_FALSE(file.Open("models/Tree.bin", "rbs"));  // no reading by entry number on the final disc
}

TEST_F(DiscFile, ModesThatCannotWorkFail)
{
    m_disc.Write("MODE.BIN", RandomBytes(64, 12));
    qlMediaMode media(false);
    qlFileRepDisk file;
    // Refused in turn: no mode at all, an unknown first letter and an unknown second letter.
    EXPECT_FALSE(file.Open("MODE.BIN", ""));
    EXPECT_FALSE(file.Open("MODE.BIN", "x"));
    EXPECT_FALSE(file.Open("MODE.BIN", "rq"));
    EXPECT_FALSE(file.Open("MODE.BIN", "wbs"));  // a file opened by entry number cannot be written
    EXPECT_TRUE(file.Open("MODE.BIN", "rbs"));
    unsigned char bytes[64];
    EXPECT_EQ(file.Read(bytes, 64, 1), 1);
    EXPECT_EQ(file.LastError(), 0);
    EXPECT_TRUE(file.Close());
    // A second Close reports false, as nothing is open any more.
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Open("MISSING.BIN", "rb"));
    EXPECT_EQ(file.LastError(), 0);  // a missing file is not told apart
}

TEST_F(DiscFile, AFarSeekBuffersNothingUntilItsReadArrives)
{
    const std::vector<uint8_t> data = RandomBytes(60000, 13);
    m_disc.Write("FAR.BIN", data);
    m_disc.Write("OTHER.BIN", RandomBytes(4096, 6));
    qlMediaMode media(true);
    qlFile file("FAR.BIN", "rb");
    unsigned char byte = 0;
    ASSERT_TRUE(file.Seek(50000, qlSeekType_Start));
    // The target lies just past the new start of the ring, whose bytes have not been read yet.
    // Skipping within it must not make old contents count as valid.
    ASSERT_TRUE(file.Seek(50010, qlSeekType_Start));  // forward again before anything has been read
    ASSERT_EQ(file.Read(&byte, 1, 1), 1);
    EXPECT_EQ(byte, data[50010]);
    ASSERT_TRUE(file.Seek(20000, qlSeekType_Start));
    KeepDriveBusy();  // the read must wait for the drive, not deliver what the ring held before
    std::vector<uint8_t> read(6000);
    ASSERT_EQ(file.Read(read.data(), 6000, 1), 1);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), data.begin() + 20000));
}

TEST_F(DiscFile, AFailedReadIsTriedAgainByTheNext)
{
    const std::vector<uint8_t> data = RandomBytes(20000, 14);
    m_disc.Write("FAIL.BIN", data);
    for (const bool finalMedia : {true, false})
    {
        qlMediaMode media(finalMedia);
        qlFile file("FAIL.BIN", "rb");
        std::vector<uint8_t> read(10000);
        // Must come before the seek, since in the read-ahead mode the seek itself starts the read
        // that is to fail.
        platform::FailNextRead(DVDResult_Fatal);
        ASSERT_TRUE(file.Seek(9000, qlSeekType_Start));  // the read-ahead starts its read here
        const int items = file.Read(read.data(), 1000, 10);
        // Measured in bytes, because items leaves out a partly read item. The range ends at 19000
        // of 20000, so a short result cannot come from the end of the file.
        const int moved = file.Tell() - 9000;
        if (!finalMedia)
        {
            EXPECT_EQ(items, 0);  // the refill failed: no bytes, and none made up
        }
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + moved, data.begin() + 9000)) << finalMedia;
        if (moved < 10000)
        {
            // Asks for the remainder as one item, so a result of 1 means that every missing byte
            // arrived.
            ASSERT_EQ(file.Read(read.data() + moved, 10000 - moved, 1), 1);
        }
        EXPECT_TRUE(std::equal(read.begin(), read.end(), data.begin() + 9000)) << finalMedia;
    }
}

TEST_F(DiscFile, HostFilesTakeWhatIsWrittenAndCountEveryByte)
{
    const std::string folder = m_disc.GetFolder() + "/host";
    HostFolder host(folder);
    {
        qlFile file("out.bin", "wb");
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("abcdef", 1, 6), 6);
        EXPECT_FALSE(file.Seek(-1, qlSeekType_Start));  // the host refuses a position before the start
        EXPECT_EQ(file.Tell(), 6);
        EXPECT_TRUE(file.Seek(1, qlSeekType_Start));
        EXPECT_EQ(file.Putc('X'), 'X');
        EXPECT_EQ(file.Tell(), 2);
        // Six bytes from Write and one from Putc make 7, although the host file holds only 6.
        EXPECT_EQ(file.Size(), 7);  // every byte written counts, also one that overwrites
        char byte = '\0';
        EXPECT_EQ(file.Read(&byte, 1, 1), 0);  // nothing to read from a file open for writing
        EXPECT_EQ(file.Getc(), -1);
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(host.Read("OUT.BIN"), "aXcdef");
}
