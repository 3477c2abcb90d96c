#include "QL_ZipArchive.h"

#include "NUX_FatalError.h"
#include "QL_ByteCount.h"
#include "QL_ZipFileDirectory.h"
#include "QL_ZipRecords.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr char c_bothCorrupt[] = "GDROM error: \"%s\" main and backup files corrupt";
constexpr char c_corruptWithoutBackup[] = "GDROM error: file \"%s\" corrupt, no backup";

struct PendingEntry
{
    nuxString name;
    int offset = 0;
    int index = 0;  ///< its place in the archive
    int group = 0;  ///< the place of the first entry under the same top-level name
};

/// The top-level name of an entry as the zip directory reads it: up to the first slash or NUL.
std::string_view TopLevelName(const nuxString& name)
{
    const char* text = name.c_str();
    return std::string_view(text, std::strcspn(text, "/"));
}

/// Brings the entries under one top-level name together, each group where its first entry stood and the
/// entries of a group in archive order. Entries under different top-level names meet nowhere below the top
/// level, so registering in this order builds the same tree, down to the order of every sibling list, as the
/// archive's order; but the records under one name are made one after another and so lie side by side,
/// which a lookup's walk along a sibling list feels.
void GroupByTopLevelName(std::vector<PendingEntry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const PendingEntry& a, const PendingEntry& b) {
        const int order = TopLevelName(a.name).compare(TopLevelName(b.name));
        return order != 0 ? order < 0 : a.index < b.index;
    });
    for (size_t first = 0; first < entries.size();)
    {
        size_t next = first;
        const std::string_view name = TopLevelName(entries[first].name);
        while (next < entries.size() && TopLevelName(entries[next].name) == name)
        {
            entries[next++].group = entries[first].index;
        }
        first = next;
    }
    std::sort(entries.begin(), entries.end(), [](const PendingEntry& a, const PendingEntry& b) {
        return a.group != b.group ? a.group < b.group : a.index < b.index;
    });
}

bool ReadSignature(qlFile& file, uint32_t& signature)
{
    unsigned char bytes[4] = {};
    const bool read = file.Read(bytes, sizeof bytes, 1) == 1;
    signature = read ? qlLoadLittle32(bytes) : 0;
    return read;
}

/// Passes over `bytes` when the archive has them; false when they would run past its end.
bool Skip(qlFile& file, int64_t bytes)
{
    if (bytes > file.Size() - file.Tell())
    {
        return false;
    }
    return bytes == 0 || file.Seek(static_cast<int32_t>(bytes), qlSeekType_Current);
}

/// Reads the local header at `offset` and passes over its name and extra field.
bool ReadLocalHeader(qlFile& file, int offset, unsigned char (&header)[c_zipLocalHeaderBytes])
{
    uint32_t signature = 0;
    if (!file.Seek(offset, qlSeekType_Start) || !ReadSignature(file, signature))
    {
        return false;
    }
    if (signature != c_zipLocalHeaderSignature)
    {
        file.Seek(offset, qlSeekType_Start);
        return false;
    }
    if (file.Read(header, sizeof header, 1) != 1)
    {
        return false;
    }
    const qlZipLocalHeader fields(header);
    return Skip(file, int64_t{fields.nameLength} + fields.extraLength);
}

void Report(const char* format, const char* name)
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(format, name);
}
}  // namespace

qlZipArchive::qlZipArchive(const nuxString& name, const nuxString& backupName)
{
    m_main = std::make_unique<qlFile>();
    if (backupName != nuxEmptyString)
    {
        m_backup = std::make_unique<qlFile>();
    }
    if (!m_main->Open(name, "rb"))
    {
        m_error = m_main->LastError();
        m_main.reset();
        m_backup.reset();
        return;
    }
    if (m_backup)
    {
        if (!m_backup->Open(backupName, "rb"))
        {
            m_error = m_backup->LastError();
            m_main.reset();
            m_backup.reset();
            return;
        }
        if (m_backup->Size() != m_main->Size())
        {
            m_error = qlFileError_BackupSize;
            m_main.reset();
            m_backup.reset();
            return;
        }
    }
    if (!Scan())
    {
        m_error = qlFileError_ZipFormat;
        Report("Failed to find header signature for %s\n", name.c_str());
        m_main.reset();
        m_backup.reset();
    }
}

qlZipArchive::~qlZipArchive()
{
    qlZipFileDirectory::GetDirectory()->DeleteRecord(nullptr, nullptr, this);
}

bool qlZipArchive::Scan()
{
    // Entries are registered only once the whole archive has proved sound.
    std::vector<PendingEntry> entries;
    qlFile& file = *m_main;
    for (;;)
    {
        uint32_t signature = 0;
        ReadSignature(file, signature);
        if (signature == c_zipEndOfDirectorySignature)
        {
            break;
        }
        if (signature == c_zipLocalHeaderSignature)
        {
            unsigned char bytes[c_zipLocalHeaderBytes];
            if (file.Read(bytes, sizeof bytes, 1) != 1)
            {
                return false;
            }
            const qlZipLocalHeader header(bytes);
            const int64_t descriptor = (header.flags & c_zipFlagDataDescriptor) ? c_zipDataDescriptorBytes : 0;
            if (!Skip(file, int64_t{header.nameLength} + header.extraLength + header.compressedSize + descriptor))
            {
                return false;
            }
            continue;
        }
        if (signature != c_zipCentralEntrySignature)
        {
            return false;
        }

        unsigned char bytes[c_zipCentralEntryBytes];
        if (file.Read(bytes, sizeof bytes, 1) != 1)
        {
            return false;
        }
        const qlZipCentralEntry entry(bytes);
        nuxString entryName;
        if (entry.nameLength <= qlZipFileDirectory::c_maxPath)
        {
            entryName.resize(entry.nameLength);
            if (entry.nameLength > 0 && file.Read(&entryName[0], entry.nameLength, 1) != 1)
            {
                return false;
            }
        }
        else if (!Skip(file, entry.nameLength))
        {
            return false;
        }
        if (!Skip(file, int64_t{entry.extraLength} + entry.commentLength))
        {
            return false;
        }
        // Directory entries and over-long names are passed over.
        if (!entryName.empty() && entryName.back() != '/')
        {
            for (char& c : entryName)
            {
                c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            }
            const int index = static_cast<int>(entries.size());
            entries.push_back({std::move(entryName), static_cast<int>(entry.localHeaderOffset), index, index});
        }
    }

    GroupByTopLevelName(entries);
    qlZipFileDirectory* directory = qlZipFileDirectory::GetDirectory();
    for (const PendingEntry& entry : entries)
    {
        directory->Register(entry.name.c_str(), entry.offset, this);
    }
    return true;
}

std::unique_ptr<unsigned char[]> qlZipArchive::Open(int offset, int& size, const nuxString& name) const
{
    return Open(offset, size, name.c_str());
}

std::unique_ptr<unsigned char[]> qlZipArchive::Open(int offset, int& size, const char* name) const
{
    unsigned char header[c_zipLocalHeaderBytes];
    if (!m_main || !ReadLocalHeader(*m_main, offset, header))
    {
        if (!m_main || !m_backup || !ReadLocalHeader(*m_backup, offset, header))
        {
            return nullptr;
        }
        m_main->Seek(m_backup->Tell(), qlSeekType_Start);
    }

    const qlZipLocalHeader fields(header);
    if (fields.method == c_zipMethodDeflated)
    {
        m_error = qlFileError_ZipFormat;
        size = static_cast<int>(fields.uncompressedSize);
        Report("Can't read file \"%s\": it's compressed (compressed zip archives not supported).", name);
        return nullptr;
    }
    if (fields.method != c_zipMethodStored)
    {
        m_error = qlFileError_ZipFormat;
        size = static_cast<int>(fields.uncompressedSize);
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "Can't read file \"%s\" because it's compressed (unsupported compression method %d).", name, fields.method);
        return nullptr;
    }

    const int position = m_main->Tell();
    if (fields.uncompressedSize > static_cast<uint32_t>(m_main->Size() - position))
    {
        // A size that runs past the archive's end, and so past the backup's: nothing to allocate, and the
        // entry is reported as corrupt as one that fails to read.
        m_error = qlFileError_ZipFormat;
        Report(m_backup ? c_bothCorrupt : c_corruptWithoutBackup, name);
        return nullptr;
    }
    const int length = static_cast<int>(fields.uncompressedSize);
    std::unique_ptr<unsigned char[]> data(new unsigned char[length > 0 ? length : 1]);
    if (!data)
    {
        return nullptr;
    }
    // The caller's reads count these bytes.
    qlBytesCountReduce(length);
    if (m_main->Read(data.get(), length, 1) != 1)
    {
        if (m_backup)
        {
            m_backup->Seek(position, qlSeekType_Start);
            if (m_backup->Read(data.get(), length, 1) != 1)
            {
                Report(c_bothCorrupt, name);
            }
            m_main->Seek(m_backup->Tell(), qlSeekType_Start);
        }
        else
        {
            Report(c_corruptWithoutBackup, name);
        }
    }
    size = length;
    return data;
}
