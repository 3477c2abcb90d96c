// Writes the demo's disc: a zip archive of stored entries holding the level's, the figure's and the bodies' scene
// files and textures, the title's font, baked from a TrueType font and written by the engine's own font writer, the
// menu's texts in a string table, and the menu's description and object database from the demo's source folder; and
// beside the archive, since the drive streams music from the disc itself, an album whose tune is a few bars of music
// synthesised here, and the bank of the bodies' contact sounds.

#include "AU_Album.h"
#include "AU_FontBaker.h"
#include "AU_TextureFile.h"
#include "AU_Track.h"
#include "AU_ZipArchive.h"
#include "DemoDiscFiles.h"
#include "DemoFiles.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "WS_StringTable.h"
#include "ZLX_Font.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_System.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int c_pavingStones = 4;  ///< a side of the ground's texture
constexpr float c_fontPixelHeight = 32.0f;
constexpr int c_fontImageSize = 256;

constexpr float c_beatSeconds = 0.25f;  ///< eighth notes at 120 beats a minute
constexpr int c_beatsABar = 8;
constexpr float c_noteDecay = 5.0f;       ///< per second
constexpr float c_noteLevel = 8000.0f;    ///< peak of one note; three sound together at most
constexpr float c_concertPitch = 440.0f;  ///< A4, note 69
constexpr int c_concertNote = 69;
constexpr int c_semitonesAnOctave = 12;
constexpr float c_stereoSpread = 0.3f;  ///< how far the arpeggio's notes move from side to side

/// What `write` puts through a serialiser in text form.
template <typename Writer>
Bytes TextFile(const Writer& write)
{
    return SerialisedFile<qlTextMemoryOutputStream>(write);
}

/// Paving stones, four a side, each a shade of moss green of its own, with dark joints between them.
auTextureImage Paving()
{
    constexpr uint32_t c_joint = 0x283020FF;
    static constexpr uint32_t c_stoneShades[] = {0x5A7040FF, 0x667A48FF, 0x50683CFF, 0x6E8050FF, 0x5E7444FF};
    constexpr int c_stone = c_textureSize / c_pavingStones;
    return OpaqueImage(c_textureSize, [](int row, int column) {
        const bool joint = row % c_stone == 0 || column % c_stone == 0;
        const int shade = (row / c_stone * 3 + column / c_stone * 7) % static_cast<int>(std::size(c_stoneShades));
        return joint ? c_joint : c_stoneShades[shade];
    });
}

/// Courses of grey stone blocks, each course set half a block along from the one below, with dark joints.
auTextureImage Masonry()
{
    constexpr uint32_t c_joint = 0x3A3632FF;
    static constexpr uint32_t c_blockShades[] = {0x8C8478FF, 0x9A9284FF, 0x80796EFF,
                                                 0xA49C8CFF, 0x948A7CFF, 0x877F73FF};
    constexpr int c_courseHeight = 16;
    constexpr int c_blockLength = 32;
    return OpaqueImage(c_textureSize, [](int row, int column) {
        const int course = row / c_courseHeight;
        const int along = column + (course % 2) * c_blockLength / 2;
        const bool joint = row % c_courseHeight == 0 || along % c_blockLength == 0;
        const int block = course * 5 + along / c_blockLength * 3;
        return joint ? c_joint : c_blockShades[block % std::size(c_blockShades)];
    });
}

/// The plain white texture that the render device draws untextured surfaces with.
auTextureImage White()
{
    constexpr int c_whiteSize = 8;
    return OpaqueImage(c_whiteSize, [](int, int) { return 0xFFFFFFFFu; });
}

/// The font file of `baked` in text form, naming `textureName` as its texture.
Bytes FontFile(const auBakedFont& baked, const char* textureName)
{
    zlxFont font;
    font.m_loadTexture = false;
    font.SetTextureName(textureName);
    for (const auBakedGlyph& glyph : baked.glyphs)
    {
        zlxFontGlyph& record = font.GetGlyphs()[glyph.code];
        record.m_isValid = true;
        record.m_textureFirst.Set(glyph.firstX, glyph.firstY);
        record.m_textureSecond.Set(glyph.secondX, glyph.secondY);
        record.m_offset.Set(glyph.offsetX, glyph.offsetY);
    }
    return TextFile([&font](qlSerialiser& serialiser) { font.Serialise(serialiser); });
}

/// The menu's texts by the keys that its database gives its items.
Bytes StringTableFile()
{
    const std::pair<const char*, const char*> texts[] = {
        {"TITLE", "NUX"},
        {"PLAY", "Play"},
        {"QUIT", "Quit"},
    };
    wessun::stringtable::StringTable table;
    for (const auto& [key, text] : texts)
    {
        table.Insert(key, text);
    }
    return TextFile([&table](qlSerialiser& serialiser) { table.Serialise(serialiser); });
}

float NoteFrequency(int note)
{
    return c_concertPitch *
           std::exp2(static_cast<float>(note - c_concertNote) / static_cast<float>(c_semitonesAnOctave));
}

/// Adds `value` to `sample`, held to the range of a sample.
void Mix(int16_t& sample, float value)
{
    const float sum = static_cast<float>(sample) + value;
    sample = static_cast<int16_t>(std::clamp(sum, static_cast<float>(INT16_MIN), static_cast<float>(INT16_MAX)));
}

/// Adds a plucked note, a sine and its octave dying away, of `seconds` from `start` seconds, panned by `pan`
/// (-1 left to 1 right).
void AddNote(auTrack& track, int note, float start, float seconds, float pan)
{
    const float frequency = NoteFrequency(note);
    const auto rate = static_cast<float>(auTrack::c_sampleRate);
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(seconds * rate);
    for (size_t index = 0; index < count && first + index < track.left.size(); ++index)
    {
        const float time = static_cast<float>(index) / rate;
        const float phase = 2.0f * static_cast<float>(M_PI) * frequency * time;
        const float value =
            c_noteLevel * std::exp(-c_noteDecay * time) * (std::sin(phase) + 0.3f * std::sin(2 * phase));
        Mix(track.left[first + index], value * (1.0f - pan) / 2);
        Mix(track.right[first + index], value * (1.0f + pan) / 2);
    }
}

/// Four bars of arpeggios over a bass, through A minor, F, C and G; the tune loops them.
auTrack Music()
{
    struct Bar
    {
        int bass;
        int chord[3];
    };
    const Bar bars[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int pattern[c_beatsABar] = {0, 1, 2, 1, 0, 1, 2, 1};
    const float barSeconds = c_beatSeconds * c_beatsABar;
    auTrack track;
    const auto samples = static_cast<size_t>(barSeconds * std::size(bars) * auTrack::c_sampleRate);
    track.left.assign(samples, 0);
    track.right.assign(samples, 0);
    for (size_t bar = 0; bar < std::size(bars); ++bar)
    {
        const float barStart = barSeconds * static_cast<float>(bar);
        AddNote(track, bars[bar].bass, barStart, barSeconds, 0.0f);
        for (int beat = 0; beat < c_beatsABar; ++beat)
        {
            const int step = pattern[beat];
            const float pan = c_stereoSpread * static_cast<float>(step - 1);
            AddNote(track, bars[bar].chord[step] + (beat >= c_beatsABar / 2 ? c_semitonesAnOctave : 0),
                    barStart + c_beatSeconds * static_cast<float>(beat), c_beatSeconds * 2, pan);
        }
    }
    return track;
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

/// A file of the demo's source folder, or nothing when it cannot be read.
Bytes SourceFile(const std::string& folder, const std::string& name)
{
    std::ifstream file(folder + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s SOURCE-FOLDER DISC-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const std::filesystem::path disc = argv[2];
    std::string error;
    auBakedFont baked;
    if (!auBakeFont(auDefaultFontFile(), c_fontPixelHeight, ' ', '~', c_fontImageSize, &baked, &error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    // The level's files are built with the engine's own classes, whose meshes need the console's render device.
    zlSystem::CheckVersion(zlSystem::c_version, zlSystem::c_configuration);
    zlSystem::StartupInternal();
    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    if (device == nullptr)
    {
        std::fprintf(stderr, "%s: no render device\n", argv[0]);
        return 1;
    }
    device->Startup();
    std::vector<NamedFile> entries = {
        {std::string(demoFiles::c_groundTexture) + ".tpl", TextureFile(Paving(), &error)},
        {std::string(demoFiles::c_propTexture) + ".tpl", TextureFile(Masonry(), &error)},
        {"blankwhite_8x8.tpl", TextureFile(White(), &error)},
        {"title.tpl", TextureFile(baked.image, &error)},
        {"fonts/title.ztx", FontFile(baked, "title")},
        {"Strings.txt", StringTableFile()},
        {"Title.ui", SourceFile(source, "Title.ui")},
        {"Menu.tmd", SourceFile(source, "Menu.tmd")},
        {"Menu.tdb", SourceFile(source, "Menu.tdb")},
        FigureFile(*device),
    };
    for (NamedFile& file : LevelFiles(*device))
    {
        entries.push_back(std::move(file));
    }
    for (NamedFile& file : BodyFiles(*device, &error))
    {
        entries.push_back(std::move(file));
    }
    zlSystem::Shutdown();  // shuts the device down and deletes it
    auZipArchive zip;
    for (const auto& [name, bytes] : entries)
    {
        if (bytes.empty())
        {
            std::fprintf(stderr, "%s: cannot write %s %s\n", argv[0], name.c_str(), error.c_str());
            return 1;
        }
        zip.Add(name, bytes);
    }
    const auAlbum album{"demo", {{"loop", {{"music/loop", 1}}}}};
    std::vector<NamedFile> files = {
        {"Demo.zip", zip.Bytes()},
        {"music/loop.adp", Music().Write()},
        {"music/demo.alb", album.Write()},
    };
    for (NamedFile& file : BodySoundFiles())
    {
        files.push_back(std::move(file));
    }
    for (const auto& [name, bytes] : files)
    {
        if (!WriteFile(disc / name, bytes))
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (disc / name).c_str());
            return 1;
        }
    }
    return 0;
}
