#pragma once

#include "QL_BinaryInputStream.h"
#include "QL_BinaryOutputStream.h"
#include "QL_TextOutputStream.h"

/// A cursor over a caller's buffer, which it never owns or frees. A transfer that does not fit moves
/// what fits and then fails; a seek is clamped to the buffer and never fails. Size() stays -1, as
/// callers have always seen it.
class qlMemoryStream
{
public:
    qlMemoryStream(void* buffer, int size);

    /// The name every memory stream gives in messages.
    static const nuxString& Name();

protected:
    bool ReadBytes(void* data, int size);
    bool WriteBytes(const void* data, int size);
    void SeekTo(int position);
    int Position() const { return static_cast<int>(m_cursor - m_begin); }
    bool AtEnd() const { return m_cursor >= m_end; }

private:
    int Available(int size) const;

    unsigned char* m_begin = nullptr;
    unsigned char* m_cursor = nullptr;
    unsigned char* m_end = nullptr;
};

/// Binary reading from the buffer; reading past its end fails the stream.
class qlBinaryMemoryInputStream : public qlBinaryInputStream, public qlMemoryStream
{
public:
    qlBinaryMemoryInputStream(void* buffer, int size) : qlMemoryStream(buffer, size) {}

    bool Eof() const override { return AtEnd(); }
    void Seek(int position) override { SeekTo(position); }
    int Tell() const override { return Position(); }
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override { return Name(); }
};

/// Binary writing into the buffer; writing past its end fails the stream.
class qlBinaryMemoryOutputStream : public qlBinaryOutputStream, public qlMemoryStream
{
public:
    qlBinaryMemoryOutputStream(void* buffer, int size) : qlMemoryStream(buffer, size) {}

    bool Eof() const override { return AtEnd(); }
    void Seek(int position) override { SeekTo(position); }
    int Tell() const override { return Position(); }
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override { return Name(); }
};

/// Text writing into the buffer, with the same rule.
class qlTextMemoryOutputStream : public qlTextOutputStream, public qlMemoryStream
{
public:
    qlTextMemoryOutputStream(void* buffer, int size) : qlMemoryStream(buffer, size) {}

    bool Eof() const override { return AtEnd(); }
    void Seek(int position) override { SeekTo(position); }
    int Tell() const override { return Position(); }
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override { return Name(); }
};
