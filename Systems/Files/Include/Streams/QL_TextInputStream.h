#pragma once

#include "QL_InputStream.h"

/// Reads whitespace-separated tokens one byte at a time. Integers are read in base 0 (0x1F is 31 and
/// 017 is 15, as files rely on), numbers in the "C" locale. A number token has at most c_maxNumberToken
/// characters; a longer one turns the stream not good and gives 0. A newline that ends a number or a
/// text stays unread, for the serialiser's line handling; a bool consumes whatever ends it.
class qlTextInputStream : public qlInputStream
{
public:
    qlStream& Serialise(char& value) override;
    qlStream& Serialise(signed char& value) override;
    qlStream& Serialise(unsigned char& value) override;
    qlStream& Serialise(short& value) override;
    qlStream& Serialise(unsigned short& value) override;
    qlStream& Serialise(int& value) override;
    qlStream& Serialise(unsigned int& value) override;
    qlStream& Serialise(long& value) override;
    qlStream& Serialise(unsigned long& value) override;
    qlStream& Serialise(float& value) override;
    qlStream& Serialise(double& value) override;
    /// "true" or "false", exactly; anything else turns the stream not good and leaves `value` alone.
    qlStream& Serialise(bool& value) override;
    /// With a size of 0, one whitespace-delimited token.
    qlStream& Serialise(void* data, int size) override;
    qlStream& SerialiseText(char* text, int capacity) override;

    static constexpr int c_maxNumberToken = 35;
    static constexpr int c_maxBoolToken = 5;

protected:
    constexpr qlTextInputStream() : qlInputStream(false) {}

private:
    /// Reads the next byte; false, with `byte` 0, once the stream is not good.
    bool ReadByte(char& byte);
    /// Passes over whitespace; false when the stream stopped being good first.
    bool SkipWhitespace(char& first);
    /// Reads a number token into `token`; false when it was too long.
    bool ReadNumberToken(char (&token)[c_maxNumberToken + 1]);
    int32_t ReadSigned();
    uint32_t ReadUnsigned();
    double ReadDouble();
};
