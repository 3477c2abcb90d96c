#include "QL_ZipPath.h"

namespace
{
constexpr char c_zipSlash = '/';

/// A character as the zip directory keeps it: upper case, and a forward slash for a backslash.
char ZipCharacter(char c)
{
    return c == '\\' ? c_zipSlash : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

/// A slash never starts a kept name nor follows another, which leaves no leading slash and no "//".
bool KeepsCharacter(char c, bool empty, char last)
{
    return c != c_zipSlash || (!empty && last != c_zipSlash);
}
}  // namespace

void qlZipPath::Append(const nuxString& text)
{
    if (m_ended)
    {
        return;
    }
    // Kept in locals: a store of a character may alias any member, which would be read again after each one.
    size_t length = m_length;
    char last = length == 0 ? '\0' : m_text[length - 1];
    for (const char *next = text.data(), *end = next + text.size(); next != end; ++next)
    {
        if (*next == '\0')
        {
            m_ended = true;
            break;
        }
        const char c = ZipCharacter(*next);
        if (!KeepsCharacter(c, length == 0, last))
        {
            continue;
        }
        if (length == c_capacity)
        {
            m_fits = false;
            m_ended = true;
            break;
        }
        m_text[length++] = c;
        last = c;
    }
    m_length = length;
    m_text[length] = '\0';
}

nuxString FixSlashes(const nuxString& path)
{
    nuxString fixed;
    fixed.reserve(path.size());
    for (const char original : path)
    {
        const char c = ZipCharacter(original);
        if (KeepsCharacter(c, fixed.empty(), fixed.empty() ? '\0' : fixed.back()))
        {
            fixed += c;
        }
    }
    return fixed;
}
