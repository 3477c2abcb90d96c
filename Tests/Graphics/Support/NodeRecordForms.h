#pragma once

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "ZL_SceneNode.h"

#include <string>
#include <vector>

/// One node's record, as a block of its class name around its SerialiseData, in the binary or the text form.
namespace nodeRecordForms
{
inline std::string Write(zlSceneNode& node, const char* blockName, bool binary)
{
    qlTestOutput output(binary, 1 << 20);
    qlSerialiser serialiser(&output.Stream());
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    const std::vector<unsigned char> bytes = output.Bytes();
    return serialiser.Good() ? std::string(bytes.begin(), bytes.end()) : std::string();
}

/// True when the whole record was read with the stream still good.
inline bool Read(const std::string& record, zlSceneNode& node, const char* blockName, bool binary)
{
    auto input = qlTestInput(binary, record);
    qlSerialiser serialiser(input.get());
    serialiser.BeginBlock(blockName, nullptr);
    node.SerialiseData(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
    return serialiser.Good();
}
}  // namespace nodeRecordForms
