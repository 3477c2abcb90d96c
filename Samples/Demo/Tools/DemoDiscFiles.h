#pragma once

// What the parts of the demo's disc writer share: files as bytes, a serialiser's output as a file, the textures it
// draws, the level's standing stones, and the scene files that it builds with the engine's classes on the render
// device it starts, and saves with the engine's scene writer.

#include "AU_TextureFile.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "ZL_MeshOptimiseOptions.h"
#include "ZL_SceneNode.h"
#include "ZL_SceneOptimiser.h"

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

/// Texels a side of the textures the writer draws.
constexpr int c_textureSize = 64;

/// A texture file of the one image; empty, with `error` saying why, when the image cannot be stored.
inline Bytes TextureFile(const auTextureImage& image, std::string* error)
{
    auTextureFile file;
    return file.Add(image, error) ? file.Bytes() : Bytes();
}

/// An opaque square image of `size` texels a side, each 0xRRGGBBAA as `texel` gives it.
template <typename Texel>
auTextureImage OpaqueImage(int size, const Texel& texel)
{
    auTextureImage image;
    image.width = size;
    image.height = size;
    image.format = GX_TF_RGB565;
    image.opaque = true;
    for (int row = 0; row < size; ++row)
    {
        for (int column = 0; column < size; ++column)
        {
            image.texels.push_back(texel(row, column));
        }
    }
    return image;
}

/// The level's standing stones: blocks on a square of twice the half width, standing the height high, before their
/// scale.
constexpr float c_stoneHalfWidth = 0.45f;
constexpr float c_stoneHeight = 2.2f;

/// Where the stones stand: x, y, a turn about z and a scale. An inner ring round the centre, and a few going off
/// into the fog. The bodies' collision scene has them too.
constexpr float c_stones[][4] = {
    {7.0f, 0.0f, 0.1f, 1.0f},    {4.9f, 4.9f, 0.7f, 0.9f},    {0.0f, 7.0f, 0.3f, 1.1f},    {-4.9f, 4.9f, 1.2f, 0.95f},
    {-7.0f, 0.0f, 0.5f, 1.0f},   {-4.9f, -4.9f, 0.9f, 1.05f}, {0.0f, -7.0f, 0.2f, 0.9f},   {4.9f, -4.9f, 1.4f, 1.0f},
    {15.0f, 6.0f, 0.4f, 1.4f},   {-13.0f, 12.0f, 1.0f, 1.3f}, {-16.0f, -9.0f, 0.6f, 1.5f}, {10.0f, -15.0f, 1.1f, 1.2f},
    {19.0f, -19.0f, 0.3f, 1.6f}, {-20.0f, 19.0f, 0.8f, 1.6f},
};

/// What optimising a tree before it is saved works out: the bounding spheres of its meshes.
constexpr uint32_t c_boundsOptions = static_cast<uint32_t>(zlSceneOptimiser::Recurse) | zlMeshOptimise_BoundingSphere;

/// The scene file of `root` and its children, in binary form.
inline Bytes SceneFile(zlSceneNode& root)
{
    return SerialisedFile<qlBinaryMemoryOutputStream>(
        [&root](qlSerialiser& serialiser) { root.Serialise(serialiser); });
}

/// The level's scene and the prototype of its props, as scene files for the archive.
std::vector<NamedFile> LevelFiles(zlRenderDeviceBase& device);

/// The figure: its animation prototype with a skinned mesh, its walk and idle cycles and an actor, in one file.
NamedFile FigureFile(zlRenderDeviceBase& device);

/// The bouncing bodies', for the archive: the ground's collision scene, the ball's and the crate's prototypes,
/// the puff's effect group and the textures of all three. A file that cannot be written is empty, with `error`
/// saying why.
std::vector<NamedFile> BodyFiles(zlRenderDeviceBase& device, std::string* error);

/// The bank of the bodies' contact sounds and its names, for the disc itself, where the sound library reads banks.
std::vector<NamedFile> BodySoundFiles();
