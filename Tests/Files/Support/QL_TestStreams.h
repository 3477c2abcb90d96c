#pragma once

#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "QL_TextMemoryInputStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A memory output stream of either form with room to spare, and what it has written so far.
class qlTestOutput
{
public:
    explicit qlTestOutput(bool binary, int capacity = 1 << 16) : m_buffer(capacity)
    {
        if (binary)
        {
            m_stream = std::make_unique<qlBinaryMemoryOutputStream>(m_buffer.data(), capacity);
        }
        else
        {
            m_stream = std::make_unique<qlTextMemoryOutputStream>(m_buffer.data(), capacity);
        }
    }

    qlStream& Stream() { return *m_stream; }
    std::string Text() const { return std::string(m_buffer.data(), m_stream->Tell()); }
    std::vector<unsigned char> Bytes() const
    {
        return std::vector<unsigned char>(m_buffer.begin(), m_buffer.begin() + m_stream->Tell());
    }

private:
    std::vector<char> m_buffer;
    std::unique_ptr<qlStream> m_stream;
};

/// An input stream of either form over a copy of `data`.
inline std::unique_ptr<qlStream> qlTestInput(bool binary, const std::string& data)
{
    if (!binary)
    {
        return std::make_unique<qlTextMemoryInputStream>(data);
    }
    struct Owned : qlTestHeldBytes, qlBinaryMemoryInputStream
    {
        explicit Owned(const std::string& bytes)
            : qlTestHeldBytes{bytes}, qlBinaryMemoryInputStream(m_text.data(), static_cast<int>(m_text.size()))
        {
        }
    };
    return std::make_unique<Owned>(data);
}

/// A checksum of bytes (FNV-1a), to compare what both processors write without keeping the bytes.
inline uint32_t qlTestChecksum(const std::string& bytes)
{
    uint32_t hash = 2166136261u;
    for (const char byte : bytes)
    {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    }
    return hash;
}

/// Room for the records tests write: far more than any of them needs.
inline constexpr int c_qlTestRecordCapacity = 1 << 20;

/// What `write` puts through a serialiser of either form, as the bytes of a file; empty when the stream failed.
template <typename Write>
std::string qlTestWritten(bool binary, Write&& write, int capacity = c_qlTestRecordCapacity)
{
    qlTestOutput output(binary, capacity);
    qlSerialiser serialiser(&output.Stream());
    write(serialiser);
    const std::vector<unsigned char> bytes = output.Bytes();
    return serialiser.Good() ? std::string(bytes.begin(), bytes.end()) : std::string();
}

/// Has `read` read `record` through a serialiser of either form; true when the stream is still good afterwards.
template <typename Read>
bool qlTestRead(bool binary, const std::string& record, Read&& read)
{
    auto input = qlTestInput(binary, record);
    qlSerialiser serialiser(input.get());
    read(serialiser);
    return serialiser.Good();
}
