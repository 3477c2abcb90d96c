/*
 * Reads values from text by pulling single bytes through SerialiseData, gathering a token between
 * whitespace and converting it. Failures show in the stream's good flag, which ReadByte also uses
 * to detect the end of the data. Number and text readers consume the whitespace that ends a token,
 * except a newline, which they seek back to so that line handling can see it.
 */
#include "QL_TextInputStream.h"

#include "QL_NumberText.h"

#include <cstring>

// The result is the state of the whole stream, so on a stream that is already bad it is false
// whatever was read.
bool qlTextInputStream::ReadByte(char& byte)
{
    byte = '\0';
    SerialiseData(&byte, 1);
    return Good();
}

bool qlTextInputStream::SkipWhitespace(char& first)
{
    while (ReadByte(first))
    {
        if (!qlIsSpace(first))
        {
            return true;
        }
    }
    return false;
}

// Returns false only for an overlong token. At the end of the data it returns true with what was
// gathered, possibly an empty token that parses as 0, and the good flag tells the caller that the
// end was hit.
bool qlTextInputStream::ReadNumberToken(char (&token)[c_maxNumberToken + 1])
{
    int length = 0;
    char byte = '\0';
    if (SkipWhitespace(byte))
    {
        token[length++] = byte;
        for (;;)
        {
            // The position is noted before each byte so that a newline can be given back.
            const int position = Tell();
            if (!ReadByte(byte))
            {
                break;
            }
            if (qlIsSpace(byte))
            {
                if (byte == '\n')
                {
                    Seek(position);  // The serialiser's line handling consumes it.
                }
                break;
            }
            if (length == c_maxNumberToken)
            {
                SetGood(false);
                return false;
            }
            token[length++] = byte;
        }
    }
    token[length] = '\0';
    return true;
}

int32_t qlTextInputStream::ReadSigned()
{
    char token[c_maxNumberToken + 1];
    return ReadNumberToken(token) ? qlParseSigned(token) : 0;
}

uint32_t qlTextInputStream::ReadUnsigned()
{
    char token[c_maxNumberToken + 1];
    return ReadNumberToken(token) ? qlParseUnsigned(token) : 0;
}

double qlTextInputStream::ReadDouble()
{
    char token[c_maxNumberToken + 1];
    return ReadNumberToken(token) ? qlParseDouble(token) : 0.0;
}

qlStream& qlTextInputStream::Serialise(char& value)
{
    // The 32-bit result is cut to the target type without a range check; in the unsigned char
    // overload, 300 becomes 44.
    value = static_cast<char>(ReadSigned());
    return *this;
}

qlStream& qlTextInputStream::Serialise(signed char& value)
{
    value = static_cast<signed char>(ReadSigned());
    return *this;
}

qlStream& qlTextInputStream::Serialise(unsigned char& value)
{
    value = static_cast<unsigned char>(ReadUnsigned());
    return *this;
}

qlStream& qlTextInputStream::Serialise(short& value)
{
    value = static_cast<short>(ReadSigned());
    return *this;
}

qlStream& qlTextInputStream::Serialise(unsigned short& value)
{
    value = static_cast<unsigned short>(ReadUnsigned());
    return *this;
}

qlStream& qlTextInputStream::Serialise(int& value)
{
    value = ReadSigned();
    return *this;
}

qlStream& qlTextInputStream::Serialise(unsigned int& value)
{
    value = ReadUnsigned();
    return *this;
}

// The value is limited to 32 bits even where long is wider.
qlStream& qlTextInputStream::Serialise(long& value)
{
    value = ReadSigned();
    return *this;
}

qlStream& qlTextInputStream::Serialise(unsigned long& value)
{
    value = ReadUnsigned();
    return *this;
}

qlStream& qlTextInputStream::Serialise(float& value)
{
    value = qlNarrowToFloat(ReadDouble());
    return *this;
}

qlStream& qlTextInputStream::Serialise(double& value)
{
    value = ReadDouble();
    return *this;
}

// Accepts exactly "true" or "false" in lower case. Anything else, an overlong word included,
// clears the good flag and leaves value unchanged. The whitespace after the word is consumed, a
// newline included.
qlStream& qlTextInputStream::Serialise(bool& value)
{
    char token[c_maxBoolToken + 1];
    int length = 0;
    char byte = '\0';
    if (SkipWhitespace(byte))
    {
        token[length++] = byte;
        while (ReadByte(byte) && !qlIsSpace(byte))
        {
            if (length == c_maxBoolToken)
            {
                SetGood(false);
                return *this;
            }
            token[length++] = byte;
        }
    }
    token[length] = '\0';
    if (std::strcmp(token, "true") == 0)
    {
        value = true;
    }
    else if (std::strcmp(token, "false") == 0)
    {
        value = false;
    }
    else
    {
        SetGood(false);
    }
    return *this;
}

qlStream& qlTextInputStream::Serialise(void* data, int size)
{
    // Size 0 means a whitespace-delimited word, and the buffer must then hold
    // c_defaultTextCapacity characters; other sizes are raw bytes.
    if (size == 0)
    {
        return SerialiseText(static_cast<char*>(data), c_defaultTextCapacity);
    }
    SerialiseData(data, size);
    return *this;
}

qlStream& qlTextInputStream::SerialiseText(char* text, int capacity)
{
    if (capacity <= 0)
    {
        SetGood(false);
        return *this;
    }
    int length = 0;
    char byte = '\0';
    if (SkipWhitespace(byte))
    {
        for (;;)
        {
            // One place is kept for the NUL. With capacity 4, "abc" fits, while "abcd" stores
            // "abc", consumes the d and clears the good flag.
            if (length == capacity - 1)
            {
                SetGood(false);
                break;
            }
            text[length++] = byte;
            const int position = Tell();
            if (!ReadByte(byte))
            {
                break;
            }
            if (qlIsSpace(byte))
            {
                if (byte == '\n')
                {
                    Seek(position);
                }
                break;
            }
        }
    }
    text[length] = '\0';
    return *this;
}
