/*
 * Holds the run's one set of options and turns a command line into such a set. ParseOptions writes
 * only to the objects its caller passes; nothing takes effect for the readers of GetOptions until
 * SetOptions copies a set in. Options not named on the command line keep the values the caller put
 * there beforehand, so defaults must be in place before parsing.
 */
#include <charconv>
#include <cstring>
#include <string_view>

#include "PlatformControl.h"
#include "PlatformOptions.h"

namespace
{

// The console's memory must hold the frame buffer and a heap; the host's, the whole of it.
constexpr uint32_t c_smallestMemoryMegabytes = 4;
// The largest size is 2^30 bytes, so the product with c_bytesPerMegabyte still fits in 32 bits.
constexpr uint32_t c_largestMemoryMegabytes = 1024;
constexpr uint32_t c_bytesPerMegabyte = 1024 * 1024;

// Built on first use: options are read before static initialisers run.
platform::Options& Current()
{
    // The object is never destroyed, so references from GetOptions hold to the end of the run,
    // even in code that runs late.
    static platform::Options* options = [] {
        platform::HostCodeScope host;  // the stand-in's own: not charged to the console
        return new platform::Options();
    }();
    return *options;
}

// Accepts plain decimal digits only, and all of the text must be used: "12" passes, while "12x",
// "+12", "-1", an empty text and a number too large for 32 bits fail. After a failure the value
// may still have been changed, as "12x" stores 12, so callers must look at the result first.
bool ParseCount(std::string_view text, uint32_t* value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

struct Choice
{
    const char* name;
    uint32_t value;
};

// The names are repeated by hand in the usage text and in ParseOptions' error messages; a new
// format or language has to be added in those places too.
constexpr Choice c_tvFormats[] = {{"ntsc", VITvFormat_Ntsc}, {"pal", VITvFormat_Pal}, {"mpal", VITvFormat_Mpal}};
constexpr Choice c_languages[] = {{"en", OSLanguage_English},
                                  {"de", OSLanguage_German},
                                  {"fr", OSLanguage_French},
                                  {"es", OSLanguage_Spanish},
                                  {"it", OSLanguage_Italian}};

// The match is exact and case-sensitive. The value is left alone when nothing matches, and the
// array's size is deduced, so a table can grow without a count to maintain.
template <size_t Count>
bool ParseChoice(std::string_view text, const Choice (&choices)[Count], uint32_t* value)
{
    for (const Choice& choice : choices)
    {
        if (text == choice.name)
        {
            *value = choice.value;
            return true;
        }
    }
    return false;
}

}  // namespace

namespace platform
{

// Returns the live object and not a copy, so a reference kept by a caller shows later changes made
// through SetOptions.
const Options& GetOptions()
{
    return Current();
}

void SetOptions(const Options& options)
{
    Current() = options;
}

// The defaults named here are only text; changing one in the options structure does not change
// this.
const char* GetUsage()
{
    return "usage: nuxhost [--disc DIR] [--host-dir DIR] [--tv ntsc|pal|mpal] [--language en|de|fr|es|it]\n"
           "               [--memory MB] [--headless] [--frames N] [--screenshot FILE.png] [--wav FILE]\n"
           "               [--script FILE] [--help]\n"
           "\n"
           "  --disc DIR         the folder that is the game disc (default: the demo's, beside nuxhost)\n"
           "  --host-dir DIR     where files written to the host go; without it such opens fail\n"
           "  --tv FORMAT        the television format (default ntsc)\n"
           "  --language CODE    the console's language (default en)\n"
           "  --memory MB        the console's memory (default 24)\n"
           "  --headless         no window\n"
           "  --frames N         end the run after N retraces\n"
           "  --screenshot FILE  save the last picture shown as PNG\n"
           "  --wav FILE         keep the sound\n"
           "  --script FILE      events by retrace, one a line: \"<retrace> <event>\"\n"
           "                     cover open|close, disc out|wrong|unreadable|fatal|in, reset,\n"
           "                     screenshot FILE, pad PORT press|release BUTTON, pad PORT stick|cstick X Y,\n"
           "                     pad PORT trigger L|R VALUE, pad PORT connect|disconnect\n"
           "  --help             this text\n";
}

// Goes through the arguments once, from index 1, and stops at the first mistake with a message in
// *error. By then earlier arguments have already been stored, so after a false result *options is
// partly filled and should not be used. When an option is given twice, the last one wins. A --help
// does not end the loop, so a mistake after it is still reported.
bool ParseOptions(int argc, const char* const* argv, Options* options, bool* help, std::string* error)
{
    *help = false;
    for (int index = 1; index < argc; ++index)
    {
        std::string_view option = argv[index];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first equals sign, so a value may contain more of them: "--wav=a=b.wav"
        // gives the value "a=b.wav". Arguments without the two leading dashes are not split and
        // end up as unknown options.
        if (const size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos)
        {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }

        if (option == "--help" || option == "--headless")
        {
            if (hasValue)
            {
                *error = std::string(option) + " takes no value";
                return false;
            }
            (option == "--help" ? *help : options->headless) = true;
            continue;
        }

        // Each value option must stand both in this list and in the chain of branches below. A
        // name added only here would fall through to the last branch and be stored as the script
        // file.
        const bool known = option == "--disc" || option == "--host-dir" || option == "--tv" || option == "--language" ||
                           option == "--memory" || option == "--frames" || option == "--screenshot" ||
                           option == "--wav" || option == "--script";
        if (!known)
        {
            *error = "unknown option " + std::string(argv[index]) + " (see --help)";
            return false;
        }
        if (!hasValue)
        {
            if (index + 1 == argc)
            {
                *error = std::string(option) + " needs a value";
                return false;
            }
            // Consumes the next argument as the value, so the loop does not take it for an option.
            // The check above keeps the index inside argv.
            value = argv[++index];
        }
        // Catches both "--disc=" and a separate empty argument.
        if (value.empty())
        {
            *error = std::string(option) + " needs a value";
            return false;
        }

        // Scratch for the numeric branches: a value reaches *options only after its check,
        // converted to the field's type or unit where needed.
        uint32_t number = 0;
        if (option == "--disc")
        {
            options->discFolder = value;
        }
        else if (option == "--host-dir")
        {
            options->hostFolder = value;
        }
        else if (option == "--tv")
        {
            if (!ParseChoice(value, c_tvFormats, &options->tvFormat))
            {
                *error = "--tv takes ntsc, pal or mpal, not " + std::string(value);
                return false;
            }
        }
        else if (option == "--language")
        {
            if (!ParseChoice(value, c_languages, &number))
            {
                *error = "--language takes en, de, fr, es or it, not " + std::string(value);
                return false;
            }
            options->language = static_cast<uint8_t>(number);
        }
        else if (option == "--memory")
        {
            // The range is checked in megabytes before the multiplication, so the byte count
            // cannot overflow: 24 becomes 25165824.
            if (!ParseCount(value, &number) || number < c_smallestMemoryMegabytes || number > c_largestMemoryMegabytes)
            {
                *error = "--memory takes a number of megabytes from " + std::to_string(c_smallestMemoryMegabytes) +
                         " to " + std::to_string(c_largestMemoryMegabytes) + ", not " + std::string(value);
                return false;
            }
            options->memorySize = number * c_bytesPerMegabyte;
        }
        else if (option == "--frames")
        {
            // Zero is refused because the run ends after this many retraces; without the option
            // the caller's value stands.
            if (!ParseCount(value, &number) || number == 0)
            {
                *error = "--frames takes a number of retraces above 0, not " + std::string(value);
                return false;
            }
            options->frames = number;
        }
        else if (option == "--screenshot")
        {
            options->screenshotFile = value;
        }
        else if (option == "--wav")
        {
            options->wavFile = value;
        }
        else
        {
            // Only --script can get here, since unknown names were turned away above.
            options->scriptFile = value;
        }
    }
    return true;
}

}  // namespace platform
