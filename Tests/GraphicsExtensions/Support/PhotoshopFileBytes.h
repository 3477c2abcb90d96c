#pragma once

// Photoshop files written out by hand, big-endian: header, colour mode data, image resources, no layers and the
// image data.

#include <cstdint>
#include <vector>

namespace psdBytes
{

using Bytes = std::vector<unsigned char>;

inline void Half(Bytes& out, unsigned value)
{
    out.insert(out.end(), {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)});
}

inline void Word(Bytes& out, uint32_t value)
{
    Half(out, value >> 16);
    Half(out, value & 0xFFFF);
}

/// An image resource: signature, id, an empty name (its length byte and the pad), and the data.
inline Bytes Resource(unsigned id, const Bytes& data)
{
    Bytes resource{'8', 'B', 'I', 'M'};
    Half(resource, id);
    resource.insert(resource.end(), {0, 0});
    Word(resource, static_cast<uint32_t>(data.size()));
    resource.insert(resource.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
    {
        resource.push_back(0);
    }
    return resource;
}

/// A whole file: header, colour mode data, resources, no layers, then the image data as given.
inline Bytes File(int channels, int width, int height, unsigned mode, const Bytes& colourData, const Bytes& resources,
                  const Bytes& imageData)
{
    Bytes file{'8', 'B', 'P', 'S'};
    Half(file, 1);
    file.insert(file.end(), 6, 0);
    Half(file, static_cast<unsigned>(channels));
    Word(file, static_cast<uint32_t>(height));
    Word(file, static_cast<uint32_t>(width));
    Half(file, 8);
    Half(file, mode);
    Word(file, static_cast<uint32_t>(colourData.size()));
    file.insert(file.end(), colourData.begin(), colourData.end());
    Word(file, static_cast<uint32_t>(resources.size()));
    file.insert(file.end(), resources.begin(), resources.end());
    Word(file, 0);  // layers and masks
    file.insert(file.end(), imageData.begin(), imageData.end());
    return file;
}

/// Raw planes after the compression word 0.
inline Bytes Raw(const std::vector<Bytes>& planes)
{
    Bytes data;
    Half(data, 0);
    for (const Bytes& plane : planes)
    {
        data.insert(data.end(), plane.begin(), plane.end());
    }
    return data;
}

/// A colour table of entry i = (i, 255 - i, i / 2).
inline Bytes ColourTable()
{
    Bytes table;
    for (int plane = 0; plane < 3; ++plane)
    {
        for (int entry = 0; entry < 256; ++entry)
        {
            table.push_back(static_cast<unsigned char>(plane == 0 ? entry : plane == 1 ? 255 - entry : entry / 2));
        }
    }
    return table;
}

}  // namespace psdBytes
