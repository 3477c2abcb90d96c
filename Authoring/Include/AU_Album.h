#pragma once

// Writes album files as the music stream reads them: big-endian, unaligned, strings as a 16-bit length and
// their bytes.

#include <cstdint>
#include <string>
#include <vector>

struct auAlbumPart
{
    std::string fileName;  // without ".adp"
    uint16_t repeats = 1;
};

struct auAlbumTune
{
    std::string name;
    std::vector<auAlbumPart> parts;
};

struct auAlbum
{
    std::string name;
    std::vector<auAlbumTune> tunes;

    std::vector<uint8_t> Write() const;
};
