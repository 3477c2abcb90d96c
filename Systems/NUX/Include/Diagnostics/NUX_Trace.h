#pragma once

#include <cstdarg>
#include <cstdint>

/// The trace mask: one channel a bit. Bits 0 to 15 are the libraries' channels, 16 to 31 the game's; plain
/// trace output prints only while bit 0 is set. All 1s at load; the start-up clears it.
extern constinit uint32_t g_nuxTraceMask;

constexpr int c_nuxTraceChannelCount = 32;
constexpr int c_nuxFirstUserTraceChannel = 16;
constexpr int c_nuxTraceTagLength = 10;

/// Each channel's tag, exactly 10 characters and a NUL, by bit number.
extern constinit char g_nuxTraceCategoryStringTable[c_nuxTraceChannelCount][c_nuxTraceTagLength + 1];

void nuxSetTraceMask(uint32_t mask);
uint32_t nuxGetTraceMask();

/// Gives a user channel (the lowest set bit of `mask` is 16 to 31) the first 10 characters of `name` as its tag,
/// blank-padded to 10. Any other mask changes nothing.
void nuxSetTraceMaskName(uint32_t mask, const char* name);

/// Prints the formatted text, untagged, while bit 0 of the trace mask is set.
void nuxTraceOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Prints the tag of the lowest set bit of `mask` (bit 0's for 0) and the formatted text, whatever the trace mask
/// holds; nothing when the text is empty. Tag and text are cut to 511 characters.
void nuxTraceOutputWithMask(uint32_t mask, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

/// Writes the text unchanged to the debug output.
void nuxPlatformOutputDebugString(const char* text);
