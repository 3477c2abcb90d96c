#pragma once

#include "NUX_String.h"
#include "QL_ZipFileDirectory.h"

#include <cstddef>

/// A name as the zip directory keeps it (FixSlashes), made in place for one lookup so that opening an entry
/// builds no string. It ends where a lookup stops reading, at the name's first NUL. A name longer than any
/// entry's path does not fit and finds nothing.
class qlZipPath
{
public:
    qlZipPath() { m_text[0] = '\0'; }

    /// Adds `text` to the name, as FixSlashes would have it had `text` come after what is there already.
    void Append(const nuxString& text);

    bool Fits() const { return m_fits; }
    /// NUL-terminated.
    const char* Text() const { return m_text; }

private:
    /// The longest path of an entry, and the slash after it that still ends a path.
    static constexpr size_t c_capacity = qlZipFileDirectory::c_maxPath + 1;

    char m_text[c_capacity + 1];  // valid as far as m_length and NUL-terminated; the rest is never read
    size_t m_length = 0;
    bool m_ended = false;  // at a NUL: the lookup never reads past it
    bool m_fits = true;
};
