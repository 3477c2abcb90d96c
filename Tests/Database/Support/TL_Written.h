#pragma once

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <string>
#include <vector>

/// What `write` puts through a serialiser in one form, as the bytes of a file.
template <typename Write>
std::string tlWritten(bool binary, Write&& write, int capacity = 1 << 20)
{
    qlTestOutput output(binary, capacity);
    {
        qlSerialiser serialiser(&output.Stream());
        write(serialiser);
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    return std::string(bytes.begin(), bytes.end());
}
