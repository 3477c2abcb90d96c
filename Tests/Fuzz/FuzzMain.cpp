// nuxfuzz TARGET [libFuzzer options and corpus folders]
// nuxfuzz --list

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzTargets.h"

namespace
{

constexpr int c_badCommandLine = 2;

constinit FuzzTarget g_target = nullptr;

}  // namespace

// Takes the target's name off the command line and leaves the rest to libFuzzer.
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
    for (const FuzzTargetEntry& entry : c_fuzzTargets)
    {
        if (std::strcmp(entry.name, name) == 0)
        {
            g_target = entry.run;
        }
    }
    if (g_target == nullptr)
    {
        std::fprintf(stderr, "usage: nuxfuzz TARGET [libFuzzer options], TARGET from nuxfuzz --list\n");
        std::exit(c_badCommandLine);
    }
    (*argv)[1] = (*argv)[0];
    --*argc;
    ++*argv;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_target(data, size);
    return 0;
}
