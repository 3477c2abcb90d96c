#pragma once

// The fuzz targets. Each takes one input of any bytes; it must end, touch only memory of its own and
// leak nothing, whatever the bytes are.

#include <cstddef>
#include <cstdint>
#include <vector>

using FuzzTarget = void (*)(const uint8_t* data, size_t size);
/// Valid inputs for a target, made at run time by the writers (Authoring's and the engine's own).
using FuzzSeeds = std::vector<std::vector<uint8_t>> (*)();

struct FuzzTargetEntry
{
    const char* name;
    FuzzTarget run;
    FuzzSeeds seeds;  ///< null while a target has none
};

/// nuxhost's script, as its text.
void FuzzScript(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> ScriptSeeds();
/// nuxhost's command line, its arguments separated by NUL bytes.
void FuzzOptions(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> OptionsSeeds();
/// A pad configuration file, in either form, read as a game reads its controller settings.
void FuzzPadConfiguration(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> PadConfigurationSeeds();
/// A font file, in either form, read as the font manager reads it; text is laid out in one line and wrapped, and
/// the font written in both forms.
void FuzzFont(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> FontSeeds();
/// An effect group's record, in either form, read with the five effects; what was read is updated and drawn.
void FuzzEffectGroup(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> EffectGroupSeeds();
/// A user-interface description, in either form, read with the library's screens and items, driven through its
/// screens, drawn with a font from the disc and written in both forms.
void FuzzMenuDescription(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> MenuDescriptionSeeds();
/// A ".jtf" texture file, read as the console texture reads it, and its pixels.
void FuzzJaskarTexture(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> JaskarTextureSeeds();
/// A Photoshop file, read as the console texture reads it, and its pixels.
void FuzzPhotoshopImage(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> PhotoshopImageSeeds();
/// A BSP tree record, in either form, then rays and spheres sent through what was read.
void FuzzBSPTree(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> BSPTreeSeeds();
/// A scene of animation prototypes, source sets and embedded actors, in either form, read, built and played.
void FuzzAnimationScene(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> AnimationSceneSeeds();
/// An animation sound source's record, in either form, and the sound file that it names (FuzzFiles.h); the samples
/// that loaded are read, and its controller and a clone's are run.
void FuzzAnimationSound(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> AnimationSoundSeeds();
/// A collision scene file, in either form, read into the started collision scene and queried.
void FuzzCollisionScene(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> CollisionSceneSeeds();
/// A collision node record, in either form, then the node enabled, ticked, cloned and written.
void FuzzCollisionNode(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> CollisionNodeSeeds();
/// A sound bank's four files (FuzzFiles.h: table, samples, names, envelopes), loaded from the disc; its sounds
/// play on voices, flat and heard from a place, for some audio frames and the bank is unloaded under them.
void FuzzSoundBank(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> SoundBankSeeds();
/// An album, opened beside two good tracks, played through the mixer and switched between its tunes.
void FuzzAlbum(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> AlbumSeeds();
/// A disc track, played through the mixer from a good album.
void FuzzTrack(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> TrackSeeds();

/// Blocks and values of every kind, in either form, read as a loader that knows nothing of the file would, then
/// written in both forms and read again.
void FuzzSerialiser(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> SerialiserSeeds();
/// A string table, in either form, its texts looked up and the table written in both forms.
void FuzzStringTable(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> StringTableSeeds();
/// A zip archive, opened alone and with itself as its backup, every entry that it lists read in both modes, and an
/// archive inside it opened.
void FuzzZipArchive(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> ZipArchiveSeeds();
/// A dictionary and a database (FuzzFiles.h), each in either form, the database opened both ways, its objects
/// walked and it is written in both forms.
void FuzzDatabase(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> DatabaseSeeds();
/// A TPL file, loaded as the console texture loads it and sampled across a rectangle by the console's device.
void FuzzTextureFile(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> TextureFileSeeds();
/// A scene file, in either form, with every registered node class: placed before a camera, built, played and
/// ticked, drawn through a display as read and compiled, written in both forms and deleted.
void FuzzScene(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> SceneSeeds();

inline constexpr FuzzTargetEntry c_fuzzTargets[] = {
    {"script", FuzzScript, ScriptSeeds},
    {"options", FuzzOptions, OptionsSeeds},
    {"padconfig", FuzzPadConfiguration, PadConfigurationSeeds},
    {"font", FuzzFont, FontSeeds},
    {"menu", FuzzMenuDescription, MenuDescriptionSeeds},
    {"jtf", FuzzJaskarTexture, JaskarTextureSeeds},
    {"psd", FuzzPhotoshopImage, PhotoshopImageSeeds},
    {"bsptree", FuzzBSPTree, BSPTreeSeeds},
    {"animation", FuzzAnimationScene, AnimationSceneSeeds},
    {"effects", FuzzEffectGroup, EffectGroupSeeds},
    {"collisionscene", FuzzCollisionScene, CollisionSceneSeeds},
    {"collisionnode", FuzzCollisionNode, CollisionNodeSeeds},
    {"animationsound", FuzzAnimationSound, AnimationSoundSeeds},
    {"soundbank", FuzzSoundBank, SoundBankSeeds},
    {"album", FuzzAlbum, AlbumSeeds},
    {"track", FuzzTrack, TrackSeeds},
    {"serialiser", FuzzSerialiser, SerialiserSeeds},
    {"stringtable", FuzzStringTable, StringTableSeeds},
    {"zip", FuzzZipArchive, ZipArchiveSeeds},
    {"database", FuzzDatabase, DatabaseSeeds},
    {"tpl", FuzzTextureFile, TextureFileSeeds},
    {"scene", FuzzScene, SceneSeeds},
};
