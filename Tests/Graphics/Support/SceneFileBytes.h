#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

/// Binary serialiser streams written out by hand, byte by byte, little-endian: the independent answer that
/// scene records are checked against.
class SceneFileBytes
{
public:
    SceneFileBytes() { Raw("QUIB"); }

    SceneFileBytes& U8(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    SceneFileBytes& U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
        return *this;
    }
    SceneFileBytes& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    SceneFileBytes& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    SceneFileBytes& Raw(const std::string& text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// A string: its length, then its characters.
    SceneFileBytes& String(const std::string& text)
    {
        I32(static_cast<int32_t>(text.size()));
        return Raw(text);
    }

    /// Opens a named block, with a comment (the node's name for node records) or without one; returns where
    /// its size goes, for End.
    size_t Begin(const std::string& name, const std::string* comment)
    {
        U8('~').Raw(name).U8(0).U8(comment != nullptr ? 1 : 0);
        if (comment != nullptr)
        {
            String(*comment);
        }
        const size_t sizeAt = m_bytes.size();
        U32(0);
        return sizeAt;
    }
    size_t Begin(const std::string& name, const std::string& comment) { return Begin(name, &comment); }
    void End(size_t sizeAt)
    {
        const auto size = static_cast<uint32_t>(m_bytes.size() - sizeAt);
        for (int index = 0; index < 4; ++index)
        {
            m_bytes[sizeAt + static_cast<size_t>(index)] = static_cast<uint8_t>(size >> (8 * index));
        }
    }

    /// A "BoundingVolume" block holding a sphere record.
    SceneFileBytes& Volume(float x, float y, float z, float radius)
    {
        const size_t block = Begin("BoundingVolume", nullptr);
        I32(1).U8(1).I32(1).F32(x).F32(y).F32(z).F32(radius);
        End(block);
        return *this;
    }

    const std::vector<uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
