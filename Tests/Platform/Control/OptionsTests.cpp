/*
 * Runs command lines through platform::ParseOptions and checks the options it fills in or the
 * message it gives. Both tests go through Parse, which builds the argument list a program would
 * get at its start. The first covers accepted words and the defaults, the second refused ones,
 * each with its full message.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "PlatformOptions.h"

namespace
{

// Takes the words by value because it puts a program name in front of them, so the caller's first
// word lands at index 1.
bool Parse(std::vector<const char*> words, platform::Options* options, bool* help, std::string* error)
{
    words.insert(words.begin(), "nuxhost");
    return platform::ParseOptions(static_cast<int>(words.size()), words.data(), options, help, error);
}

}  // namespace

TEST(Options, EveryOptionTakesItsValue)
{
    platform::Options options;
    // Starts true, so the later check shows that a parse without --help clears it.
    bool help = true;
    std::string error;
    ASSERT_TRUE(Parse({"--disc", "d", "--host-dir=h", "--tv", "pal", "--language", "it", "--memory", "48", "--headless",
                       "--frames", "600", "--screenshot", "s.png", "--wav", "w.wav", "--script", "x"},
                      &options, &help, &error))
        << error;
    EXPECT_FALSE(help);
    EXPECT_EQ(options.discFolder, "d");
    EXPECT_EQ(options.hostFolder, "h");
    EXPECT_EQ(options.tvFormat, VITvFormat_Pal);
    EXPECT_EQ(options.language, OSLanguage_Italian);
    EXPECT_EQ(options.memorySize, 48u * 1024 * 1024);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 600u);
    EXPECT_EQ(options.screenshotFile, "s.png");
    EXPECT_EQ(options.wavFile, "w.wav");
    EXPECT_EQ(options.scriptFile, "x");

    platform::Options defaults;
    ASSERT_TRUE(Parse({"--help"}, &defaults, &help, &error));
    EXPECT_TRUE(help);
    EXPECT_EQ(defaults.memorySize, OSDefaultMemorySize);
    EXPECT_EQ(defaults.tvFormat, VITvFormat_Ntsc);
    // Zero stands for no frame count given; it can't be asked for, since --frames 0 is refused
    // below.
    EXPECT_FALSE(defaults.frames);
}

TEST(Options, ABadOptionSaysWhatIsWrong)
{
    // An empty value after the equals sign counts as none, a number with letters behind it is
    // refused whole, and -5 is read as the value of --frames, not as another option.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        {{"disc"}, "unknown option disc (see --help)"},
        {{"--disc"}, "--disc needs a value"},
        {{"--disc="}, "--disc needs a value"},
        {{"--tv", "secam"}, "--tv takes ntsc, pal or mpal, not secam"},
        {{"--language", "nl"}, "--language takes en, de, fr, es or it, not nl"},
        {{"--memory", "2"}, "--memory takes a number of megabytes from 4 to 1024, not 2"},
        {{"--memory", "24MB"}, "--memory takes a number of megabytes from 4 to 1024, not 24MB"},
        {{"--frames", "0"}, "--frames takes a number of retraces above 0, not 0"},
        {{"--frames", "-5"}, "--frames takes a number of retraces above 0, not -5"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const auto& [words, message] : cases)
    {
        platform::Options options;
        bool help = false;
        std::string error;
        EXPECT_FALSE(Parse(words, &options, &help, &error)) << message;
        EXPECT_EQ(error, message);
    }
}
