#pragma once

#include "QL_MemoryStreams.h"
#include "QL_TextInputStream.h"

#include <string>

/// Holds the bytes, so that they exist before the memory stream that points into them.
struct qlTestHeldBytes
{
    std::string m_text;
};

/// Text reading from a copy of a text, which the engine itself only does from files: tests of the text form,
/// here and in the libraries above, read back what a text memory output stream wrote.
class qlTextMemoryInputStream : private qlTestHeldBytes, public qlTextInputStream, public qlMemoryStream
{
public:
    explicit qlTextMemoryInputStream(std::string text)
        : qlTestHeldBytes{std::move(text)}, qlMemoryStream(m_text.data(), static_cast<int>(m_text.size()))
    {
    }

    bool Eof() const override { return AtEnd(); }
    void Seek(int position) override { SeekTo(position); }
    int Tell() const override { return Position(); }
    void SerialiseData(void* data, int size) override
    {
        if (!ReadBytes(data, size))
        {
            SetGood(false);
        }
    }
    const nuxString& FileName() const override { return Name(); }
};
