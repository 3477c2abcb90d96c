#pragma once

#include "NUX_CharAllocator.h"

#include <cstdarg>
#include <ext/vstring.h>

/// The engine's string: reference counted, so copies share their text until one is changed, with storage from
/// the string manager's pools. Names, paths and keys are passed as `nuxString` or as plain character strings.
using nuxString =
    __gnu_cxx::__versa_string<char, std::char_traits<char>, nuxCharAllocator<char>, __gnu_cxx::__rc_string_base>;

/// The shared empty string, for clearing a name and for accessors that have none to give.
extern const nuxString nuxEmptyString;

/// printf-style formatting into a new string, through the shared buffer of `nuxInternal::FormatDebugString`
/// (at most 4095 characters); the result does not change when that buffer is used again.
nuxString nuxFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
nuxString nuxFormatStringVarArg(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));

/// A copy with A to Z turned into a to z.
nuxString nuxStringToLowercase(const nuxString& text);

/// `strcmp` and `stricmp` of the two texts.
int nuxStringCompare(const nuxString& first, const nuxString& second);
int nuxStringCompareNoCase(const nuxString& first, const nuxString& second);

/// Orders strings without regard to case, so that names differing only in case are one key of a map.
struct nuxCaseInsensitiveStringPreceeds
{
    bool operator()(const nuxString& first, const nuxString& second) const
    {
        return nuxStringCompareNoCase(first, second) < 0;
    }
};

/// Byte by byte, unsigned, A to Z folded to a to z, up to the first difference or the end of `first`; returns the
/// difference of the folded bytes, 0 when equal.
int stricmp(const char* first, const char* second);

/// The same over at most `count` characters; 0 for a count of 0 or less.
int strnicmp(const char* first, const char* second, int count);
