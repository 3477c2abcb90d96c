/*
 * Passes arbitrary bytes to the parsers of the host's input script and of its command line. The
 * script parser takes the bytes as one text, while the option parser needs an argument list, so
 * its bytes are first cut at NULs. The seed functions produce the same two layouts from valid
 * examples, with no form byte in front.
 */
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "PlatformOptions.h"
#include "PlatformScript.h"

void FuzzScript(const uint8_t* data, size_t size)
{
    std::vector<platform::ScriptEvent> events;
    std::string error;
    platform::ParseScript(std::string(reinterpret_cast<const char*>(data), size), &events, &error);
}

void FuzzOptions(const uint8_t* data, size_t size)
{
    // The program name takes the first place, as in a real argv, so the input holds only what
    // follows it: "--tv", NUL, "pal" becomes nuxhost, --tv, pal.
    std::vector<std::string> arguments{"nuxhost"};
    std::string argument;
    for (size_t index = 0; index < size; ++index)
    {
        if (data[index] == '\0')
        {
            arguments.push_back(argument);
            argument.clear();
        }
        else
        {
            argument += static_cast<char>(data[index]);
        }
    }
    // The last argument has no NUL after it. Empty input therefore gives one empty argument, and a
    // trailing NUL adds one.
    arguments.push_back(argument);

    std::vector<const char*> argv;
    for (const std::string& text : arguments)
    {
        // These pointers stay valid because arguments is neither changed nor extended after this.
        argv.push_back(text.c_str());
    }
    platform::Options options;
    bool help = false;
    std::string error;
    platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &help, &error);
}

std::vector<std::vector<uint8_t>> ScriptSeeds()
{
    // The values include the ends of their ranges, such as stick -128 127 and trigger 255, along
    // with a comment and a blank line.
    const std::string script = "# every kind of event\n"
                               "10 cover open\n20 cover close\n30 disc out\n31 disc wrong\n32 disc unreadable\n"
                               "33 disc in\n40 reset\n50 screenshot shot.png\n"
                               "60 pad 0 press A\n61 pad 0 release A\n62 pad 1 stick -128 127\n"
                               "63 pad 2 cstick 5 -5\n64 pad 3 trigger L 255\n65 pad 1 disconnect\n66 pad 1 connect\n"
                               "\n70 disc fatal\n";
    return {std::vector<uint8_t>(script.begin(), script.end())};
}

std::vector<std::vector<uint8_t>> OptionsSeeds()
{
    // Command lines of every option, their arguments separated by NUL bytes as the target reads them.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--disc", "disc", "--host-dir", "host", "--tv", "pal", "--language", "de", "--memory", "48"},
        {"--headless", "--frames", "120", "--screenshot", "a.png", "--wav", "a.wav", "--script", "s.txt"},
        {"--tv", "mpal", "--help"},
    };
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::vector<std::string>& arguments : commandLines)
    {
        std::vector<uint8_t> seed;
        for (const std::string& argument : arguments)
        {
            // A NUL goes before each argument except the first, as the target adds the last
            // argument without one. This works because no command line here starts with an empty
            // argument.
            if (!seed.empty())
            {
                seed.push_back('\0');
            }
            seed.insert(seed.end(), argument.begin(), argument.end());
        }
        seeds.push_back(std::move(seed));
    }
    return seeds;
}
