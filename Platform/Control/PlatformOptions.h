#pragma once

// nuxhost's options. They are the console's settings, so nuxhost reads them before any static
// initialiser runs; test programs keep the defaults unless they set them before the console starts.

#include <cstdint>
#include <optional>
#include <string>

#include "OS.h"
#include "VI.h"

namespace platform
{

struct Options
{
    std::string discFolder;  // empty: the demo's disc beside the executable
    std::string hostFolder;  // empty: no host link
    uint32_t tvFormat = VITvFormat_Ntsc;
    uint8_t language = OSLanguage_English;
    uint32_t memorySize = OSDefaultMemorySize;
    bool headless = false;
    std::optional<uint32_t> frames;  // end the run after this many retraces
    std::string screenshotFile;      // save the last picture shown
    std::string wavFile;             // keep the sound
    std::string scriptFile;
};

const Options& GetOptions();
void SetOptions(const Options& options);

/// Reads nuxhost's command line. False, with `error` saying what is wrong in one line, for a bad option;
/// `help` is set for --help.
bool ParseOptions(int argc, const char* const* argv, Options* options, bool* help, std::string* error);

/// The text of --help.
const char* GetUsage();

}  // namespace platform
