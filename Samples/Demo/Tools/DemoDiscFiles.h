#pragma once

// What the parts of the demo's disc writer share: files as bytes, a serialiser's output as a file, and the scene
// files that it builds with the engine's classes on the render device it starts, and saves with the engine's
// scene writer.

#include "QL_Serialiser.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class zlRenderDeviceBase;

using Bytes = std::vector<uint8_t>;
using NamedFile = std::pair<std::string, Bytes>;

/// The largest serialised file the writer makes.
constexpr int c_serialisedFileCapacity = 1024 * 1024;

/// What `write` puts through a serialiser on a memory stream of type `Stream` (binary or text).
template <typename Stream, typename Writer>
Bytes SerialisedFile(const Writer& write)
{
    Bytes buffer(c_serialisedFileCapacity);
    Stream stream(buffer.data(), static_cast<int>(buffer.size()));
    {
        qlSerialiser serialiser(&stream);
        write(serialiser);
        if (!serialiser.Good())
        {
            return Bytes();
        }
    }
    buffer.resize(static_cast<size_t>(stream.Tell()));
    return buffer;
}

/// The level's scene and the prototype of its props, as scene files for the archive.
std::vector<NamedFile> LevelFiles(zlRenderDeviceBase& device);

/// The figure: its animation prototype with a skinned mesh, its walk and idle cycles and an actor, in one file.
NamedFile FigureFile(zlRenderDeviceBase& device);
