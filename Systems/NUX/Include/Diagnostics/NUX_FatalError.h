#pragma once

#include <cstdarg>

/// A fatal error in this engine does not end the program: the report is printed, handed to the installed
/// display (the graphics library shows it on screen for a while) and the caller goes on. Report one with
///
///     nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("Cannot read %s", name);
namespace nuxInternal
{
/// Formats into one shared 4096-byte buffer and returns it; the text stays valid until the next call of either
/// form or of `nuxFormatString`. Longer texts are cut to 4095 characters.
const char* FormatDebugString(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* FormatDebugStringVarArg(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

/// The stream through which every library reports a fatal error. It has no state.
class FatalErrorStream
{
public:
    /// Copies at most 4095 characters of the message (so that the shared buffer is free again for the display)
    /// and raises `nuxFatalError` with the copy.
    FatalErrorStream& operator<<(const char* message);

    static FatalErrorStream s_instance;
};
}  // namespace nuxInternal

using nuxFatalErrorDisplay = void (*)(const char* message);

extern constinit bool g_nuxIsHandlingFatalError;  // set by the first fatal error, never cleared
extern constinit bool g_nuxDisplayFatalError;     // whether the display is called; true at load
extern constinit nuxFatalErrorDisplay g_DisplayFatalErrorCallback;

/// Prints the framed report, has the display show it and returns.
void nuxFatalError(const char* message);

void nuxDisplayFatalErrorSetCallback(nuxFatalErrorDisplay display);

/// Writes its name to the debug output and returns: the program goes on.
void nuxInternal_ExitApplication();
