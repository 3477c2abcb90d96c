/*
 * Decodes the fixed parts of zip local headers and central directory entries into structs, each
 * constructor loading its little-endian fields by offset from a pointer just past the four-byte
 * signature.
 */
#pragma once

#include "QL_ByteOrder.h"

#include <cstdint>

/// The zip records this reader knows, with their fixed parts after the signature.
constexpr uint32_t c_zipLocalHeaderSignature = 0x04034b50;
constexpr uint32_t c_zipCentralEntrySignature = 0x02014b50;
constexpr uint32_t c_zipEndOfDirectorySignature = 0x06054b50;

// Excludes the signature, so an entry's name starts 4 + 26 = 30 bytes into its local header.
constexpr int c_zipLocalHeaderBytes = 26;
constexpr int c_zipCentralEntryBytes = 42;
constexpr int c_zipDataDescriptorBytes = 12;

// With this bit set, the local header's sizes may be zero, the real ones following the data in a
// descriptor.
constexpr uint16_t c_zipFlagDataDescriptor = 0x0008;
constexpr uint16_t c_zipMethodStored = 0;
constexpr uint16_t c_zipMethodDeflated = 8;

struct qlZipLocalHeader
{
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;

    explicit qlZipLocalHeader(const unsigned char* bytes)
        : flags(qlLoadLittle16(bytes + 2)), method(qlLoadLittle16(bytes + 4)),
          compressedSize(qlLoadLittle32(bytes + 14)), uncompressedSize(qlLoadLittle32(bytes + 18)),
          nameLength(qlLoadLittle16(bytes + 22)), extraLength(qlLoadLittle16(bytes + 24))
    {
    }
};

struct qlZipCentralEntry
{
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint32_t localHeaderOffset = 0;

    // Needs 42 readable bytes, as the load at 38 ends with byte 41. Name, extra field and comment
    // follow, so the next record starts at `bytes` + 42 plus the three lengths.
    explicit qlZipCentralEntry(const unsigned char* bytes)
        : nameLength(qlLoadLittle16(bytes + 24)), extraLength(qlLoadLittle16(bytes + 26)),
          commentLength(qlLoadLittle16(bytes + 28)), localHeaderOffset(qlLoadLittle32(bytes + 38))
    {
    }
};
