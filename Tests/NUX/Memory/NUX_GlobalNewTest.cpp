/*
 * Checks the global operator new and delete for zero filling, alignment, charging to the console
 * heap and behaviour when memory runs out, along with the aligned block that can shrink in place.
 * The fixture holds a console scope for the whole of each test, so allocations come out of the
 * console heap unless a host scope is opened inside it. OSCheckHeap() before and after shows which
 * side paid. Running out of memory normally ends in a hold, so a test either tells the hold to
 * pass or runs it in a child process.
 */
#include "NUX_CapturedOutput.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAlignedBlock.h"
#include "NUX_OutOfMemoryHold.h"
#include "NUX_PlatformSupport_GameCube.h"

#include "OS.h"
#include "PlatformControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>

namespace
{
constexpr OSHeapHandle c_consoleHeap = 0;

bool IsZero(const unsigned char* bytes, size_t size)
{
    return std::all_of(bytes, bytes + size, [](unsigned char byte) { return byte == 0; });
}

// Kept at namespace scope because the handler that counts here is a lambda without captures.
int s_newHandlerCalls = 0;

class GlobalNew : public testing::Test
{
protected:
    void SetUp() override { nuxStartupPlatformEnvironment(); }

    // As a member it is constructed before SetUp() runs, so the platform start already counts as
    // console code.
    platform::ConsoleCodeScope m_console;
};
}  // namespace

TEST_F(GlobalNew, MemoryIsZeroFilledAndChargedToTheConsole)
{
    const int32_t freeBefore = OSCheckHeap(c_consoleHeap);
    // A request for 0 bytes must still give a block of its own, with at least one byte that can be
    // read.
    auto* first = static_cast<unsigned char*>(operator new(0));
    auto* second = static_cast<unsigned char*>(operator new(0));
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, 0);

    auto* array = new unsigned char[1000];
    EXPECT_TRUE(IsZero(array, 1000));
    // Strictly less than 1000 bytes down, because the two empty blocks and the bookkeeping are
    // charged as well.
    EXPECT_LT(OSCheckHeap(c_consoleHeap), freeBefore - 1000);

    auto* aligned = new (std::align_val_t{64}) unsigned char[100];
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    EXPECT_TRUE(IsZero(aligned, 100));

    operator delete(first);
    operator delete(second);
    delete[] array;
    operator delete[](aligned, std::align_val_t{64});
    // The exact starting figure must return, so neither headers nor alignment padding may stay
    // behind.
    EXPECT_EQ(OSCheckHeap(c_consoleHeap), freeBefore);
}

TEST_F(GlobalNew, HostCodeIsNotCharged)
{
    const int32_t freeBefore = OSCheckHeap(c_consoleHeap);
    std::unique_ptr<unsigned char[]> hostBlock;
    {
        platform::HostCodeScope host;
        hostBlock.reset(new unsigned char[100000]);
    }
    EXPECT_EQ(OSCheckHeap(c_consoleHeap), freeBefore);
    hostBlock.reset();  // freed from console code, back to the host where it came from
    EXPECT_EQ(OSCheckHeap(c_consoleHeap), freeBefore);

    // A host block is zero-filled too, also where it takes the place of one just written over and freed.
    for (const size_t size : {size_t{40}, size_t{1024}, size_t{64 * 1024}, size_t{200000}})
    {
        platform::HostCodeScope host;
        auto* dirty = new unsigned char[size];
        std::fill(dirty, dirty + size, 0xA5);
        delete[] dirty;
        auto* reused = new unsigned char[size];
        EXPECT_TRUE(IsZero(reused, size)) << size;
        delete[] reused;
    }
}

TEST_F(GlobalNew, RunningOutReportsAndYieldsNullOnceReleased)
{
    // Twice the console's whole memory, so the request fails however empty the heap is.
    const size_t tooMuch = size_t{OSDefaultMemorySize} * 2;

    g_nuxMemoryManager_ignoreOutOfMemoryErrors = true;
    nuxCapturedOutput silent;
    EXPECT_EQ(new (std::nothrow) unsigned char[tooMuch], nullptr);
    // The volatile read keeps the compiler from treating the size as a known constant and judging
    // the request at compile time.
    const volatile size_t noRoomForTheHeader = SIZE_MAX - 4;  // a request whose block size would wrap round
    EXPECT_EQ(operator new(noRoomForTheHeader, std::nothrow), nullptr);
    // Where size_t has 32 bits, UINT32_MAX + 100 would itself wrap to 99 and be an ordinary
    // request, so the case is compiled for wider types only.
    if constexpr (sizeof(size_t) > sizeof(uint32_t))
    {
        const volatile size_t beyondThe32BitHeap = size_t{UINT32_MAX} + 100;  // must not be taken as 99 bytes
        EXPECT_EQ(operator new(beyondThe32BitHeap, std::nothrow), nullptr);
    }
    EXPECT_EQ(silent.Take(), "");
    g_nuxMemoryManager_ignoreOutOfMemoryErrors = false;

    // What a debugger does to leave the hold; the low-level allocator and operator new each report once.
    g_nuxSpinContinue = nuxSpin_PassAlways;
    s_newHandlerCalls = 0;
    const nuxNewHandler previous = nuxSetNewHandler([] { ++s_newHandlerCalls; });
    nuxCapturedOutput reported;
    EXPECT_EQ(new (std::nothrow) unsigned char[tooMuch], nullptr);
    const std::string output = reported.Take();
    nuxSetNewHandler(previous);
    // The hold must be back in force, since the test after this one depends on it.
    g_nuxSpinContinue = nuxSpin_Hold;

    const std::string report = "FATAL ERROR\nMEMORY ALLOCATION FAILURE.\n";
    const size_t first = output.find(report);
    ASSERT_NE(first, std::string::npos) << output;
    // Searching from one past the first match finds the second report, one from each of the two
    // layers. The handler count of 2 below agrees with that.
    EXPECT_NE(output.find(report, first + 1), std::string::npos);
    EXPECT_EQ(s_newHandlerCalls, 2);
}

TEST_F(GlobalNew, TheHoldYieldsSoTheRunCanEnd)
{
    EXPECT_EXIT(
        {
            platform::Options options = platform::GetOptions();
            options.frames = 3;
            platform::SetOptions(options);
            static_cast<void>(new (std::nothrow) unsigned char[size_t{OSDefaultMemorySize} * 2]);
            std::exit(4);  // never reached: the hold lasts until the run ends
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GlobalNew, AlignedBlocksAndTheirShrink)
{
    // Beside ordinary sizes these cover an empty block, which must still be non-null, an alignment
    // as large as the block, and one as small as 4.
    const std::pair<int, int> cases[] = {{100, 32}, {1, 8}, {4096, 4096}, {0, 32}, {37, 4}};
    for (const auto& [size, alignment] : cases)
    {
        nuxMemoryAlignedBlock block;
        auto* memory = static_cast<unsigned char*>(block.Allocate(size, alignment));
        ASSERT_NE(memory, nullptr);
        EXPECT_EQ(block.GetAlignedMemory(), memory);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % static_cast<uintptr_t>(alignment), 0u) << alignment;
        EXPECT_TRUE(IsZero(memory, static_cast<size_t>(size)));
    }

    nuxMemoryAlignedBlock image;
    auto* memory = static_cast<unsigned char*>(image.Allocate(256 * 1024, 32));
    std::fill(memory, memory + 1024, 0x5A);
    const int32_t freeBefore = OSCheckHeap(c_consoleHeap);
    // Only the first 1024 bytes are kept, so only they were filled. The block must stay at its
    // address, and of the 255 KB given up at least 200 KB must show as free.
    image.ShrinkMem(1024);
    EXPECT_EQ(image.GetAlignedMemory(), memory);
    EXPECT_GT(OSCheckHeap(c_consoleHeap), freeBefore + 200 * 1024);
    EXPECT_TRUE(std::all_of(memory, memory + 1024, [](unsigned char byte) { return byte == 0x5A; }));

    image.Deallocate();
    EXPECT_EQ(image.GetAlignedMemory(), nullptr);
}
