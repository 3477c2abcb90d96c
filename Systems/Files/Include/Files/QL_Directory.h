#pragma once

#include "NUX_String.h"

/// The process-wide directory stack and its path arithmetic. Relative names are resolved against the
/// current directory (the top of the stack, "/" at first), and the root is put before every disc path.
/// Directory strings that Simplify makes end with "/".
class qlDirectory
{
public:
    static const nuxString& Get();
    static nuxString& GetRoot();
    /// Makes Combine(current, path) current. Answers what the platform's directory hook answers, which
    /// is false here although the directory is set: callers have always seen that.
    static bool Set(const nuxString& path);
    /// Keeps the current directory on the stack, then Set(path).
    static bool Push(const nuxString& path);
    /// Goes back to the directory of the last Push and returns it. With nothing pushed, reports
    /// "qlDirectory::Pop() no directory pushed" and stays.
    static const nuxString& Pop();

    /// `b` taken relative to `a`, unless it is absolute ("/..." or a drive letter "X:...").
    static nuxString Combine(const nuxString& a, const nuxString& b);
    /// Backslashes made slashes, "//" collapsed, "./" removed and "name/../" resolved, whole components
    /// only, with a "/" at the end. A "../" that climbs above the path's start stays and is reported as
    /// "Bad path: %s". An empty path stays empty.
    static nuxString Simplify(const nuxString& path);
    /// The path from directory `from` to directory `to`: "../" for each level of `from` that `to` does not
    /// share, then the rest of `to`.
    static nuxString BuildRelativePath(const nuxString& from, const nuxString& to);
};

/// The platform's hook for a system-wide current directory. The disc composes full paths itself, so here
/// it does nothing and answers false.
bool qlSetCurrentDirectory(const nuxString& path);
