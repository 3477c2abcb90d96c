#pragma once

#include "NUX_DiscWatch.h"

#include <cstdint>

/// What the disc watch, the console's render device and the disc-error screen share. The screen's library sits
/// above both, so it fills these when it is linked in; until then the watch draws nothing and the messages are
/// empty.

/// Draws one frame of the disc-error screen for the pending error (`show` not 0), or takes the screen down and
/// whatever it started (0). It never waits for the error to go: a frame returns once its swap has met the next
/// retrace, and the watch's loop makes the turns. The screen's library points this at its own function at static
/// initialisation; the default draws nothing.
using nuxDVDErrorDisplay = void (*)(int show);
extern constinit nuxDVDErrorDisplay DisplayDVDError;

/// The characters that fill the "%c" places of a line, in order; those past the count are 0.
struct SpecialChars
{
    static constexpr int c_capacity = 6;

    constexpr SpecialChars() = default;
    constexpr SpecialChars(int32_t count, unsigned char first) : m_count(count), m_characters{first} {}
    constexpr SpecialChars(int32_t count, unsigned char first, unsigned char second)
        : m_count(count), m_characters{first, second}
    {
    }

    int32_t m_count = 0;
    unsigned char m_characters[c_capacity] = {};
};

/// One line of a message: Windows-1252 text, "" when the line is empty (never null).
struct Line
{
    constexpr Line() = default;
    constexpr explicit Line(const char* text) : m_text(text) {}
    constexpr Line(const char* text, SpecialChars specialChars) : m_text(text), m_specialChars(specialChars) {}

    const char* m_text = "";
    SpecialChars m_specialChars;
};

/// Six lines, top to bottom; every one takes its place in the box, empty or not.
struct Message
{
    static constexpr int c_lineCount = 6;

    constexpr Message() = default;
    constexpr Message(Line first, Line second, Line third, Line fourth, Line fifth, Line sixth)
        : m_lines{first, second, third, fourth, fifth, sixth}
    {
    }

    Line m_lines[c_lineCount];
};

/// Message numbers: the index into a language's table.
enum nuxDVDErrorMessageNumber
{
    nuxDVDErrorMessage_CoverOpen = 0,
    nuxDVDErrorMessage_NoDisc = 1,
    nuxDVDErrorMessage_WrongDisc = 2,
    nuxDVDErrorMessage_Retry = 3,
    nuxDVDErrorMessage_Fatal = 4,
    nuxDVDErrorMessage_Empty = 5,  // six empty lines, never shown
    nuxDVDErrorMessage_Count = 6,
};

/// One language's messages. The screen's library holds the texts; the weak empty tables here stand in for them
/// in programs without it. They are constant data, so a table is whole however early the console start picks it.
using nuxDVDErrorMessageTable = const Message[nuxDVDErrorMessage_Count];
extern constinit nuxDVDErrorMessageTable ErrorMessagesEnglish;
extern constinit nuxDVDErrorMessageTable ErrorMessagesGerman;
extern constinit nuxDVDErrorMessageTable ErrorMessagesFrench;
extern constinit nuxDVDErrorMessageTable ErrorMessagesSpanish;
extern constinit nuxDVDErrorMessageTable ErrorMessagesItalian;

/// The first message of the table in the console's language, chosen by `DVDInitErrorChecking`.
extern constinit const Message* ErrorMessages;

class zlRenderDeviceBase;

/// Whether the disc-error screen runs a render device of its own, which the device's start reads.
enum zlRenderDeviceErrorState
{
    zlRenderDeviceError_None = 0,
    zlRenderDeviceError_Starting = 1,  // a screen is up; while it starts a device of its own, that device reads no disc
    zlRenderDeviceError_Running = 2,   // the screen is up on a device of its own
};
extern constinit int g_zlRenderDevice_error;
extern constinit zlRenderDeviceBase* error_renderDevice;
