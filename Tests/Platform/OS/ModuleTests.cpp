/*
 * Reads module files from the test folder, copies them into console heap blocks, links them with
 * OSLink and calls their start and end routines. Those routines call back into ModuleTestRecord,
 * and g_recorded shows which one ran. The failure test builds damaged images from the same file
 * and links each in a child process, because the outcome it checks is the exit status of a whole
 * run.
 */
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "ConsoleLibrary.h"
#include "OS.h"

// The test modules call this, which the test program exports.
extern "C" __attribute__((visibility("default"))) void ModuleTestRecord(int value);

namespace
{

int g_recorded = 0;

std::vector<unsigned char> ReadModule(const char* name)
{
    // A file that cannot be opened gives an empty vector, which the size checks on TestModule.rel
    // turn into a failure.
    std::ifstream stream(std::string(NUX_TEST_MODULE_FOLDER) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

uint32_t Word(const unsigned char* image, uint32_t offset)
{
    // The most significant byte comes first, whatever the host's order: bytes 00 00 01 2C give
    // 0x12C, which is 300.
    return static_cast<uint32_t>(image[offset]) << 24 | static_cast<uint32_t>(image[offset + 1]) << 16 |
           static_cast<uint32_t>(image[offset + 2]) << 8 | image[offset + 3];
}

// The image in an OS heap block of the file's length rounded up to 32, as the loader reads it.
unsigned char* LoadIntoHeap(const std::vector<unsigned char>& file)
{
    // 20 bytes become (20 + 31) & ~31 = 32, which is why the shortest case below reports 32 bytes,
    // not 20.
    const uint32_t length = (static_cast<uint32_t>(file.size()) + 31) & ~31u;
    auto* image = static_cast<unsigned char*>(console::malloc(length));
    // Clears the padding too, which the copy of the file does not reach.
    std::fill(image, image + length, 0);
    std::copy(file.begin(), file.end(), image);
    return image;
}

}  // namespace

void ModuleTestRecord(int value)
{
    g_recorded = value;
}

TEST(Module, LinksAndItsStartRoutineCallsTheProgram)
{
    const std::vector<unsigned char> file = ReadModule("TestModule.rel");
    ASSERT_GT(file.size(), OSModuleHeader_Size);
    unsigned char* image = LoadIntoHeap(file);
    // The file itself carries no start routine; the word becomes usable only through OSLink.
    EXPECT_EQ(Word(image, OSModuleHeader_Prolog), 0u);

    ASSERT_TRUE(OSLink(image, nullptr));
    // The header has room for just 32 bits, so the word is looked up to get a host function
    // pointer.
    const OSModuleRoutine prolog = OSGetModuleRoutine(Word(image, OSModuleHeader_Prolog));
    ASSERT_NE(prolog, nullptr);
    prolog();
    EXPECT_EQ(g_recorded, 1);
    const OSModuleRoutine epilog = OSGetModuleRoutine(Word(image, OSModuleHeader_Epilog));
    ASSERT_NE(epilog, nullptr);
    epilog();
    EXPECT_EQ(g_recorded, 2);

    EXPECT_EQ(OSGetModuleRoutine(0), nullptr);
    // The lookup is exact: a value one past a known routine finds nothing.
    EXPECT_EQ(OSGetModuleRoutine(Word(image, OSModuleHeader_Prolog) + 1), nullptr);
    console::free(image);
}

TEST(Module, AFailedLinkSaysWhyAndTheRunEndsWithStatus1)
{
    const std::vector<unsigned char> file = ReadModule("TestModule.rel");
    const std::vector<unsigned char> missing = ReadModule("MissingSymbolModule.rel");
    ASSERT_GT(file.size(), 1000u);
    struct Case
    {
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    std::vector<unsigned char> wrongVersion = file;
    // The low byte of the big-endian version word is its last, hence the offset of 3.
    wrongVersion[OSModuleHeader_Version + 3] = 7;
    std::vector<unsigned char> notCode = file;
    // Spoils the first byte after the header, where the shared object begins.
    notCode[OSModuleHeader_Size] = 'X';
    const Case cases[] = {
        {{file.begin(), file.begin() + 20}, "cut short: 32 bytes do not hold its header"},
        {{file.begin(), file.begin() + 1000}, "cut short: its code ends at byte"},
        {wrongVersion, "version 7"},
        {notCode, "not a shared object"},
        {missing, "needs NoSuchEngineFunction\\(int\\), which this program lacks"},
    };
    for (const Case& failure : cases)
    {
        // Status 3 marks a link that wrongly succeeded, so it cannot be mistaken for the expected
        // 1.
        EXPECT_EXIT(
            {
                unsigned char* image = LoadIntoHeap(failure.bytes);
                const bool linked = OSLink(image, nullptr);
                std::exit(linked ? 3 : 0);  // main's return; the failed link sets the status
            },
            testing::ExitedWithCode(1), failure.reason);
    }
}
