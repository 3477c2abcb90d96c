#pragma once

#include <memory>

/// An owned heap copy of a character string; holds nothing for the empty string, which reads as "".
class zlSimpleString
{
public:
    zlSimpleString() = default;
    explicit zlSimpleString(const char* text) { Set(text); }
    zlSimpleString(const zlSimpleString& other) { Set(other.c_str()); }
    zlSimpleString& operator=(const zlSimpleString& other);

    /// A null or empty text clears the string.
    void Set(const char* text);
    void Clear() { m_text.reset(); }

    const char* c_str() const { return m_text ? m_text.get() : ""; }
    bool IsEmpty() const { return !m_text; }

private:
    std::unique_ptr<char[]> m_text;
};
