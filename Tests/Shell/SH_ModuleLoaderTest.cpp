/*
 * Tests module loading from the outside: a test puts a sound, damaged or oversized Module1.rel on
 * a TestDisc, or leaves it out, runs the host on that disc with RunHost, and judges the run by its
 * exit status and printed text. ReadModule supplies the raw bytes of a built module, which a test
 * can cut or patch before writing them.
 */
#include "SH_HostRun.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A file that cannot be read gives an empty vector and no error, so tests that cut or patch the
// bytes check the size first.
std::vector<uint8_t> ReadModule(const char* name)
{
    std::ifstream file(std::string(NUX_TEST_MODULE_FOLDER) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(ModuleLoader, LoadsLinksAndStartsTheGameModuleAndEndsItAtExit)
{
    TestDisc disc;
    disc.Write("Module1.rel", ReadModule("GreetingModule.rel"));
    const HostRun run = RunHost(disc.GetFolder());
    EXPECT_EQ(run.m_status, 0) << run.m_output;
    // The three messages must follow each other directly, with no other output between them.
    EXPECT_NE(run.m_output.find("Load module Module1.rel\nLink module Module1.rel\nStart Module Module1.rel\n"),
              std::string::npos)
        << run.m_output;
    const size_t greeting = run.m_output.find("The module greets: cast found, at byte 3 of ");
    EXPECT_NE(greeting, std::string::npos) << run.m_output;
    // The end routine runs once, last, as the program exits.
    const size_t goodbye = run.m_output.find("The module says goodbye\n");
    // Asserted before the comparison below, which npos, the largest size_t, would pass.
    ASSERT_NE(goodbye, std::string::npos) << run.m_output;
    EXPECT_GT(goodbye, greeting) << run.m_output;
    EXPECT_EQ(goodbye + std::strlen("The module says goodbye\n"), run.m_output.size()) << run.m_output;
}

TEST(ModuleLoader, AModuleThatCannotBeLinkedSaysWhyAndFails)
{
    const std::vector<uint8_t> good = ReadModule("GreetingModule.rel");
    // Keeps the cuts below inside the file: one at two thirds of its length, one at 40 bytes.
    ASSERT_GT(good.size(), 1000u);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"a call the host lacks", ReadModule("UnknownCallModule.rel")},
        {"cut in its code", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3))},
        {"cut in its header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"empty", {}},
    };
    for (const auto& [what, module] : cases)
    {
        // A fresh disc for each case, so that no earlier module is left on it.
        TestDisc disc;
        disc.Write("Module1.rel", module);
        const HostRun run = RunHost(disc.GetFolder());
        EXPECT_EQ(run.m_status, 1) << what << "\n" << run.m_output;
        EXPECT_NE(run.m_output.find("FATAL ERROR\nModule Module1.rel cannot be linked\n"), std::string::npos)
            << what << "\n"
            << run.m_output;
        EXPECT_EQ(run.m_output.find("Start Module"), std::string::npos) << what;
    }
}

TEST(ModuleLoader, AModuleLargerThanMemoryIsReportedAndFails)
{
    constexpr uint32_t c_bssSizeOffset = 0x20;
    std::vector<uint8_t> hugeData = ReadModule("GreetingModule.rel");
    ASSERT_GT(hugeData.size(), c_bssSizeOffset + 4);
    // Four equal bytes read as 0xFFFFFFFF in either byte order.
    std::fill_n(hugeData.begin() + c_bssSizeOffset, 4, uint8_t{0xFF});  // rounded up in 32 bits this would be 0

    constexpr int c_smallestMemoryMegabytes = 4;
    // 5 << 20 is 5,242,880 bytes, one megabyte more than the host is given, so here the file
    // itself is too big, whatever it holds.
    const std::vector<uint8_t> hugeImage(size_t{c_smallestMemoryMegabytes + 1} << 20, 0);

    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {hugeData, "Module Module1.rel asks for more data than memory holds\n"},
        {hugeImage, "Module Module1.rel is larger than memory\n"},
    };
    for (const auto& [module, report] : cases)
    {
        TestDisc disc;
        disc.Write("Module1.rel", module);
        const HostRun run = RunHost(disc.GetFolder(), "--memory " + std::to_string(c_smallestMemoryMegabytes));
        EXPECT_EQ(run.m_status, 1) << run.m_output;
        EXPECT_NE(run.m_output.find(std::string("FATAL ERROR\n") + report), std::string::npos) << run.m_output;
        EXPECT_EQ(run.m_output.find("Start Module"), std::string::npos) << run.m_output;
    }
}

TEST(ModuleLoader, AMissingModuleIsLookedForUntilTheRunEnds)
{
    TestDisc disc;
    // The disc is not empty; it only lacks the module.
    disc.Write("Other.bin", std::string("not a module"));
    const HostRun run = RunHost(disc.GetFolder());
    EXPECT_EQ(run.m_status, 0) << run.m_output;  // the frame limit ends the run
    EXPECT_NE(run.m_output.find("Load module Module1.rel\n"), std::string::npos) << run.m_output;
    EXPECT_EQ(run.m_output.find("Link module"), std::string::npos) << run.m_output;
}
