// Writes the demo's disc: a zip archive of stored entries holding the cube's checkerboard texture, the title's
// font, baked from a TrueType font and written by the engine's own font writer, the menu's texts in a string table,
// and the menu's description and object database from the demo's source folder.

#include "AU_FontBaker.h"
#include "AU_TextureFile.h"
#include "QL_MemoryStreams.h"
#include "QL_Serialiser.h"
#include "WS_StringTable.h"
#include "ZLX_Font.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int c_textureSize = 64;
constexpr int c_checkerSquares = 4;
constexpr uint32_t c_lightSquare = 0xF0C040FF;  ///< 0xRRGGBBAA
constexpr uint32_t c_darkSquare = 0x3050A0FF;
constexpr float c_fontPixelHeight = 32.0f;
constexpr int c_fontImageSize = 256;
constexpr int c_textFileCapacity = 256 * 1024;

using Bytes = std::vector<uint8_t>;

/// A zip archive of stored entries, as the file library reads them: little-endian records, each entry's
/// local header and bytes, then the central directory and its end record.
class ZipWriter
{
public:
    void Add(const std::string& name, const Bytes& data)
    {
        const uint32_t crc = Crc32(data);
        const auto offset = static_cast<uint32_t>(m_archive.size());
        Record(m_archive, c_localSignature, name, data, crc, 0);
        m_archive.insert(m_archive.end(), name.begin(), name.end());
        m_archive.insert(m_archive.end(), data.begin(), data.end());
        Record(m_directory, c_centralSignature, name, data, crc, offset);
        m_directory.insert(m_directory.end(), name.begin(), name.end());
        ++m_entries;
    }

    Bytes Finish() const
    {
        Bytes zip = m_archive;
        zip.insert(zip.end(), m_directory.begin(), m_directory.end());
        Word(zip, c_endSignature);
        Half(zip, 0);  // this disc, and the one the directory starts on
        Half(zip, 0);
        Half(zip, m_entries);
        Half(zip, m_entries);
        Word(zip, static_cast<uint32_t>(m_directory.size()));
        Word(zip, static_cast<uint32_t>(m_archive.size()));
        Half(zip, 0);  // comment length
        return zip;
    }

private:
    static constexpr uint32_t c_localSignature = 0x04034B50;
    static constexpr uint32_t c_centralSignature = 0x02014B50;
    static constexpr uint32_t c_endSignature = 0x06054B50;
    static constexpr uint16_t c_version = 20;
    static constexpr uint16_t c_firstDay = 0x21;  ///< 1 January 1980, so that the archive never changes
    static constexpr uint32_t c_crcPolynomial = 0xEDB88320;

    static void Half(Bytes& out, uint32_t value)
    {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    static void Word(Bytes& out, uint32_t value)
    {
        Half(out, value & 0xFFFF);
        Half(out, value >> 16);
    }

    static uint32_t Crc32(const Bytes& data)
    {
        uint32_t crc = 0xFFFFFFFF;
        for (const uint8_t byte : data)
        {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
            {
                crc = (crc >> 1) ^ ((crc & 1) != 0 ? c_crcPolynomial : 0);
            }
        }
        return ~crc;
    }

    /// The fields that a local header and a directory entry share, with those only the directory has.
    static void Record(Bytes& out, uint32_t signature, const std::string& name, const Bytes& data, uint32_t crc,
                       uint32_t offset)
    {
        const bool central = signature == c_centralSignature;
        Word(out, signature);
        if (central)
        {
            Half(out, c_version);  // made by
        }
        Half(out, c_version);  // needed
        Half(out, 0);          // flags
        Half(out, 0);          // stored
        Half(out, 0);          // time
        Half(out, c_firstDay);
        Word(out, crc);
        Word(out, static_cast<uint32_t>(data.size()));
        Word(out, static_cast<uint32_t>(data.size()));
        Half(out, static_cast<uint32_t>(name.size()));
        Half(out, 0);  // extra field
        if (central)
        {
            Half(out, 0);  // comment
            Half(out, 0);  // disc
            Half(out, 0);  // internal attributes
            Word(out, 0);  // external attributes
            Word(out, offset);
        }
    }

    Bytes m_archive;
    Bytes m_directory;
    uint16_t m_entries = 0;
};

Bytes TextureFile(const auTextureImage& image, std::string* error)
{
    auTextureFile file;
    return file.Add(image, error) ? file.Bytes() : Bytes();
}

auTextureImage Checkerboard()
{
    auTextureImage image;
    image.width = c_textureSize;
    image.height = c_textureSize;
    image.format = GX_TF_RGB565;
    image.opaque = true;
    const int square = c_textureSize / c_checkerSquares;
    for (int row = 0; row < c_textureSize; ++row)
    {
        for (int column = 0; column < c_textureSize; ++column)
        {
            const bool light = (row / square + column / square) % 2 == 0;
            image.texels.push_back(light ? c_lightSquare : c_darkSquare);
        }
    }
    return image;
}

/// What `write` puts through a serialiser in text form.
template <typename Writer>
Bytes TextFile(const Writer& write)
{
    Bytes buffer(c_textFileCapacity);
    qlTextMemoryOutputStream stream(buffer.data(), static_cast<int>(buffer.size()));
    {
        qlSerialiser serialiser(&stream);
        write(serialiser);
    }
    buffer.resize(static_cast<size_t>(stream.Tell()));
    return buffer;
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
        std::fprintf(stderr, "usage: %s SOURCE-FOLDER ARCHIVE.zip\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const char* archiveName = argv[2];
    std::string error;
    auBakedFont baked;
    if (!auBakeFont(auDefaultFontFile(), c_fontPixelHeight, ' ', '~', c_fontImageSize, &baked, &error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    const std::pair<std::string, Bytes> entries[] = {
        {"checker.tpl", TextureFile(Checkerboard(), &error)}, {"title.tpl", TextureFile(baked.image, &error)},
        {"fonts/title.ztx", FontFile(baked, "title")},        {"Strings.txt", StringTableFile()},
        {"Title.ui", SourceFile(source, "Title.ui")},         {"Menu.tmd", SourceFile(source, "Menu.tmd")},
        {"Menu.tdb", SourceFile(source, "Menu.tdb")},
    };
    ZipWriter zip;
    for (const auto& [name, bytes] : entries)
    {
        if (bytes.empty())
        {
            std::fprintf(stderr, "%s: cannot write %s %s\n", argv[0], name.c_str(), error.c_str());
            return 1;
        }
        zip.Add(name, bytes);
    }
    const Bytes archive = zip.Finish();
    std::ofstream file(archiveName, std::ios::binary);
    file.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    if (!file.flush())
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], archiveName);
        return 1;
    }
    return 0;
}
