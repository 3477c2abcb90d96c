// The guide to writing a game module shows a module that runs: its code blocks are the marked regions of the
// guide's module and its build file, in order, and that module runs on its disc under nuxhost.

#include "SH_HostRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* c_regionStart = "// [guide:";
constexpr const char* c_regionEnd = "// [guide:end]";
constexpr const char* c_fence = "```";
constexpr const char* c_pageMarkStart = "<!-- guide:";
constexpr const char* c_pageMarkEnd = " -->";

// A file that cannot be opened is reported as a failure, but the caller goes on with an empty
// list. The newlines are dropped, so a last line reads the same with or without one.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file.is_open()) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

// Strips leading blanks only, not tabs, so that indented markers are still recognised.
std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

/// The text of each region by name, between its opening marker and its end marker, the marker lines left out.
std::map<std::string, std::string> Regions(const std::vector<std::string>& lines)
{
    std::map<std::string, std::string> regions;
    std::string name;
    std::ostringstream region;
    for (const std::string& line : lines)
    {
        const std::string marker = Trimmed(line);
        // The end marker also begins with the start prefix, so it must be tested first; otherwise
        // it would open a region named "end".
        if (marker == c_regionEnd)
        {
            EXPECT_FALSE(name.empty()) << "an end marker outside a region";
            EXPECT_TRUE(regions.emplace(name, region.str()).second) << "two regions named " << name;
            region.str("");
            name.clear();
        }
        else if (marker.starts_with(c_regionStart))
        {
            EXPECT_TRUE(name.empty()) << "a region inside a region: " << marker;
            // Keeps what lies between the prefix and the closing bracket: "// [guide:setup]" has
            // 16 characters, and without the 10 in front and the 1 behind, "setup" remains.
            name = marker.substr(std::strlen(c_regionStart), marker.size() - std::strlen(c_regionStart) - 1);
        }
        else if (!name.empty())
        {
            // The line goes in untrimmed, so the page has to quote the module's indentation
            // exactly.
            region << line << '\n';
        }
    }
    EXPECT_TRUE(name.empty()) << "a region without an end";
    return regions;
}

/// A fenced code block of the page, with the region it names in the comment line just above it ("" for none).
struct CodeBlock
{
    std::string m_region;
    std::string m_language;
    std::string m_text;
};

// Walks the page once, either inside or outside a block. A block joins the list when its fence
// opens and gets its text when the fence closes, so one left open at the end of the page is listed
// with empty text.
std::vector<CodeBlock> CodeBlocks(const std::vector<std::string>& lines)
{
    std::vector<CodeBlock> blocks;
    std::ostringstream text;
    std::string previous;
    bool inside = false;
    for (const std::string& line : lines)
    {
        if (!inside && line.starts_with(c_fence))
        {
            inside = true;
            CodeBlock block;
            block.m_language = line.substr(std::strlen(c_fence));
            // Only the line directly above the fence counts: a blank line between the mark and the
            // fence leaves the block without a region.
            if (previous.starts_with(c_pageMarkStart) && previous.ends_with(c_pageMarkEnd))
            {
                block.m_region =
                    previous.substr(std::strlen(c_pageMarkStart),
                                    previous.size() - std::strlen(c_pageMarkStart) - std::strlen(c_pageMarkEnd));
            }
            blocks.push_back(block);
        }
        else if (inside && line == c_fence)
        {
            blocks.back().m_text = text.str();
            text.str("");
            inside = false;
        }
        else if (inside)
        {
            text << line << '\n';
        }
        previous = line;
    }
    return blocks;
}

// Ends each line with a newline, just as CodeBlocks does, so that the two texts can be compared
// whole.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + '\n';
    }
    return text;
}
}  // namespace

TEST(ModuleGuide, ThePageQuotesTheModuleAndItsBuildAsTheyStand)
{
    const std::map<std::string, std::string> regions =
        Regions(ReadLines(std::string(NUX_GUIDE_SOURCE) + "/GuideModule.cpp"));
    // Without regions the last loop of this test would have nothing to check.
    ASSERT_FALSE(regions.empty());
    std::map<std::string, int> quoted;
    int buildFiles = 0;
    for (const CodeBlock& block : CodeBlocks(ReadLines(NUX_GUIDE_PAGE)))
    {
        if (block.m_language == "cmake")
        {
            ++buildFiles;
            EXPECT_EQ(block.m_text, Joined(ReadLines(std::string(NUX_GUIDE_SOURCE) + "/CMakeLists.txt")));
            continue;
        }
        ASSERT_EQ(block.m_language, "cpp") << "a code block of another language";
        const auto region = regions.find(block.m_region);
        ASSERT_NE(region, regions.end()) << "a code block names no region of the module: \"" << block.m_region << "\"";
        EXPECT_EQ(block.m_text, region->second) << "region " << block.m_region;
        ++quoted[block.m_region];
    }
    EXPECT_EQ(buildFiles, 1);
    for (const auto& [name, text] : regions)
    {
        // A region the page never quotes gets a count of 0 from the map here, so a missing quote
        // fails just as a repeated one does.
        EXPECT_EQ(quoted[name], 1) << "region " << name << " is quoted once";
    }
}

TEST(ModuleGuide, TheModuleStartsEveryLibraryReadsTheDiscDrawsAndReturns)
{
    const HostRun run = RunHost(NUX_GUIDE_DISC);
    EXPECT_EQ(run.m_status, 0) << run.m_output;
    const char* const expected[] = {"The guide module starts with ", "From the disc: Hello from the disc\n",
                                    "10 frames drawn\n", "The guide module returns\n"};
    // Each search starts where the last one hit, so the texts must come in this order, while other
    // output may stand between them.
    size_t from = 0;
    for (const char* line : expected)
    {
        const size_t found = run.m_output.find(line, from);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" in order in:\n" << run.m_output;
        from = found;
    }
}
