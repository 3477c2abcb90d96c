/*
 * Serialises an album depth first into one byte list: a chunk header, the name and a 16-bit count,
 * then the same for each tune, whose parts follow as bare records without a header. Each count
 * comes before what it counts, so no end marks are written.
 */
#include "AU_Album.h"

namespace
{

constexpr uint32_t c_version = 0x00010001;

// Stores the low 16 bits, high byte first: 300 becomes 01 2C.
void PutShort(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

void PutHeader(std::vector<uint8_t>& bytes, const char* chunk)
{
    bytes.insert(bytes.end(), chunk, chunk + 4);
    PutShort(bytes, c_version >> 16);
    PutShort(bytes, c_version & 0xFFFF);
}

void PutString(std::vector<uint8_t>& bytes, const std::string& text)
{
    PutShort(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> auAlbum::Write() const
{
    std::vector<uint8_t> bytes;
    PutHeader(bytes, "O3AL");
    PutString(bytes, name);
    PutShort(bytes, static_cast<uint32_t>(tunes.size()));
    for (const auAlbumTune& tune : tunes)
    {
        PutHeader(bytes, "TUNE");
        PutString(bytes, tune.name);
        PutShort(bytes, static_cast<uint32_t>(tune.parts.size()));
        for (const auAlbumPart& part : tune.parts)
        {
            PutString(bytes, part.fileName);
            PutShort(bytes, part.repeats);
        }
    }
    return bytes;
}
