#include "QL_ZipFileDirectory.h"

#include "NUX_Memory.h"

#include <cstring>
#include <new>

namespace
{
/// Zero-filled before anything runs, and never destroyed: archives may outlive every other static.
constinit qlZipFileDirectory s_directory;

/// Whether a record's name is the `length` characters at `name`. Names on one level mostly differ within
/// their first few characters, so a loop of its own beats a library call for each record passed. A record's
/// block ends at its name's NUL, and the loop reads no further: where the record's name is the shorter, the
/// two differ at that NUL, as no component holds one.
bool SameName(const char* recordName, const char* name, size_t length)
{
    size_t index = 0;
    while (index < length && recordName[index] == name[index])
    {
        ++index;
    }
    return index == length && recordName[length] == '\0';
}

qlZipDirRec* Find(qlZipDirRec* level, const char* name, size_t length)
{
    for (qlZipDirRec* record = level; record; record = record->m_next)
    {
        if (SameName(record->Name(), name, length))
        {
            return record;
        }
    }
    return nullptr;
}

/// A record and its name in one block of just the size they need: a game's allocator sees one request a
/// component, of the record and the name with its NUL.
qlZipDirRec* NewRecord(const char* name, size_t length)
{
    void* block = nuxMallocRelease(sizeof(qlZipDirRec) + length + 1);
    if (!block)
    {
        return nullptr;
    }
    qlZipDirRec* record = new (block) qlZipDirRec;
    char* recordName = reinterpret_cast<char*>(record + 1);
    std::memcpy(recordName, name, length);
    recordName[length] = '\0';
    return record;
}

void FreeRecord(qlZipDirRec* record)
{
    record->~qlZipDirRec();
    nuxFreeRelease(record);
}
}  // namespace

qlZipFileDirectory* qlZipFileDirectory::GetDirectory()
{
    return &s_directory;
}

qlZipFileDirectory::Location qlZipFileDirectory::GetArchive(const char* path) const
{
    const qlZipDirRec* level = m_first;
    for (const char* component = path; *component != '\0';)
    {
        const char* end = component;
        while (*end != '/' && *end != '\0')
        {
            ++end;
        }
        const qlZipDirRec* record =
            Find(const_cast<qlZipDirRec*>(level), component, static_cast<size_t>(end - component));
        if (!record)
        {
            return {};
        }
        const char* slash = *end == '/' ? end : nullptr;
        const bool last = !slash || slash[1] == '\0';
        if (!record->IsDirectory())
        {
            return last ? Location{record->m_archive, record->m_offset} : Location{};
        }
        if (last)
        {
            return {};  // a directory is not a file
        }
        level = record->m_firstChild;
        component = slash + 1;
    }
    return {};
}

bool qlZipFileDirectory::Register(const char* path, int offset, qlZipArchive* archive)
{
    if (std::strlen(path) > c_maxPath)
    {
        return false;
    }
    qlZipDirRec** level = &m_first;
    for (const char* component = path;;)
    {
        const char* slash = std::strchr(component, '/');
        const size_t length = slash ? static_cast<size_t>(slash - component) : std::strlen(component);
        qlZipDirRec* record = Find(*level, component, length);
        const bool isFile = slash == nullptr;
        if (record && record->IsDirectory() == isFile)
        {
            return false;  // the name is a file in one place and a directory in the other
        }
        if (!record)
        {
            record = NewRecord(component, length);
            if (!record)
            {
                return false;
            }
            record->m_next = *level;
            *level = record;
        }
        if (isFile)
        {
            record->m_offset = offset;
            record->m_archive = archive;
            return true;
        }
        level = &record->m_firstChild;
        component = slash + 1;
    }
}

void qlZipFileDirectory::DeleteRecord(qlZipDirRec* list, qlZipDirRec* parent, qlZipArchive* archive)
{
    qlZipDirRec** link = parent ? &parent->m_firstChild : &m_first;
    if (list == nullptr || list == *link)
    {
        DeleteRecords(link, archive);
    }
}

void qlZipFileDirectory::DeleteRecords(qlZipDirRec** link, qlZipArchive* archive)
{
    while (qlZipDirRec* record = *link)
    {
        if (record->IsDirectory())
        {
            DeleteRecords(&record->m_firstChild, archive);
        }
        const bool remove = record->IsDirectory() ? record->m_firstChild == nullptr : record->m_archive == archive;
        if (remove)
        {
            *link = record->m_next;
            FreeRecord(record);
        }
        else
        {
            link = &record->m_next;
        }
    }
}
