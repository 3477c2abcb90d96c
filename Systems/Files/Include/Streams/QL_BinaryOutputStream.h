/*
 * Gives the typed writes of the binary form, while the storage stays abstract: a derived class
 * supplies SerialiseData, Seek and Tell, as the file and memory streams do.
 */
#pragma once

#include "QL_OutputStream.h"

/// Writes the binary encoding that qlBinaryInputStream reads.
class qlBinaryOutputStream : public qlOutputStream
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
    qlStream& Serialise(bool& value) override;
    /// With a size of 0, the text and its terminator.
    qlStream& Serialise(void* data, int size) override;
    qlStream& SerialiseText(char* text, int capacity) override;
    // A binary number has no width or precision, so the setting is dropped and GetPrecision
    // answers -1 for both, meaning none; code that saves and restores them still works.
    void SetPrecision(int, int) override {}
    void GetPrecision(int& width, int& precision) const override
    {
        width = -1;
        precision = -1;
    }

protected:
    constexpr qlBinaryOutputStream() : qlOutputStream(true) {}
};
