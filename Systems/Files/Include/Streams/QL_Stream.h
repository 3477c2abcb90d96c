#pragma once

#include "NUX_String.h"
#include "QL_StreamState.h"

#include <cstdint>

/// The symmetric transfer through which every structured load and save passes: on an input stream
/// Serialise fills the variable, on an output stream it writes the variable's value, so one routine per
/// record both reads and writes it.
///
/// On the wire `long` and `unsigned long` are 4 bytes, as on the console, whatever the host's width:
/// written values keep their low 32 bits.
class qlStream : public qlStreamState
{
public:
    virtual ~qlStream() = default;

    virtual qlStream& Serialise(char& value) = 0;
    virtual qlStream& Serialise(signed char& value) = 0;
    virtual qlStream& Serialise(unsigned char& value) = 0;
    virtual qlStream& Serialise(short& value) = 0;
    virtual qlStream& Serialise(unsigned short& value) = 0;
    virtual qlStream& Serialise(int& value) = 0;
    virtual qlStream& Serialise(unsigned int& value) = 0;
    virtual qlStream& Serialise(long& value) = 0;
    virtual qlStream& Serialise(unsigned long& value) = 0;
    virtual qlStream& Serialise(float& value) = 0;
    virtual qlStream& Serialise(double& value) = 0;
    virtual qlStream& Serialise(bool& value) = 0;
    /// `size` raw bytes, or with a size of 0 a NUL-terminated text. Reading text this way lands at most
    /// c_defaultTextCapacity bytes (terminator included) in `data`; SerialiseText takes other capacities.
    virtual qlStream& Serialise(void* data, int size) = 0;

    virtual void Seek(int position) = 0;
    virtual int Tell() const = 0;
    /// Total size in bytes; -1 when the stream cannot tell.
    virtual int Size() const { return -1; }
    /// The raw transfer every other operation ends in.
    virtual void SerialiseData(void* data, int size) = 0;
    /// Width and precision of text numbers; -1 means none. Only the text output stream keeps them.
    virtual void SetPrecision(int width, int precision) = 0;
    virtual void GetPrecision(int& width, int& precision) const = 0;
    /// The storage's name, for messages.
    virtual const nuxString& FileName() const;

    /// A NUL-terminated text into a buffer of `capacity` bytes. Reading, a longer text turns the stream
    /// not good and what fitted stays, terminated; nothing is ever written past the buffer. Writing
    /// emits the whole text, as Serialise(text, 0) does.
    virtual qlStream& SerialiseText(char* text, int capacity) = 0;

    /// What Serialise(text, 0) can read: the buffers that callers pass for names they wrote themselves.
    static constexpr int c_defaultTextCapacity = 128;

protected:
    constexpr qlStream(bool binary, bool input) : qlStreamState(binary, input) {}
};
