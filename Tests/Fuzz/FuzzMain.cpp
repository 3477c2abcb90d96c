// nuxfuzz TARGET [libFuzzer options] [corpus folders or inputs]
// nuxfuzz --list
//
// With no corpus folder, the target's seeds go into a fresh folder that becomes the corpus; with folders, the
// seeds are added to the first. Given a file instead, libFuzzer runs just that input and nothing is seeded.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzTargets.h"
#include "NUX_Memory.h"
#include "PlatformControl.h"

namespace
{

constexpr int c_badCommandLine = 2;

constinit FuzzTarget g_target = nullptr;

bool IsFolder(const char* path)
{
    struct stat status = {};
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

/// Writes each seed into `folder` as "seed-N"; the same seeds always get the same names, so a second run into
/// the same folder adds nothing new.
bool WriteSeeds(const std::vector<std::vector<uint8_t>>& seeds, const std::string& folder)
{
    for (size_t index = 0; index < seeds.size(); ++index)
    {
        const std::string path = folder + "/seed-" + std::to_string(index);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seeds[index].data()),
                   static_cast<std::streamsize>(seeds[index].size()));
        if (!file)
        {
            std::fprintf(stderr, "nuxfuzz: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

/// A new folder for a target's seeds under the system's temporary folder.
std::string MakeSeedFolder(const char* name)
{
    std::error_code error;
    const std::string pattern = (std::filesystem::temp_directory_path(error) / "nuxfuzz-").string() + name + "-XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    return mkdtemp(path.data()) != nullptr ? std::string(path.data()) : std::string();
}

/// Puts the target's seeds where libFuzzer will take them as its corpus, adding a folder to the command line
/// when none is there. The new command line lives as long as the program.
void Seed(const FuzzTargetEntry& entry, int* argc, char*** argv)
{
    const char* firstFolder = nullptr;
    for (int index = 1; index < *argc; ++index)
    {
        const char* argument = (*argv)[index];
        if (argument[0] == '-')
        {
            continue;
        }
        if (!IsFolder(argument))
        {
            return;  // an input to run, not a corpus
        }
        if (firstFolder == nullptr)
        {
            firstFolder = argument;
        }
    }
    const std::vector<std::vector<uint8_t>> seeds =
        entry.seeds != nullptr ? entry.seeds() : std::vector<std::vector<uint8_t>>();
    if (firstFolder != nullptr)
    {
        if (!WriteSeeds(seeds, firstFolder))
        {
            std::exit(c_badCommandLine);
        }
        return;
    }
    static std::string folder = MakeSeedFolder(entry.name);
    if (folder.empty() || !WriteSeeds(seeds, folder))
    {
        std::fprintf(stderr, "nuxfuzz: cannot make a folder for the seeds of %s\n", entry.name);
        std::exit(c_badCommandLine);
    }
    std::fprintf(stderr, "nuxfuzz: %zu seeds of %s in %s\n", seeds.size(), entry.name, folder.c_str());
    static std::vector<char*> arguments(*argv, *argv + *argc);
    arguments.push_back(folder.data());
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

/// The console holds the program when its heap runs out (the out-of-memory hold), which a fuzzer would see only as
/// a hang: here it ends the run as a finding, for a damaged count must never get that far.
void EndAtTheOutOfMemoryHold()
{
    std::fprintf(stderr, "nuxfuzz: the console's heap ran out, where the console would hold the program\n");
    std::abort();
}

}  // namespace

// Takes the target's name off the command line, seeds its corpus, and leaves the rest to libFuzzer.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* name = *argc > 1 ? (*argv)[1] : "";
    if (std::strcmp(name, "--list") == 0)
    {
        for (const FuzzTargetEntry& entry : c_fuzzTargets)
        {
            std::printf("%s\n", entry.name);
        }
        std::exit(0);
    }
    const FuzzTargetEntry* chosen = nullptr;
    for (const FuzzTargetEntry& entry : c_fuzzTargets)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            chosen = &entry;
        }
    }
    if (chosen == nullptr)
    {
        std::fprintf(stderr, "usage: nuxfuzz TARGET [libFuzzer options], TARGET from nuxfuzz --list\n");
        std::exit(c_badCommandLine);
    }
    g_target = chosen->run;
    (*argv)[1] = (*argv)[0];
    --*argc;
    ++*argv;
    Seed(*chosen, argc, argv);
    nuxSetNewHandler(EndAtTheOutOfMemoryHold);
    return 0;
}

// The input is read as console code, so that what it makes is charged to the console's heap as in a game.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::ConsoleCodeScope consoleCode;
    g_target(data, size);
    return 0;
}
