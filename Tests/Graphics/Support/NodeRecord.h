#pragma once

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZL_SceneNode.h"

#include <cstdint>
#include <string>
#include <vector>

/// One node's record, as a block of its class name around its SerialiseData, in the binary or the text form, for
/// tests of what a class writes and reads.
namespace nodeRecord
{
inline void Serialise(qlSerialiser& serialiser, zlSceneNode& node, const char* blockName)
{
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

/// The record in either form; empty when the stream failed.
inline std::string Write(zlSceneNode& node, const char* blockName, bool binary)
{
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) { Serialise(serialiser, node, blockName); });
}

/// True when the whole record was read with the stream still good.
inline bool Read(const std::string& record, zlSceneNode& node, const char* blockName, bool binary)
{
    return qlTestRead(binary, record, [&](qlSerialiser& serialiser) { Serialise(serialiser, node, blockName); });
}

/// The binary record as bytes, for tests that patch it; empty when the stream failed.
inline std::vector<uint8_t> Write(zlSceneNode& node, const char* blockName)
{
    const std::string record = Write(node, blockName, true);
    return std::vector<uint8_t>(record.begin(), record.end());
}

inline bool Read(const std::vector<uint8_t>& bytes, zlSceneNode& node, const char* blockName)
{
    return Read(std::string(bytes.begin(), bytes.end()), node, blockName, true);
}

/// Where a binary block's content starts: after "QUIB", '~', the name and its terminator, the comment flag and the
/// size.
inline size_t ContentOffset(const std::string& blockName)
{
    return 4 + 1 + blockName.size() + 1 + 1 + 4;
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
