/*
 * Writes printf-style trace text to standard output. Plain traces are let through by bit 0 of the
 * trace mask and are formatted in the shared debug buffer. Traces with a mask are built in a local
 * line behind a channel tag, so they leave the shared buffer alone; their mask argument only picks
 * the tag.
 */
#include "NUX_Trace.h"

#include "NUX_FatalError.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t c_tracedLineSize = 512;
constexpr uint32_t c_plainTraceBit = 0x1;

int LowestChannel(uint32_t mask)
{
    // The lowest set bit gives the channel: 0x2000 gives 13, and 0x30000 gives 16. Zero needs its
    // own answer, because countr_zero would return 32, which is past the last tag.
    return mask == 0 ? 0 : std::countr_zero(mask);
}
}  // namespace

constinit uint32_t g_nuxTraceMask = 0xFFFFFFFF;

constinit char g_nuxTraceCategoryStringTable[c_nuxTraceChannelCount][c_nuxTraceTagLength + 1] = {
    "[?trace?] ", "[Zelvane] ", "[Ombrel]  ", "[Quib]    ", "[Maths]   ", "[Physics] ", "[Oxel]    ", "[Vusko]   ",
    "[Jeno]    ", "[Ruvel]   ", "[Pellam]  ", "[NUX]     ", "[Wessun]  ", "[Perform] ", "[NUX-5]   ", "[NUX-6]   ",
    "[User-01] ", "[User-02] ", "[User-03] ", "[User-04] ", "[User-05] ", "[User-06] ", "[User-07] ", "[User-08] ",
    "[User-09] ", "[User-10] ", "[User-11] ", "[User-12] ", "[User-13] ", "[User-14] ", "[User-15] ", "[User-16] ",
};

void nuxSetTraceMask(uint32_t mask)
{
    g_nuxTraceMask = mask;
}

uint32_t nuxGetTraceMask()
{
    return g_nuxTraceMask;
}

void nuxSetTraceMaskName(uint32_t mask, const char* name)
{
    const int channel = LowestChannel(mask);
    // A mask of 0 would otherwise pass for channel 0. Only the tags of user channels can be
    // renamed.
    if (mask == 0 || channel < c_nuxFirstUserTraceChannel)
    {
        return;
    }

    char* tag = g_nuxTraceCategoryStringTable[channel];
    // A tag keeps its exact length, because nuxTraceOutputWithMask copies that many characters
    // without looking for an end: longer names are cut and shorter ones filled with spaces.
    const size_t kept = strnlen(name, c_nuxTraceTagLength);
    std::memcpy(tag, name, kept);
    std::fill(tag + kept, tag + c_nuxTraceTagLength, ' ');
    tag[c_nuxTraceTagLength] = '\0';
}

void nuxTraceOutput(const char* format, ...)
{
    if ((g_nuxTraceMask & c_plainTraceBit) == 0)
    {
        return;
    }

    va_list arguments;
    va_start(arguments, format);
    const char* text = nuxInternal::FormatDebugStringVarArg(format, arguments);
    va_end(arguments);
    nuxPlatformOutputDebugString(text);
}

void nuxTraceOutputWithMask(uint32_t mask, const char* format, va_list arguments)
{
    char line[c_tracedLineSize];
    std::memcpy(line, g_nuxTraceCategoryStringTable[LowestChannel(mask)], c_nuxTraceTagLength);
    char* text = line + c_nuxTraceTagLength;
    std::vsnprintf(text, sizeof(line) - c_nuxTraceTagLength, format, arguments);
    // A message that formats to nothing prints nothing, not a lone tag.
    if (text[0] != '\0')
    {
        nuxPlatformOutputDebugString(line);
    }
}

void nuxPlatformOutputDebugString(const char* text)
{
    // Printed through "%s", so percent signs in the text are not taken for conversions.
    std::printf("%s", text);
    std::fflush(stdout);
}
