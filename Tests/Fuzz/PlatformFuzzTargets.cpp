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
    arguments.push_back(argument);

    std::vector<const char*> argv;
    for (const std::string& text : arguments)
    {
        argv.push_back(text.c_str());
    }
    platform::Options options;
    bool help = false;
    std::string error;
    platform::ParseOptions(static_cast<int>(argv.size()), argv.data(), &options, &help, &error);
}
