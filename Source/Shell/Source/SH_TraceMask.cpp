/*
 * Turns comma-separated keyword lists into the 32-bit trace mask. Each list is walked by a cursor
 * that moves past one keyword per call, the keyword is looked up among the user names and then the
 * library table, and the bits found are joined. The result replaces only the half of the mask that
 * the list stands for.
 */
#include "SH_TraceMask.h"

#include "NUX_FatalError.h"
#include "NUX_String.h"
#include "NUX_Trace.h"

#include <cctype>
#include <cstring>

namespace
{
// A longer keyword is rejected, not cut, so the copy and its terminator fit the buffer.
constexpr size_t c_longestKeyword = 79;
constexpr uint32_t c_firstUserBit = 0x10000;
constexpr uint32_t c_userHalf = 0xFFFF0000;
constexpr uint32_t c_libraryHalf = 0x0000FFFF;

struct Keyword
{
    const char* m_name;
    uint32_t m_bits;
};

// NONE is a known keyword without bits: it adds nothing and takes nothing away from the others in
// its list.
constexpr Keyword c_libraryKeywords[] = {
    {"TRACE", 0x1},        {"ZELVANE", 0x2}, {"OMBREL", 0x4},    {"QUIB", 0x8},       {"MATHS", 0x10},
    {"NUX_PHYSICS", 0x20}, {"OXEL", 0x40},   {"VUSKO", 0x80},    {"JENO", 0x100},     {"RUVEL", 0x200},
    {"PELLAM", 0x400},     {"NUX", 0x800},   {"WESSUN", 0x1000}, {"PERFORM", 0x2000}, {"PERFORMANCE", 0x2000},
    {"ALL", 0xFFFF},       {"NONE", 0},
};

bool IsBlank(char character)
{
    // The cast is needed because isspace is undefined for negative char values other than EOF.
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

bool LookUp(const char* keyword, uint32_t* bits)
{
    if (stricmp(keyword, "qor_all") == 0)
    {
        *bits = c_userHalf;
        return true;
    }
    for (int channel = 0; channel < c_shUserChannelCount; ++channel)
    {
        if (stricmp(keyword, g_customTraceMaskNames[channel]) == 0)
        {
            *bits = c_firstUserBit << channel;
            return true;
        }
    }
    for (const Keyword& known : c_libraryKeywords)
    {
        if (stricmp(keyword, known.m_name) == 0)
        {
            *bits = known.m_bits;
            return true;
        }
    }
    return false;
}

/// The bits of every known keyword of a list; an empty list is read once all the same.
uint32_t CollectBits(const char* list)
{
    uint32_t collected = 0;
    const char* cursor = list;
    do
    {
        uint32_t bits = 0;
        if (shGetBitmask(&cursor, &bits))
        {
            collected |= bits;
        }
    } while (*cursor != '\0');
    return collected;
}
}  // namespace

// The position sets the bit, so reordering the names changes the masks: "Shell", at index 3, is
// 0x10000 << 3 = 0x80000.
const char* const g_customTraceMaskNames[c_shUserChannelCount] = {
    "UI",          "AI",        "GFX",  "Shell",  "Physics", "Meta", "Sound",  "ModelArchive",
    "LoadProfile", "Animation", "Core", "Weapon", "Input",   "Lang", "Script", "Timing",
};

void shSetupTraceMask(const char* userList, const char* libraryList)
{
    uint32_t mask = nuxGetTraceMask();
    if (userList != nullptr)
    {
        // For "UI,TRACE" the list collects 0x10001, of which only 0x10000 is kept here.
        mask = (mask & c_libraryHalf) | (CollectBits(userList) & c_userHalf);
    }
    if (libraryList != nullptr)
    {
        mask = (mask & c_userHalf) | (CollectBits(libraryList) & c_libraryHalf);
    }
    nuxSetTraceMask(mask);
}

bool shGetBitmask(const char** cursor, uint32_t* bits)
{
    const char* text = *cursor;
    const char* comma = std::strchr(text, ',');

    const char* start = text;
    const char* end = comma;
    if (comma == nullptr)
    {
        while (IsBlank(*start))
        {
            ++start;
        }
        end = start;
        while (*end != '\0' && !IsBlank(*end))
        {
            ++end;
        }
        // Only blanks were left; the cursor must still reach the end, or the loop in CollectBits
        // would not stop.
        if (start == end)
        {
            *cursor = text + std::strlen(text);
            return false;
        }
    }
    *cursor = shMovePtrToChar(text, ',');

    const auto length = static_cast<size_t>(end - start);
    // The cursor has already moved on, so a rejected keyword, such as the empty one in "UI,,AI",
    // does not stop the rest of the list from being read.
    if (length == 0 || length > c_longestKeyword)
    {
        return false;
    }
    char keyword[c_longestKeyword + 1];
    std::memcpy(keyword, start, length);
    keyword[length] = '\0';
    return LookUp(keyword, bits);
}

const char* shMovePtrToChar(const char* text, char character)
{
    const char* found = std::strchr(text, character);
    return found != nullptr ? found + 1 : text + std::strlen(text);
}

void shAssignTraceMaskNames()
{
    for (int channel = 0; channel < c_shUserChannelCount; ++channel)
    {
        nuxSetTraceMaskName(c_firstUserBit << channel,
                            nuxInternal::FormatDebugString("[ %s ] ", g_customTraceMaskNames[channel]));
    }
}
