#pragma once

#include "QL_ByteOrder.h"

#include <bit>
#include <cstdint>

/// A double is stored as its high word little-endian and then its low word big-endian: with the
/// double's big-endian bytes B0..B7 the stream holds B3 B2 B1 B0 B4 B5 B6 B7. Files depend on it.
inline void qlStoreDouble(unsigned char* bytes, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    qlStoreLittle32(bytes, static_cast<uint32_t>(bits >> 32));
    for (int i = 0; i < 4; ++i)
    {
        bytes[4 + i] = static_cast<unsigned char>(bits >> (24 - 8 * i));
    }
}

inline double qlLoadDouble(const unsigned char* bytes)
{
    uint64_t low = 0;
    for (int i = 0; i < 4; ++i)
    {
        low = (low << 8) | bytes[4 + i];
    }
    return std::bit_cast<double>((static_cast<uint64_t>(qlLoadLittle32(bytes)) << 32) | low);
}
