/*
 * Formats debug text and reports fatal errors as a ruled banner on the debug output. Both
 * formatters write into one static buffer and return it, so each call replaces the text that the
 * one before gave out. The error stream copies its message into a second buffer before it calls
 * nuxFatalError, so a message that was built in the first buffer survives further formatting while
 * the report runs.
 */
#include "NUX_FatalError.h"

#include "NUX_Trace.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
constexpr size_t c_messageBufferSize = 4096;

constinit char s_messageBuffer[c_messageBufferSize] = {};
constinit char s_fatalErrorBackup[c_messageBufferSize] = {};

constexpr const char* c_reportRule = "=======================================================================\n";
static_assert(std::string_view(c_reportRule).size() == 71 + 1, "71 = and a new line");
}  // namespace

constinit nuxInternal::FatalErrorStream nuxInternal::FatalErrorStream::s_instance;

constinit bool g_nuxIsHandlingFatalError = false;
constinit bool g_nuxDisplayFatalError = true;
constinit nuxFatalErrorDisplay g_DisplayFatalErrorCallback = nullptr;

const char* nuxInternal::FormatDebugString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const char* text = FormatDebugStringVarArg(format, arguments);
    va_end(arguments);
    return text;
}

const char* nuxInternal::FormatDebugStringVarArg(const char* format, va_list arguments)
{
    std::vsnprintf(s_messageBuffer, sizeof(s_messageBuffer), format, arguments);
    return s_messageBuffer;
}

nuxInternal::FatalErrorStream& nuxInternal::FatalErrorStream::operator<<(const char* message)
{
    // strncpy adds no terminator when the message fills the space it is given, so the last byte is
    // set by hand; longer messages are cut to 4095 characters.
    std::strncpy(s_fatalErrorBackup, message, sizeof(s_fatalErrorBackup) - 1);
    s_fatalErrorBackup[sizeof(s_fatalErrorBackup) - 1] = '\0';
    nuxFatalError(s_fatalErrorBackup);
    return *this;
}

void nuxFatalError(const char* message)
{
    // An error raised while another is being reported, for instance from the display callback,
    // adds this warning and is then reported in full as well. The flag is not lowered when
    // nuxFatalError returns.
    if (g_nuxIsHandlingFatalError)
    {
        nuxPlatformOutputDebugString("nuxFatalError() -- WARNING: already handling another fatal error!\n");
    }
    g_nuxIsHandlingFatalError = true;

    nuxPlatformOutputDebugString("\n");
    nuxPlatformOutputDebugString(c_reportRule);
    nuxPlatformOutputDebugString("FATAL ERROR\n");
    nuxPlatformOutputDebugString(message);
    nuxPlatformOutputDebugString("\n");
    nuxPlatformOutputDebugString(c_reportRule);

    // The display comes after the text, which has been flushed by then, so the message is on the
    // debug output even if the callback does not return.
    if (g_nuxDisplayFatalError && g_DisplayFatalErrorCallback != nullptr)
    {
        g_DisplayFatalErrorCallback(message);
    }
    nuxInternal_ExitApplication();
}

void nuxDisplayFatalErrorSetCallback(nuxFatalErrorDisplay display)
{
    g_DisplayFatalErrorCallback = display;
}

void nuxInternal_ExitApplication()
{
    nuxPlatformOutputDebugString("nuxInternal_ExitApplication()\n");
}
