// nuxhost's start. The options are the console's settings, so they are read from the command line
// before any static initialiser runs: glibc hands argc and argv to the first constructor, which is
// this one. Only nuxhost links it; test programs keep the defaults.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "DesktopStart.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

constexpr int c_badCommandLine = 2;
constexpr const char* c_defaultDiscFolder = "DemoDisc";

[[noreturn]] void Refuse(const std::string& reason)
{
    std::fprintf(stderr, "nuxhost: %s\n", reason.c_str());
    std::fflush(stderr);
    _exit(c_badCommandLine);
}

std::string BesideProgram(const char* name)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(name) : program.parent_path() / name).string();
}

void ReadScript(const std::string& file)
{
    std::ifstream stream(file);
    std::error_code folderError;
    if (!stream || std::filesystem::is_directory(file, folderError))  // a folder opens, and reads as nothing
    {
        Refuse("the script " + file + " cannot be read");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::vector<platform::ScriptEvent> events;
    std::string error;
    if (!platform::ParseScript(text.str(), &events, &error))
    {
        Refuse(file + ": " + error);
    }
    platform::SetScript(std::move(events));
}

void PrepareHostFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
    {
        Refuse("the host folder " + folder + " is not a folder and cannot be made");
    }
}

__attribute__((constructor(101))) void StartConsole(int argc, char** argv)
{
    platform::Options options;
    bool help = false;
    std::string error;
    if (!platform::ParseOptions(argc, argv, &options, &help, &error))
    {
        Refuse(error);
    }
    if (help)
    {
        std::fputs(platform::GetUsage(), stdout);
        std::fflush(stdout);
        _exit(0);
    }
    if (options.discFolder.empty())
    {
        options.discFolder = BesideProgram(c_defaultDiscFolder);
    }
    if (!options.hostFolder.empty())
    {
        PrepareHostFolder(options.hostFolder);
    }
    platform::SetOptions(options);
    if (!platform::InsertDisc(options.discFolder, &error))
    {
        Refuse(error);
    }
    if (!options.scriptFile.empty())
    {
        ReadScript(options.scriptFile);
    }

    std::atexit(platform::FinishRun);
    platform::StartDesktop();
    OSInit();
    platform::EnterConsoleCode();
}

}  // namespace
