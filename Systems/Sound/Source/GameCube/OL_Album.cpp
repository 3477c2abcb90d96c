/*
 * Reads an album of tunes from a file and keeps the place in it that should play next. The
 * constructor parses the tunes into a map and starts the first one that has a name; AdvancePart
 * then steps through that tune's parts, and SwitchToTune moves to another. The place is a pointer
 * into the parts stored in the map plus a count of plays left, so whatever replaces a stored tune
 * must set the place again.
 */
#include "OL_Album.h"

#include "NUX_FatalError.h"
#include "QL_File.h"

namespace
{

constexpr int c_chunkNameBytes = 4;
constexpr int c_shortBytes = 2;
constexpr int c_wordBytes = 4;

void CheckChunk(const nuxString& name, const char* expected)
{
    if (name != expected)
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("Invaid chunk name: %s", name.c_str());
    }
}

void CheckVersion(uint32_t version, uint32_t expected)
{
    if (version != expected)
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("Invalid version: %x", version);
    }
}

}  // namespace

nuxString olAlbum::ImportChunkName(qlFile& file)
{
    char name[c_chunkNameBytes] = {};
    file.Read(name, c_chunkNameBytes, 1);
    return nuxString(name, c_chunkNameBytes);
}

// Builds the number with the highest byte first: the bytes 01 2C give 1 * 256 + 44 = 300. `bytes`
// must not exceed 4, the size of the buffer, which starts as zeros.
uint32_t olAlbum::ImportWord(qlFile& file, int bytes)
{
    unsigned char data[c_wordBytes] = {};
    file.Read(data, bytes, 1);
    uint32_t word = 0;
    for (int i = 0; i < bytes; ++i)
    {
        word = (word << 8) | data[i];
    }
    return word;
}

nuxString olAlbum::ImportString(qlFile& file)
{
    const uint32_t length = ImportWord(file, c_shortBytes);
    if (length == 0)
    {
        return nuxString();
    }
    std::vector<char> text(length);
    // A failed read gives an empty string, not a partly filled one.
    if (file.Read(text.data(), static_cast<int>(length), 1) != 1)
    {
        return nuxString();
    }
    return nuxString(text.data(), length);
}

olAlbum::olAlbum(qlFile& file)
{
    CheckChunk(ImportChunkName(file), "O3AL");
    CheckVersion(ImportWord(file, c_wordBytes), c_version);
    m_name = ImportString(file);
    const uint32_t tuneCount = ImportWord(file, c_shortBytes);
    if (tuneCount == 0)
    {
        nuxInternal::FatalErrorStream::s_instance << "AlbumStreamer Album needs at least one tune!\n";
    }
    // The end-of-file test stops the loop when the count promises more tunes than the file holds.
    for (uint32_t t = 0; t < tuneCount && !file.Eof(); ++t)
    {
        CheckChunk(ImportChunkName(file), "TUNE");
        CheckVersion(ImportWord(file, c_wordBytes), c_version);
        Tune tune;
        tune.m_name = ImportString(file);
        const uint32_t partCount = ImportWord(file, c_shortBytes);
        if (partCount == 0)
        {
            nuxInternal::FatalErrorStream::s_instance << "AlbumStreamer Tune needs at least one part!\n";
        }
        for (uint32_t p = 0; p < partCount && !file.Eof(); ++p)
        {
            Tune::Part part;
            part.m_fileName = ImportString(file);
            part.m_repeats = static_cast<int>(ImportWord(file, c_shortBytes));
            tune.m_parts.push_back(part);
        }
        Tune& stored = m_tunes[tune.m_name];
        const bool replacesCurrent = !m_currentTuneName.empty() && tune.m_name == m_currentTuneName;
        // Assigning over a tune with the same name can free the parts that m_currentPart points
        // into, hence the restart below.
        stored = tune;
        if (replacesCurrent || (m_currentTuneName.empty() && !tune.m_name.empty()))
        {
            // A replaced current tune starts again at its first part, so the position stays one of its parts.
            m_currentTuneName = tune.m_name;
            StartTune(stored);
        }
    }
}

// Keeps a pointer into `tune`, so pass the one stored in the map, not a local copy.
void olAlbum::StartTune(const Tune& tune)
{
    m_currentPart = tune.m_parts.empty() ? nullptr : &tune.m_parts.front();
    m_remaining = m_currentPart != nullptr ? m_currentPart->m_repeats : 0;
}

nuxString olAlbum::GetCurrentPartFilename() const
{
    return m_currentPart != nullptr ? m_currentPart->m_fileName : nuxString();
}

void olAlbum::AdvancePart()
{
    if (m_currentPart == nullptr)
    {
        return;
    }
    // With a repeat count of 2 the first call leaves 1 and stays, the second leaves 0 and moves
    // on. Counts of 0 and 1 both play once.
    if (--m_remaining > 0)
    {
        return;
    }
    const std::vector<Tune::Part>& parts = m_tunes.at(m_currentTuneName).m_parts;
    // The subtraction is valid because the pointer lies in this same vector. In a tune of three
    // parts, index 2 gives 3, which equals the size and wraps to 0.
    const size_t next = static_cast<size_t>(m_currentPart - parts.data()) + 1;
    m_currentPart = &parts[next == parts.size() ? 0 : next];
    m_remaining = m_currentPart->m_repeats;
}

bool olAlbum::SwitchToTune(const nuxString& name)
{
    const auto found = m_tunes.find(name);
    // An unknown name leaves the current tune and its place untouched; the current tune's own name
    // restarts it.
    if (found == m_tunes.end())
    {
        return false;
    }
    m_currentTuneName = name;
    StartTune(found->second);
    return true;
}
