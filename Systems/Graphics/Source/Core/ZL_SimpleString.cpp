/*
 * Holds a private heap copy of a text, with null and empty text both stored as no buffer.
 */
#include "ZL_SimpleString.h"

#include <cstring>

zlSimpleString& zlSimpleString::operator=(const zlSimpleString& other)
{
    if (this != &other)
    {
        Set(other.c_str());
    }
    return *this;
}

void zlSimpleString::Set(const char* text)
{
    if (text == nullptr || text[0] == '\0')
    {
        m_text.reset();
        return;
    }
    const size_t length = std::strlen(text);
    auto copy = std::unique_ptr<char[]>(new char[length + 1]);
    if (!copy)
    {
        m_text.reset();
        return;
    }
    // Copied before the old buffer goes, so `text` may point into it.
    std::memcpy(copy.get(), text, length + 1);
    m_text = std::move(copy);
}
