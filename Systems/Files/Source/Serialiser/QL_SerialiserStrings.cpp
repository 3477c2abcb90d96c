/*
 * Moves strings, words and raw bytes to and from the stream. In binary a string is an int length
 * and its bytes without a terminator; in text it is quoted, a word ends at a space, and raw data
 * becomes hex digits, 32 bytes to a line. The string and word readers collect into a fixed buffer,
 * and text over the limit fails the stream and leaves the caller's string as it was.
 */
#include "QL_NumberText.h"
#include "QL_Serialiser.h"

#include <algorithm>

namespace
{
/// Longest texts that the readers take back.
constexpr int c_maxBinaryString = 555;
constexpr int c_maxTextString = 549;
constexpr int c_maxBinaryOldString = 515;
constexpr int c_maxTextOldString = 499;
constexpr int c_maxBinaryWord = 135;

constexpr int c_hexBytesPerLine = 32;

struct Escape
{
    char character;
    char letter;
};

constexpr Escape c_escapes[] = {
    {'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}, {'"', '"'}, {'\\', '\\'},
};

char Unescape(char letter)
{
    for (const Escape& escape : c_escapes)
    {
        if (escape.letter == letter && escape.letter != '"' && escape.letter != '\\')
        {
            return escape.character;
        }
    }
    return letter;  // \" and \\ and every other letter stand for themselves
}

char HexDigit(int value)
{
    // 11 gives 'A' + 11 - 10 = 'B'; the value must be 0 to 15.
    return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

/// As the files have always been read: any character from "A" on counts as a letter digit.
int HexValue(unsigned char c)
{
    // 'A' is 65 and gives 10, '7' is 55 and gives 7. Lower-case letters do not give 10 to 15, so
    // the digits must be capitals, as HexDigit writes them.
    return c >= 'A' ? c - 55 : c - 48;
}
}  // namespace

bool qlSerialiser::ReadStringLength(int& length, int limit)
{
    length = 0;
    Serialise(length);
    // The callers use length as a byte count and as an index into their buffer, so they must
    // return when this gives false.
    if (length < 0 || length > limit)
    {
        SetGood(false);
        return false;
    }
    return true;
}

void qlSerialiser::ReadQuoted(nuxString& text, int limit, bool escapes)
{
    char byte = '\0';
    while (ReadByte(byte) && byte != '"')
    {
    }
    // Sized for the larger of the two text limits; a limit passed in must not exceed
    // c_maxTextString.
    char buffer[c_maxTextString + 1];
    int length = 0;
    while (ReadByte(byte))
    {
        // Without escapes a backslash is an ordinary character and the next quote ends the text,
        // even straight after a backslash.
        if (escapes && byte == '\\')
        {
            if (!ReadByte(byte))
            {
                break;
            }
            byte = Unescape(byte);
        }
        else if (byte == '"')
        {
            break;
        }
        // Tested before storing, so the terminator still has room when exactly limit characters
        // were read.
        if (length == limit)
        {
            SetGood(false);
            return;
        }
        buffer[length++] = byte;
    }
    buffer[length] = '\0';
    text = buffer;  // up to an embedded NUL
}

void qlSerialiser::WriteQuoted(const nuxString& text)
{
    nuxString quoted;
    quoted.reserve(text.size() + 4);
    quoted += '"';
    for (const char c : text)
    {
        // A tab, for example, goes out as \t, and a quote as \" so that it does not end the string
        // on reading.
        const Escape* escape =
            std::find_if(std::begin(c_escapes), std::end(c_escapes), [c](const Escape& e) { return e.character == c; });
        if (escape != std::end(c_escapes))
        {
            quoted += '\\';
            quoted += escape->letter;
        }
        else
        {
            quoted += c;
        }
    }
    // The space separates the string from what follows. ReadQuoted stops after the quote and
    // leaves it unread.
    quoted += "\" ";
    SerialiseData(&quoted[0], static_cast<int>(quoted.size()));
}

qlSerialiser& qlSerialiser::StringData(nuxString& text)
{
    if (Text())
    {
        if (Reading())
        {
            ReadQuoted(text, c_maxTextString, true);
        }
        else
        {
            WriteQuoted(text);
        }
        return *this;
    }
    if (!Reading())
    {
        int length = static_cast<int>(text.size());
        Serialise(length);
        if (length > 0)
        {
            SerialiseData(const_cast<char*>(text.data()), length);  // writing only reads it
        }
        return *this;
    }

    int length = 0;
    if (!ReadStringLength(length, c_maxBinaryString))
    {
        return *this;
    }
    char buffer[c_maxBinaryString + 1] = {};
    if (length > 0)
    {
        SerialiseData(buffer, length);
    }
    buffer[length] = '\0';
    text = buffer;  // up to an embedded NUL
    return *this;
}

qlSerialiser& qlSerialiser::OldStringData(nuxString& text)
{
    // Reading differs from StringData in its lower limits and, in text, in keeping backslashes as
    // they stand. Writing goes through StringData.
    if (Text() && Reading())
    {
        ReadQuoted(text, c_maxTextOldString, false);
        return *this;
    }
    if (IsBinary() && Reading())
    {
        int length = 0;
        if (!ReadStringLength(length, c_maxBinaryOldString))
        {
            return *this;
        }
        char buffer[c_maxBinaryOldString + 1] = {};
        if (length > 0)
        {
            SerialiseData(buffer, length);
        }
        buffer[length] = '\0';
        text = buffer;
        return *this;
    }
    return StringData(text);
}

qlSerialiser& qlSerialiser::Word(nuxString& word)
{
    if (IsBinary() && Reading())
    {
        int length = 0;
        if (!ReadStringLength(length, c_maxBinaryWord))
        {
            return *this;
        }
        char buffer[c_maxBinaryWord + 1] = {};
        if (length > 0)
        {
            SerialiseData(buffer, length);
        }
        buffer[length] = '\0';
        word = buffer;
        return *this;
    }
    if (IsBinary())
    {
        return StringData(word);
    }
    if (!Reading())
    {
        // An empty word writes only spaces and cannot be read back.
        Serialise(const_cast<char*>(word.c_str()), static_cast<int>(word.size()));
        char space = ' ';
        SerialiseData(&space, 1);
        return *this;
    }

    char buffer[c_maxToken + 1];
    int length = 0;
    char byte = '\0';
    while (ReadByte(byte) && qlIsSpace(byte))
    {
    }
    if (Good())
    {
        for (;;)
        {
            // A word may have c_maxToken characters; one more fails the stream and leaves word
            // unchanged.
            if (length == c_maxToken)
            {
                SetGood(false);
                return *this;
            }
            buffer[length++] = byte;
            const int position = Tell();
            if (!ReadByte(byte))
            {
                break;
            }
            if (qlIsSpace(byte))
            {
                if (byte == '\n')
                {
                    // The space after a word is consumed, but a newline is given back for the
                    // layout calls that expect to pass over it.
                    Seek(position);
                }
                break;
            }
        }
    }
    buffer[length] = '\0';
    word = buffer;
    return *this;
}

qlSerialiser& qlSerialiser::BinaryData(void* data, int size)
{
    unsigned char* bytes = static_cast<unsigned char*>(data);
    if (IsBinary())
    {
        // The binary streams take a size of 0 to mean NUL-terminated text, so an empty buffer must
        // not reach them.
        if (size > 0)
        {
            Serialise(data, size);
        }
        return *this;
    }

    // 70 bytes give 69 / 32 + 1 = 3 lines of 32, 32 and 6 bytes. Size 0 gives one line without
    // digits, and reading passes over the same newlines.
    const int lines = (size - 1) / c_hexBytesPerLine + 1;
    for (int line = 0; line < lines; ++line)
    {
        TextFormatting("\n");
        const int count = std::min(c_hexBytesPerLine, size - c_hexBytesPerLine * line);
        unsigned char* lineBytes = bytes + c_hexBytesPerLine * line;
        char digits[2 * c_hexBytesPerLine];
        if (!Reading())
        {
            for (int i = 0; i < count; ++i)
            {
                digits[2 * i] = HexDigit(lineBytes[i] >> 4);
                digits[2 * i + 1] = HexDigit(lineBytes[i] & 0xF);
            }
            if (count > 0)
            {
                SerialiseData(digits, 2 * count);
            }
            continue;
        }
        if (count <= 0)
        {
            continue;
        }
        // The line may start after a space that a string left unread.
        SkipSpaces();
        // If the data runs out, the digits start from '0' instead of indeterminate characters.
        std::fill(std::begin(digits), std::end(digits), '0');
        SerialiseData(digits, 2 * count);
        for (int i = 0; i < count; ++i)
        {
            // "4F" gives (4 << 4) + 15 = 79.
            const int value = (HexValue(digits[2 * i]) << 4) + HexValue(digits[2 * i + 1]);
            lineBytes[i] = static_cast<unsigned char>(value);
        }
    }
    return TextFormatting("\n");
}
