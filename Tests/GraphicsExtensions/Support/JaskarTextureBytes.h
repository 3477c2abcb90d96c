/*
 * Builds texture files in memory from small pieces: Header and Texture make chunks, and Container
 * joins them in the order given into one file. Everything goes through Word and Tag, which fix the
 * byte order.
 */
#pragma once

// ".jtf" files written out by hand, big-endian: a container of tagged chunks, the header and the texels.

#include <cstdint>
#include <string>
#include <vector>

namespace jtfBytes
{

using Bytes = std::vector<unsigned char>;

inline void Word(Bytes& out, uint32_t word)
{
    // The highest byte goes first: 0x01020304 is stored as 01 02 03 04.
    out.insert(out.end(), {static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
                           static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)});
}

/// A tag as the files store it: its four characters last first.
inline void Tag(Bytes& out, const char* name)
{
    // The name needs at least four characters; "FORM" is stored as M, R, O, F.
    out.insert(out.end(), {static_cast<unsigned char>(name[3]), static_cast<unsigned char>(name[2]),
                           static_cast<unsigned char>(name[1]), static_cast<unsigned char>(name[0])});
}

struct Chunk
{
    std::string tag;
    Bytes data;
};

inline Bytes Container(const std::vector<Chunk>& chunks, const char* container = "FORM", const char* type = "JTF0")
{
    Bytes body;
    for (const Chunk& chunk : chunks)
    {
        Tag(body, chunk.tag.c_str());
        Word(body, static_cast<uint32_t>(chunk.data.size()));
        body.insert(body.end(), chunk.data.begin(), chunk.data.end());
    }
    Bytes file;
    Tag(file, container);
    // The size counts the type tag as well as the body: one chunk with 4 bytes of data makes a
    // body of 12 and a size of 16, in a file of 24 bytes.
    Word(file, static_cast<uint32_t>(body.size() + 4));
    Tag(file, type);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline Chunk Header(uint32_t format, int width, int height, uint32_t flags = 0, const char* tag = "HDR1")
{
    Chunk chunk{tag, {}};
    // Eight words, 32 bytes in all, of which the last four are zero.
    for (const uint32_t word :
         {format, flags, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0u, 0u, 0u, 0u})
    {
        Word(chunk.data, word);
    }
    return chunk;
}

/// A texture chunk of words, halves or bytes.
inline Chunk Texture(const std::vector<uint32_t>& words, const Bytes& tail = {})
{
    Chunk chunk{"TXTR", {}};
    for (const uint32_t word : words)
    {
        Word(chunk.data, word);
    }
    // The tail follows the words byte for byte, with no padding.
    chunk.data.insert(chunk.data.end(), tail.begin(), tail.end());
    return chunk;
}

inline std::vector<uint32_t> Palette(int entries)
{
    std::vector<uint32_t> palette;
    for (int entry = 0; entry < entries; ++entry)
    {
        // Entry 17 is 0x10000000 + 17 * 0x00010203 = 0x10112233. From entry 86 on, the low byte
        // carries into the next.
        palette.push_back(0x10000000u * static_cast<uint32_t>(entry % 16) + 0x00010203u * static_cast<uint32_t>(entry));
    }
    return palette;
}

}  // namespace jtfBytes
