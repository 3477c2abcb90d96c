#pragma once

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZL_SceneNode.h"

#include <string>
#include <vector>

/// One node's record, as a block of its class name around its SerialiseData, in the binary or the text form.
namespace nodeRecordForms
{
inline void Serialise(qlSerialiser& serialiser, zlSceneNode& node, const char* blockName)
{
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

/// Empty when the stream failed.
inline std::string Write(zlSceneNode& node, const char* blockName, bool binary)
{
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) { Serialise(serialiser, node, blockName); });
}

/// True when the whole record was read with the stream still good.
inline bool Read(const std::string& record, zlSceneNode& node, const char* blockName, bool binary)
{
    return qlTestRead(binary, record, [&](qlSerialiser& serialiser) { Serialise(serialiser, node, blockName); });
}
}  // namespace nodeRecordForms
