/*
 * Formats, lowercases and compares strings byte by byte. Case folding changes only A to Z, so it
 * does not depend on the locale. The comparisons work on C strings and therefore stop at the first
 * zero byte, even where a nuxString is longer.
 */
#include "NUX_String.h"

#include "NUX_FatalError.h"

#include <cstring>

namespace
{
// Priorities up to 100 are reserved for the implementation, so this is the earliest a program may
// use.
constexpr int c_firstStaticPriority = 101;

unsigned char FoldCase(unsigned char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<unsigned char>(character - 'A' + 'a') : character;
}
}  // namespace

// Built ahead of every ordinary static initialiser, since their objects pass it as a name. An empty string
// allocates nothing, so this does not start the console.
[[gnu::init_priority(c_firstStaticPriority)]] const nuxString nuxEmptyString;

nuxString nuxFormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    nuxString text = nuxFormatStringVarArg(format, arguments);
    va_end(arguments);
    return text;
}

nuxString nuxFormatStringVarArg(const char* format, va_list arguments)
{
    return nuxString(nuxInternal::FormatDebugStringVarArg(format, arguments));
}

nuxString nuxStringToLowercase(const nuxString& text)
{
    nuxString lowercase(text.c_str(), text.length());
    for (char& character : lowercase)
    {
        character = static_cast<char>(FoldCase(static_cast<unsigned char>(character)));
    }
    return lowercase;
}

int nuxStringCompare(const nuxString& first, const nuxString& second)
{
    return std::strcmp(first.c_str(), second.c_str());
}

int nuxStringCompareNoCase(const nuxString& first, const nuxString& second)
{
    return stricmp(first.c_str(), second.c_str());
}

int stricmp(const char* first, const char* second)
{
    const auto* left = reinterpret_cast<const unsigned char*>(first);
    const auto* right = reinterpret_cast<const unsigned char*>(second);
    // Only the left end needs a test: if the right string ends first, its zero differs from the
    // left character and stops the loop.
    while (*left != '\0' && FoldCase(*left) == FoldCase(*right))
    {
        ++left;
        ++right;
    }
    // Letters compare as lower case, so '_' (95) sorts before 'A', which counts as 97.
    return FoldCase(*left) - FoldCase(*right);
}

int strnicmp(const char* first, const char* second, int count)
{
    if (count <= 0)
    {
        return 0;
    }

    const auto* left = reinterpret_cast<const unsigned char*>(first);
    const auto* right = reinterpret_cast<const unsigned char*>(second);
    // The loop stops one pair short because the return line compares the last one: with a count of
    // 3 it steps past at most two pairs.
    while (--count > 0 && *left != '\0' && FoldCase(*left) == FoldCase(*right))
    {
        ++left;
        ++right;
    }
    return FoldCase(*left) - FoldCase(*right);
}
