/*
 * Checks the drive's timing, states and results through asynchronous reads. DriveTest opens a
 * 5000-byte file, and its Read queues a request whose outcome reaches ReadDone, which stores it in
 * two globals. Time passes only when a test yields, waits in a call or advances retraces, so a
 * test can look at the drive between request and completion. Conditions such as an open cover or a
 * bad disc are set through the platform calls. Tests that end the program or leave it in a lasting
 * state run in a child process.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DVD.h"
#include "OS.h"
#include "PlatformControl.h"
#include "TestDisc.h"
#include "VI.h"

namespace
{

// Globals, because the read callback is a plain function and has nowhere else to leave its result.
int32_t g_result = 0;
int g_completions = 0;

void ReadDone(int32_t result, DVDFileInfo*)
{
    g_result = result;
    ++g_completions;
}

// 32-byte aligned storage for reads.
struct alignas(32) Buffer
{
    unsigned char bytes[8192];
};

class DriveTest : public DiscTest
{
protected:
    // Clears the globals too, as they outlive each fixture and would carry one test's completion
    // into the next.
    void SetUp() override
    {
        m_disc.Write("data.bin", CountingBytes(5000));
        ASSERT_TRUE(DVDOpen("/data.bin", &m_file));
        g_completions = 0;
        g_result = 0;
    }

    // Returns only whether the drive accepted the request; the byte count or error comes later
    // through ReadDone. The block m_file can carry one request at a time.
    bool Read(int32_t length, int32_t offset)
    {
        return DVDReadAsyncPrio(&m_file, m_buffer.bytes, length, offset, ReadDone, DVDPriority_Normal);
    }

    // Returns at once if g_completions is not zero, so a test that reads twice must clear it
    // before the second request. It loops forever if nothing is pending or the drive is held up.
    void WaitForCompletion()
    {
        while (g_completions == 0)
        {
            OSYieldThread();
        }
    }

    DVDFileInfo m_file;
    Buffer m_buffer{};
};

}  // namespace

TEST_F(DriveTest, AReadDeliversItsBytesAfterTheirTimeAtThreeMegabytesASecond)
{
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
    const uint64_t start = platform::GetTicks();
    ASSERT_TRUE(Read(4096, 512));
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Busy);
    EXPECT_EQ(g_completions, 0);  // nothing happens until the console waits
    WaitForCompletion();
    // 4096 bytes at 3 MB a second take 1/768 of a second. Multiplying before dividing keeps the
    // whole-number division from losing more than a fraction of a tick.
    EXPECT_EQ(platform::GetTicks() - start, 4096ull * OSTimerClock / (3 * 1024 * 1024));
    EXPECT_EQ(g_result, 4096);
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
    const std::vector<uint8_t> expected = CountingBytes(5000);
    EXPECT_EQ(std::memcmp(m_buffer.bytes, expected.data() + 512, 4096), 0);
}

TEST_F(DriveTest, AReadMayPassTheEndByUpTo31Bytes)
{
    // The fill value tells bytes the read left alone from those it set to zero.
    std::memset(m_buffer.bytes, 0xEE, sizeof m_buffer.bytes);
    EXPECT_FALSE(Read(64, 4968));  // to 5032: 32 bytes past the end
    ASSERT_TRUE(Read(64, 4964));   // to 5028: 28 past
    WaitForCompletion();
    EXPECT_EQ(g_result, 64);
    // Offset 4964 leaves 36 bytes of the file, so index 35 holds its last byte, 4999. The other 28
    // bytes of the request are zeroed, and index 64 lies outside it.
    EXPECT_EQ(m_buffer.bytes[35], CountingBytes(5000)[4999]);
    EXPECT_EQ(m_buffer.bytes[36], 0);  // past the end
    EXPECT_EQ(m_buffer.bytes[63], 0);
    EXPECT_EQ(m_buffer.bytes[64], 0xEE);
    // Negative values that still meet the alignment rules are refused with false; they do not stop
    // the program.
    EXPECT_FALSE(Read(32, -4));
    EXPECT_FALSE(Read(-32, 0));
}

TEST_F(DriveTest, MisalignedReadsStopTheConsole)
{
    // Each row breaks one rule and keeps the other two, so the message must come from that rule.
    const struct
    {
        int32_t bufferOffset;
        int32_t length;
        int32_t offset;
        const char* message;
    } cases[] = {
        {16, 32, 0, "is not 32-byte aligned"},
        {0, 48, 0, "length 48 is not a multiple of 32"},
        {0, 32, 2, "offset 2 is not a multiple of 4"},
    };
    for (const auto& misaligned : cases)
    {
        // Runs in a child process, which must exit with code 1 and print the message to its error
        // output.
        EXPECT_EXIT(DVDReadAsyncPrio(&m_file, m_buffer.bytes + misaligned.bufferOffset, misaligned.length,
                                     misaligned.offset, ReadDone, DVDPriority_Normal),
                    testing::ExitedWithCode(1), misaligned.message);
    }
}

TEST_F(DriveTest, AnOpenCoverHoldsTheReadUntilItClosesAndTheDriveSpinsUp)
{
    ASSERT_TRUE(Read(2048, 0));
    platform::OpenCover();
    // Thirty retraces are far longer than the read needs, about 0.65 ms for 2048 bytes, so only
    // the cover can be holding it.
    platform::AdvanceRetraces(30);
    EXPECT_EQ(g_completions, 0);
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_CoverOpen);

    platform::CloseCover();
    EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Busy);
    const uint64_t closed = platform::GetTicks();
    WaitForCompletion();
    EXPECT_EQ(g_result, 2048);
    // A quarter of a second to spin up, then the full time of the transfer: nothing is credited
    // for the time before the cover closed.
    EXPECT_EQ(platform::GetTicks() - closed, OSTimerClock / 4 + 2048ull * OSTimerClock / (3 * 1024 * 1024));
}

TEST_F(DriveTest, DiscConditionsShowWhileACommandIsPendingAndIdleOtherwise)
{
    const std::pair<platform::DiscCondition, int32_t> cases[] = {
        {platform::DiscCondition::Missing, DVDStatus_NoDisc},
        {platform::DiscCondition::Wrong, DVDStatus_WrongDisc},
        {platform::DiscCondition::Unreadable, DVDStatus_Retry},
    };
    for (const auto& [condition, status] : cases)
    {
        platform::SetDiscCondition(condition);
        // No command is pending yet, so the condition just set does not show.
        EXPECT_EQ(DVDGetDriveStatus(), DVDStatus_Idle);
        g_completions = 0;
        ASSERT_TRUE(Read(32, 0));
        platform::AdvanceRetraces(3);
        EXPECT_EQ(DVDGetDriveStatus(), status);
        EXPECT_EQ(g_completions, 0);
        // Lets the pending read finish, which also leaves the drive idle for the next case.
        platform::SetDiscCondition(platform::DiscCondition::Good);
        WaitForCompletion();
        EXPECT_EQ(g_result, 32);
    }
}

TEST_F(DriveTest, AFatalErrorStaysForTheRestOfTheRun)
{
    // The fatal state can't be undone, as setting Good afterwards shows, so it is entered in a
    // child process to spare the other tests. The child exits with 0 only if the state held and
    // the read never completed.
    EXPECT_EXIT(
        {
            platform::SetDiscCondition(platform::DiscCondition::Fatal);
            platform::SetDiscCondition(platform::DiscCondition::Good);
            Read(32, 0);
            platform::AdvanceRetraces(60);
            std::exit(DVDGetDriveStatus() == DVDStatus_Fatal && g_completions == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DriveTest, AFailedReadReportsItsResult)
{
    // Applies to one read. That read is still accepted, its error arrives through the callback,
    // and the next one succeeds.
    platform::FailNextRead(DVDResult_Fatal);
    ASSERT_TRUE(Read(32, 0));
    WaitForCompletion();
    EXPECT_EQ(g_result, DVDResult_Fatal);
    g_completions = 0;
    ASSERT_TRUE(Read(32, 0));
    WaitForCompletion();
    EXPECT_EQ(g_result, 32);
}

TEST_F(DriveTest, AFileChangedOnTheHostReadsAfreshOnlyOnceTheDiscChanges)
{
    // A disc does not change under a running game: the drive keeps what it read of a file, so one cut short on
    // the host still reads as it was. Once the cover has been opened and closed it reads as it is now: cut short,
    // it fails rather than stopping the program, and written again, it reads with its new bytes.
    const std::vector<uint8_t> original = CountingBytes(5000);
    // Uses EXPECT_TRUE because the ASSERT macros return without a value, which a lambda returning
    // a result can't do.
    const auto readAt512 = [&] {
        g_completions = 0;
        EXPECT_TRUE(Read(4096, 512));
        WaitForCompletion();
        return g_result;
    };
    ASSERT_EQ(readAt512(), 4096);
    const std::string path = m_disc.GetFolder() + "/data.bin";
    // Leaves 5 bytes on the host while m_file still describes 5000.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write("short", 5);
    ASSERT_EQ(readAt512(), 4096);
    EXPECT_EQ(std::memcmp(m_buffer.bytes, original.data() + 512, 4096), 0);

    platform::OpenCover();
    platform::CloseCover();
    // The drive has let go of the old bytes, and offset 512 lies past the 5 that are left.
    EXPECT_LT(readAt512(), 0);

    std::vector<uint8_t> changed = original;
    // Reversing keeps the length at 5000, so only the contents differ from the first version.
    std::reverse(changed.begin(), changed.end());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
    // Still fails although the file is whole again: the new bytes are not seen until the cover has
    // been opened and closed once more.
    EXPECT_LT(readAt512(), 0);
    platform::OpenCover();
    platform::CloseCover();
    ASSERT_EQ(readAt512(), 4096);
    EXPECT_EQ(std::memcmp(m_buffer.bytes, changed.data() + 512, 4096), 0);
}

TEST_F(DriveTest, ALargeFileAndFilesTakingTurnsReadTheirOwnBytes)
{
    // A file too large to be copied whole is read as it is asked for; cut short on the host, it fails to
    // read rather than stopping the program. Files read in turns each give their own bytes.
    constexpr size_t c_largeBytes = 17 * 1024 * 1024;
    const std::vector<uint8_t> large = CountingBytes(c_largeBytes);
    m_disc.Write("large.bin", large);
    for (int index = 0; index < 5; ++index)
    {
        // Each small file is filled with its own number, 1 to 5, so a byte from the wrong file
        // would show.
        std::vector<uint8_t> bytes(64, static_cast<uint8_t>(index + 1));
        m_disc.Write("small" + std::to_string(index) + ".bin", bytes);
    }
    const auto readFrom = [&](DVDFileInfo* file, int32_t length, int32_t offset) {
        g_completions = 0;
        EXPECT_TRUE(DVDReadAsyncPrio(file, m_buffer.bytes, length, offset, ReadDone, DVDPriority_Normal));
        WaitForCompletion();
        return g_result;
    };
    DVDFileInfo largeFile;
    ASSERT_TRUE(DVDOpen("/large.bin", &largeFile));
    constexpr int32_t c_nearTheEnd = static_cast<int32_t>(c_largeBytes - 8192);
    // The second turn comes back to small files read before, with a read of the large one after
    // each.
    for (int turn = 0; turn < 2; ++turn)
    {
        for (int index = 0; index < 5; ++index)
        {
            DVDFileInfo small;
            ASSERT_TRUE(DVDOpen(("/small" + std::to_string(index) + ".bin").c_str(), &small));
            ASSERT_EQ(readFrom(&small, 64, 0), 64);
            EXPECT_EQ(m_buffer.bytes[63], index + 1);
            DVDClose(&small);
            ASSERT_EQ(readFrom(&largeFile, 4096, c_nearTheEnd), 4096);
            EXPECT_EQ(std::memcmp(m_buffer.bytes, large.data() + c_nearTheEnd, 4096), 0);
        }
    }
    // Cut to half, the file ends well before the offset of the next read.
    std::filesystem::resize_file(m_disc.GetFolder() + "/large.bin", c_largeBytes / 2);
    EXPECT_LT(readFrom(&largeFile, 4096, c_nearTheEnd), 0);
    DVDClose(&largeFile);
}

TEST_F(DriveTest, CommandsRunByPriorityAndCloseCancelsAPendingRead)
{
    DVDFileInfo other;
    ASSERT_TRUE(DVDOpen("/data.bin", &other));
    // Static so that the callbacks, lambdas without captures, can reach it; cleared because it
    // keeps its contents between runs.
    static std::vector<int> order;
    order.clear();
    alignas(32) static unsigned char first[32];
    alignas(32) static unsigned char second[32];
    alignas(32) static unsigned char third[32];
    DVDFileInfo third_file;
    ASSERT_TRUE(DVDOpen("/data.bin", &third_file));
    // Each read has a block and a buffer of its own, since a block with a pending read refuses
    // another, as the fourth request shows.
    ASSERT_TRUE(DVDReadAsyncPrio(
        &m_file, first, 32, 0, [](int32_t, DVDFileInfo*) { order.push_back(1); }, DVDPriority_Low));
    ASSERT_TRUE(DVDReadAsyncPrio(
        &other, second, 32, 0, [](int32_t, DVDFileInfo*) { order.push_back(2); }, DVDPriority_Low));
    ASSERT_TRUE(DVDReadAsyncPrio(
        &third_file, third, 32, 0, [](int32_t, DVDFileInfo*) { order.push_back(3); }, DVDPriority_Urgent));
    EXPECT_FALSE(DVDReadAsyncPrio(&other, second, 32, 0, ReadDone, DVDPriority_Low));  // its block is busy
    // Closing runs the callback of the cancelled read too, before the drive gets to finish the
    // first one.
    EXPECT_TRUE(DVDClose(&other));
    while (DVDGetDriveStatus() != DVDStatus_Idle)
    {
        OSYieldThread();
    }
    // The first was under way when the urgent one came; the closed file's read ended cancelled at once.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(DriveTest, SeekWaitsForTheDrive)
{
    const uint64_t start = platform::GetTicks();
    // Returns its result directly and comes back only after the drive has moved, so the clock has
    // advanced. An offset past the 5000 bytes gives a negative result.
    EXPECT_EQ(DVDSeekPrio(&m_file, 4096, DVDPriority_Normal), 0);
    EXPECT_GT(platform::GetTicks(), start);
    EXPECT_LT(DVDSeekPrio(&m_file, 6000, DVDPriority_Normal), 0);
}
