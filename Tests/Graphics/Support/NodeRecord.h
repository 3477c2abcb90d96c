#pragma once

#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "ZL_SceneNode.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/// One node's record in the binary form, as a block of its class name around its SerialiseData, for tests of
/// what a class writes and reads.
namespace nodeRecord
{
inline constexpr int c_bufferSize = 1 << 16;

/// Where a block's content starts: after "QUIB", '~', the name and its terminator, the comment flag and the size.
inline size_t ContentOffset(const std::string& blockName)
{
    return 4 + 1 + blockName.size() + 1 + 1 + 4;
}

inline std::vector<uint8_t> Write(zlSceneNode& node, const char* blockName)
{
    std::vector<uint8_t> buffer(c_bufferSize);
    qlBinaryMemoryOutputStream stream(buffer.data(), c_bufferSize);
    qlSerialiser serialiser(&stream);
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    buffer.resize(serialiser.Good() ? static_cast<size_t>(stream.Tell()) : 0);
    return buffer;
}

/// True when the whole record was read with the stream still good.
inline bool Read(std::vector<uint8_t> bytes, zlSceneNode& node, const char* blockName)
{
    qlBinaryMemoryInputStream stream(bytes.data(), static_cast<int>(bytes.size()));
    qlSerialiser serialiser(&stream);
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    return serialiser.Good();
}

/// Overwrites the little-endian 32-bit word at `offset`.
inline void PatchWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word)
{
    for (int index = 0; index < 4; ++index)
    {
        bytes[offset + static_cast<size_t>(index)] = static_cast<uint8_t>(word >> (8 * index));
    }
}
}  // namespace nodeRecord
