#include "FuzzFiles.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "QL_Directory.h"
#include "QL_File.h"
#include "QL_PythonZip.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "QL_ZipArchive.h"
#include "QL_ZipFileDirectory.h"
#include "TestDisc.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int c_largestWritten = 1 << 18;  // bytes of each written form; what was read is far smaller
constexpr int c_mostItems = 4096;          // of one read, so that a long file of tiny values stays quick
constexpr int c_dataBytes = 4;             // of one BinaryData item

/// What the serialiser reads, in the order of its kinds: a reader that knows nothing of the file takes the values
/// of a block in this order, round and round.
enum ItemKind
{
    ItemKind_Integer,
    ItemKind_Float,
    ItemKind_String,
    ItemKind_Word,
    ItemKind_Short,
    ItemKind_OldString,
    ItemKind_Count,
    ItemKind_Data,
    ItemKind_Kinds,
    ItemKind_Block = ItemKind_Kinds,
};

struct Item
{
    int kind = ItemKind_Block;
    nuxString text;  // a block's name, or the string or word read
    nuxString comment;
    int number = 0;
    uint16_t shortNumber = 0;
    float value = 0.0f;
    uint8_t data[c_dataBytes] = {};
    std::vector<Item> children;
};

/// One value of `kind`, read or written.
void SerialiseValue(qlSerialiser& serialiser, Item& item)
{
    switch (item.kind)
    {
    case ItemKind_Integer:
        serialiser.Serialise(item.number);
        break;
    case ItemKind_Float:
        serialiser.Serialise(item.value);
        break;
    case ItemKind_String:
        serialiser.StringData(item.text);
        break;
    case ItemKind_Word:
        serialiser.Word(item.text);
        break;
    case ItemKind_Short:
        serialiser.Serialise(item.shortNumber);
        break;
    case ItemKind_OldString:
        serialiser.OldStringData(item.text);
        break;
    case ItemKind_Count:
        serialiser.SerialiseCount(item.number, 1);
        break;
    default:
        serialiser.BinaryData(item.data, c_dataBytes);
        break;
    }
    serialiser.TextNewLine();
}

/// The content of the block open now: blocks where one begins, values of each kind in turn between them.
void ReadContent(qlSerialiser& serialiser, std::vector<Item>& items, int& budget)
{
    for (int position = 0; !serialiser.BlockEnded() && budget > 0; ++position, --budget)
    {
        const int start = serialiser.Tell();
        Item item;
        item.text = serialiser.PeekOptionalBlockType();
        if (!item.text.empty())
        {
            serialiser.BeginBlock(item.text, &item.comment);
            ReadContent(serialiser, item.children, budget);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
        else
        {
            item.kind = position % ItemKind_Kinds;
            SerialiseValue(serialiser, item);
        }
        if (!serialiser.Good() || serialiser.Tell() == start)
        {
            return;
        }
        items.push_back(std::move(item));
    }
}

/// The blocks of a whole file, each with its content.
std::vector<Item> ReadFile(qlSerialiser& serialiser)
{
    std::vector<Item> blocks;
    int budget = c_mostItems;
    while (serialiser.Good() && !serialiser.Eof() && budget > 0)
    {
        Item block;
        block.text = serialiser.PeekOptionalBlockType();
        if (block.text.empty())
        {
            break;
        }
        serialiser.BeginBlock(block.text, &block.comment);
        ReadContent(serialiser, block.children, budget);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void Write(qlSerialiser& serialiser, std::vector<Item>& items)
{
    for (Item& item : items)
    {
        if (item.kind != ItemKind_Block)
        {
            SerialiseValue(serialiser, item);
            continue;
        }
        serialiser.BeginBlock(item.text, item.comment.empty() ? nullptr : &item.comment);
        Write(serialiser, item.children);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
    }
}

}  // namespace

void FuzzSerialiser(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the file.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser reader(stream.get());
    std::vector<Item> blocks = ReadFile(reader);
    // What was read is written in both forms, and each written form is read again.
    for (const bool written : {false, true})
    {
        qlTestOutput output(written, c_largestWritten);
        {
            qlSerialiser writer(&output.Stream());
            Write(writer, blocks);
        }
        const std::vector<unsigned char> bytes = output.Bytes();
        const std::unique_ptr<qlStream> again = qlTestInput(written, std::string(bytes.begin(), bytes.end()));
        qlSerialiser rereader(again.get());
        ReadFile(rereader);
    }
}

std::vector<std::vector<uint8_t>> SerialiserSeeds()
{
    // Two blocks, one inside the other, with a value of every kind in the order the target reads them, a comment
    // and an empty block.
    return FuzzRecordSeeds([](qlSerialiser& serialiser) {
        std::vector<Item> file(2);
        file[0].text = "Outer";
        file[0].comment = "the first";
        const char* texts[] = {"", "", "a \"quoted\"\ttext", "word", "", "old text", "", ""};
        for (int kind = 0; kind < ItemKind_Kinds; ++kind)
        {
            Item value;
            value.kind = kind;
            value.text = texts[kind];
            value.number = kind == ItemKind_Count ? 3 : -123456;
            value.shortNumber = 65535;
            value.value = 1.5e-3f;
            std::memcpy(value.data, "\x01\x7E\x7B\x00", c_dataBytes);
            file[0].children.push_back(value);
        }
        Item inner;
        inner.text = "Inner";
        inner.children.push_back(file[0].children[0]);
        file[0].children.push_back(inner);
        file[1].text = "Empty";
        Write(serialiser, file);
    });
}

namespace
{

constexpr char c_archiveName[] = "FUZZ.ZIP";
constexpr uint32_t c_centralEntrySignature = 0x02014b50;
constexpr size_t c_centralEntryBytes = 46;  // before the name
constexpr size_t c_nameLengthOffset = 28;
constexpr int c_mostEntries = 32;  // of one archive that the target opens
constexpr int c_readChunk = 37;    // bytes; odd, so that reads end inside lines and words

/// The names of the central directory's entries, found as a game's tool would list them, without the engine.
std::vector<std::string> EntryNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    for (size_t at = 0; at + c_centralEntryBytes <= size && names.size() < c_mostEntries; ++at)
    {
        const uint32_t signature = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t{data[at + 3]} << 24;
        if (signature != c_centralEntrySignature)
        {
            continue;
        }
        const size_t length = data[at + c_nameLengthOffset] | data[at + c_nameLengthOffset + 1] << 8;
        const size_t start = at + c_centralEntryBytes;
        names.emplace_back(reinterpret_cast<const char*>(data) + start, std::min(length, size - start));
    }
    return names;
}

/// Every way of reading an entry, each from its start.
void ReadEntry(const std::string& name, const char* mode)
{
    qlFile file(name.c_str(), mode);
    if (!file.IsOpen())
    {
        return;
    }
    char chunk[c_readChunk];
    while (file.Read(chunk, 1, c_readChunk) > 0)
    {
    }
    file.Seek(0, qlSeekType_Start);
    for (int line = 0; line < c_mostEntries && !file.Eof(); ++line)
    {
        file.Gets();
    }
    file.Seek(-3, qlSeekType_End);
    file.Getc();
    file.Getwc();
    file.Seek(-c_readChunk, qlSeekType_Current);
    file.Read(chunk, c_readChunk, 1);
    file.Tell();
    file.Size();
}

}  // namespace

void FuzzZipArchive(const uint8_t* data, size_t size)
{
    // The input is the archive. It is opened alone and with itself as its backup; every entry that its central
    // directory names is read in both modes, one that is itself an archive is opened from inside it, and the entries
    // are opened again from their folders.
    g_nuxDisplayFatalError = false;
    FuzzDisc().Write(c_archiveName, std::vector<uint8_t>(data, data + size));
    const std::vector<std::string> names = EntryNames(data, size);
    for (const nuxString& backup : {nuxString(nuxEmptyString), nuxString(c_archiveName)})
    {
        const qlZipArchive archive(c_archiveName, backup);
        for (const std::string& name : names)
        {
            ReadEntry(name, "rb");
            ReadEntry(name, "rt");
        }
        if (!names.empty())
        {
            const qlZipArchive inner(names.front().c_str(), nuxEmptyString);
            ReadEntry(names.back(), "rb");
        }
    }
    // Names below the current directory, as a game that lets the archive use it opens them: each entry from its own
    // folder by its file name, and from the top.
    const qlZipArchive archive(c_archiveName, nuxEmptyString);
    qlZipFileDirectory::GetDirectory()->UseCurrentPath(true);
    for (const std::string& name : names)
    {
        const size_t slash = name.rfind('/');
        const std::string folder = slash == std::string::npos ? "/" : "/" + name.substr(0, slash + 1);
        qlDirectory::Push(folder.c_str());
        ReadEntry(slash == std::string::npos ? name : name.substr(slash + 1), "rb");
        ReadEntry("/" + name, "rt");
        qlDirectory::Pop();
    }
    qlZipFileDirectory::GetDirectory()->UseCurrentPath(false);
}

std::vector<std::vector<uint8_t>> ZipArchiveSeeds()
{
    // Stored entries in folders and at the top, lines of both ends, an empty folder's entry, a deflated entry, and
    // an archive stored inside, as another tool writes them.
    const std::vector<uint8_t> inner = qlPythonZip("archive.writestr('deep/inner.txt', b'inside\\n')");
    std::string innerBytes;
    for (const uint8_t byte : inner)
    {
        innerBytes += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) + "0123456789abcdef"[byte & 15];
    }
    return {
        qlPythonZip("archive.writestr('inner.zip', b'" + innerBytes +
                    "')\n"
                    "archive.writestr('Menu/Menu.tdb', b'3505\\r\\n~IncludedFiles\\n{\\n}\\n')\n"
                    "archive.writestr('maps/', b'')\n"
                    "archive.writestr('text.txt', b'a\\r\\nb\\rc\\r\\n')\n"
                    "archive.writestr('packed.bin', b'x' * 100, zipfile.ZIP_DEFLATED)"),
        qlPythonZip("archive.writestr('one.bin', bytes(range(256)))"),
    };
}
