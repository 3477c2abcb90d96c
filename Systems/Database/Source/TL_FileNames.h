#pragma once

#include "NUX_String.h"
#include "QL_Directory.h"

/// The pieces of names that dictionary and database files use.

/// A path cut at its last "/": the directory with its "/" (empty without one) and the file.
struct tlPathParts
{
    nuxString directory;
    nuxString file;
};

inline tlPathParts tlSplitPath(const nuxString& path)
{
    const size_t slash = path.rfind('/');
    if (slash == nuxString::npos)
    {
        return {nuxString(), path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

/// A file of the current directory by its whole name from the top, as dictionaries and databases open theirs:
/// a zip archive looks names up from its own top unless told to use the current directory, and the disc finds
/// the same file either way.
inline nuxString tlInCurrentDirectory(const nuxString& file)
{
    return qlDirectory::Get() + file;
}

/// Everything from the last "." on; empty without one.
inline nuxString tlExtension(const nuxString& path)
{
    const size_t dot = path.rfind('.');
    return dot == nuxString::npos ? nuxString() : path.substr(dot);
}

/// The name without everything from its last "." on.
inline nuxString tlWithoutExtension(const nuxString& name)
{
    const size_t dot = name.rfind('.');
    return dot == nuxString::npos ? name : name.substr(0, dot);
}

/// The mark before a parent type's name, which begins a type's block in both kinds of file.
inline constexpr char tlParentMark = ':';

inline nuxString tlParentReference(const nuxString& parentType)
{
    nuxString reference;
    reference.reserve(parentType.length() + 1);
    reference.push_back(tlParentMark);
    reference.append(parentType);
    return reference;
}
