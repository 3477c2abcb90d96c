/*
 * Keeps a stack of current directories and does the path arithmetic for it as plain text, without
 * asking the disc whether a directory exists. Set, Push and Pop all work on the top entry, and Set
 * passes through Combine, which relies on Simplify for a normal form: forward slashes, a trailing
 * slash, and "." and ".." resolved where possible. The root is held apart from the stack and is
 * put in front only when a full path is needed.
 */
#include "QL_Directory.h"

#include "NUX_FatalError.h"

#include <deque>

namespace
{
const char c_qlSlash[] = "/";
const char c_qlDoubleSlash[] = "//";
const char c_qlDotSlash[] = "./";
const char c_qlDotDotSlash[] = "../";
constexpr size_t c_stackEntryReserve = 256;

// The stack starts with "/" and Pop refuses to remove the last entry, so back() is valid at all
// times. A deque keeps references to its elements valid when another is pushed, which matters
// because Get hands one out.
struct DirectoryState
{
    DirectoryState()
    {
        nuxString top(c_qlSlash);
        top.reserve(c_stackEntryReserve);
        stack.push_back(std::move(top));
    }

    nuxString root;
    std::deque<nuxString> stack;
};

// Built on first use, so paths also work during the construction of other static objects.
DirectoryState& State()
{
    static DirectoryState state;
    return state;
}

/// Whether the component that starts at `position` is a whole one: at the start or after a slash.
bool StartsComponent(const nuxString& path, size_t position)
{
    return position == 0 || path[position - 1] == '/';
}

void ReplaceAll(nuxString& path, char from, char to)
{
    for (char& c : path)
    {
        if (c == from)
        {
            c = to;
        }
    }
}

void RemoveDotComponents(nuxString& path)
{
    const size_t dotSlash = sizeof c_qlDotSlash - 1;
    while (path.compare(0, dotSlash, c_qlDotSlash) == 0)
    {
        path.erase(0, dotSlash);
    }
    for (size_t found = path.find(c_qlDotSlash); found != nuxString::npos; found = path.find(c_qlDotSlash, found))
    {
        // The "./" inside "../" or after a name ending in a dot is not a component of its own and
        // must stay.
        if (StartsComponent(path, found))
        {
            path.erase(found, dotSlash);
        }
        else
        {
            ++found;
        }
    }
}

// Removes each "name/../" pair. Leading "../" parts of a relative path have nothing to cancel and
// are kept.
void ResolveParents(nuxString& path, const nuxString& original)
{
    const size_t dotDotSlash = sizeof c_qlDotDotSlash - 1;
    size_t search = 0;
    while (path.compare(search, dotDotSlash, c_qlDotDotSlash) == 0)
    {
        search += dotDotSlash;
    }
    for (size_t found = path.find(c_qlDotDotSlash, search); found != nuxString::npos;
         found = path.find(c_qlDotDotSlash, search))
    {
        if (!StartsComponent(path, found))
        {
            search = found + 1;
            continue;
        }
        // Follows a parent step that was kept, so there is no name to remove: in "/../../" the
        // first is reported and the second is passed over here.
        const bool followsParent =
            found >= dotDotSlash && path.compare(found - dotDotSlash, dotDotSlash, c_qlDotDotSlash) == 0;
        if (followsParent)
        {
            search = found + dotDotSlash;
            continue;
        }
        // No directory name fits before this position, so the path climbs above its start; it is
        // reported and left as it is.
        if (found <= 1)
        {
            nuxInternal::FatalErrorStream::s_instance
                << nuxInternal::FormatDebugString("Bad path: %s", original.c_str());
            search = found + dotDotSlash;
            continue;
        }
        // Remove the directory name before it, from just after the slash that precedes that name.
        const size_t nameStart = path.rfind('/', found - 2);
        const size_t removeFrom = nameStart == nuxString::npos ? 0 : nameStart + 1;
        // In "/data/../sound/" the step is found at 6 and the name starts at 1, so 8 characters go
        // and "/sound/" remains. The search resumes there, because a following "../" may now
        // cancel an earlier name.
        path.erase(removeFrom, found + dotDotSlash - removeFrom);
        search = removeFrom;
    }
}
}  // namespace

bool qlSetCurrentDirectory(const nuxString&)
{
    return false;
}

const nuxString& qlDirectory::Get()
{
    return State().stack.back();
}

nuxString& qlDirectory::GetRoot()
{
    return State().root;
}

// The new top is stored before qlSetCurrentDirectory is called, so it stands whatever the result.
bool qlDirectory::Set(const nuxString& path)
{
    DirectoryState& state = State();
    state.stack.back() = Combine(state.stack.back(), path);
    return qlSetCurrentDirectory(state.root + state.stack.back());
}

bool qlDirectory::Push(const nuxString& path)
{
    DirectoryState& state = State();
    state.stack.push_back(state.stack.back());
    return Set(path);
}

const nuxString& qlDirectory::Pop()
{
    DirectoryState& state = State();
    if (state.stack.size() == 1)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("qlDirectory::Pop() no directory pushed");
        return state.stack.back();
    }
    state.stack.pop_back();
    // The entry is already absolute, so Combine returns it instead of appending it to itself.
    Set(state.stack.back());
    return state.stack.back();
}

// An absolute `b`, with a leading slash or a drive letter, replaces `a`; an empty one or "." gives
// `a` alone.
nuxString qlDirectory::Combine(const nuxString& a, const nuxString& b)
{
    nuxString simplified = Simplify(b);
    if (simplified.empty())
    {
        return Simplify(a);
    }
    if (simplified[0] == '/' || (simplified.size() > 1 && simplified[1] == ':'))
    {
        return simplified;
    }
    return Simplify(Simplify(a) + simplified);
}

// The order matters: doubled slashes go first so that each ".." has a real name before it, and the
// trailing slash lets a final ".." match "../".
nuxString qlDirectory::Simplify(const nuxString& original)
{
    if (original.empty())
    {
        return original;
    }
    nuxString path = original;
    ReplaceAll(path, '\\', '/');
    for (size_t found = path.find(c_qlDoubleSlash); found != nuxString::npos; found = path.find(c_qlDoubleSlash, found))
    {
        // Erases one slash and searches from the same place, so "///" also shrinks to "/".
        path.erase(found, 1);
    }
    if (path.back() != '/')
    {
        path += c_qlSlash;
    }
    RemoveDotComponents(path);
    ResolveParents(path, original);
    return path;
}

// Both paths must be absolute, since the first character of each is dropped as its slash. From
// "/a/b/" to "/a/c/d/", the shared "a/" is removed, "b/" turns into "../", and the result is
// "../c/d/".
nuxString qlDirectory::BuildRelativePath(const nuxString& from, const nuxString& to)
{
    nuxString a = Simplify(from);
    nuxString b = Simplify(to);
    a.erase(0, a.empty() ? 0 : 1);
    b.erase(0, b.empty() ? 0 : 1);
    for (;;)
    {
        const size_t slash = a.find('/');
        if (slash == nuxString::npos || slash >= b.size() || b[slash] != '/' || a.compare(0, slash, b, 0, slash) != 0)
        {
            break;
        }
        a.erase(0, slash + 1);
        b.erase(0, slash + 1);
    }
    nuxString relative;
    for (char c : a)
    {
        if (c == '/')
        {
            relative += c_qlDotDotSlash;
        }
    }
    return relative + b;
}
