#include "Disc.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Files start on these boundaries, as on a disc image.
constexpr uint32_t c_fileAlignment = 32 * 1024;
// The drive's words hold 32 bits.
constexpr uintmax_t c_largestFile = 0x7FFFFFFF;

char Fold(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string Folded(const std::string& name)
{
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(), Fold);
    return folded;
}

bool SameFolded(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

}  // namespace

namespace platform
{

bool Disc::Load(const std::string& folder, std::string* error)
{
    m_openFile.Close();
    m_folder = folder;
    m_entries.clear();
    std::error_code status;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, status)) &&
        !std::filesystem::is_directory(folder, status))
    {
        *error = "the disc folder " + folder + " is not a folder";
        return false;
    }
    m_entries.push_back({"", "", 0, true, 0, 0, {}});
    if (!AddFolder(0, error))
    {
        m_entries.clear();
        return false;
    }
    uint32_t address = 0;
    for (Entry& entry : m_entries)
    {
        if (!entry.isFolder)
        {
            entry.startAddress = address;
            address += (entry.length + c_fileAlignment - 1) / c_fileAlignment * c_fileAlignment;
        }
    }
    return true;
}

bool Disc::AddFolder(int32_t folderEntry, std::string* error)
{
    const std::string folderPath = m_entries[folderEntry].hostPath;
    const std::filesystem::path hostFolder = std::filesystem::path(m_folder) / folderPath;
    std::error_code status;
    std::filesystem::directory_iterator listing(hostFolder, status);
    if (status)
    {
        *error = "the disc folder " + hostFolder.string() + " cannot be read: " + status.message();
        return false;
    }

    struct Found
    {
        std::string name;
        bool isFolder;
        uintmax_t length;
    };
    std::vector<Found> found;
    for (const std::filesystem::directory_entry& item : listing)
    {
        const std::filesystem::file_status itemStatus = item.symlink_status(status);
        if (std::filesystem::is_directory(itemStatus))
        {
            found.push_back({item.path().filename().string(), true, 0});
        }
        else if (std::filesystem::is_regular_file(itemStatus))
        {
            found.push_back({item.path().filename().string(), false, item.file_size(status)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const std::string foldedA = Folded(a.name);
        const std::string foldedB = Folded(b.name);
        return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
    });

    for (size_t index = 0; index < found.size(); ++index)
    {
        const Found& item = found[index];
        const std::string hostPath = folderPath.empty() ? item.name : folderPath + "/" + item.name;
        if (index > 0 && SameFolded(found[index - 1].name, item.name))
        {
            *error =
                "the disc folder has two names that differ only in case: " + hostPath + " and " + found[index - 1].name;
            return false;
        }
        if (item.length > c_largestFile)
        {
            *error = "the disc file " + hostPath + " is too large for a disc";
            return false;
        }
        const int32_t number = static_cast<int32_t>(m_entries.size());
        m_entries.push_back(
            {item.name, hostPath, folderEntry, item.isFolder, static_cast<uint32_t>(item.length), 0, {}});
        m_entries[folderEntry].children.push_back(number);
        if (item.isFolder && !AddFolder(number, error))
        {
            return false;
        }
    }
    return true;
}

int32_t Disc::Find(const char* path) const
{
    if (m_entries.empty() || path == nullptr)
    {
        return -1;
    }
    int32_t current = 0;
    std::string part;
    for (const char* letter = path;; ++letter)
    {
        if (*letter == '/' || *letter == '\0')
        {
            if (part == "..")
            {
                if (current == 0)
                {
                    return -1;
                }
                current = m_entries[current].parent;
            }
            else if (!part.empty() && part != ".")
            {
                const Entry& folder = m_entries[current];
                if (!folder.isFolder)
                {
                    return -1;
                }
                const auto child = std::find_if(folder.children.begin(), folder.children.end(), [&](int32_t number) {
                    return SameFolded(m_entries[number].name, part);
                });
                if (child == folder.children.end())
                {
                    return -1;
                }
                current = *child;
            }
            part.clear();
            if (*letter == '\0')
            {
                return current;
            }
        }
        else
        {
            part += *letter;
        }
    }
}

const Disc::Entry* Disc::GetEntry(int32_t entryNumber) const
{
    if (entryNumber < 0 || entryNumber >= static_cast<int32_t>(m_entries.size()))
    {
        return nullptr;
    }
    return &m_entries[entryNumber];
}

bool Disc::Read(int32_t entryNumber, uint32_t offset, void* buffer, uint32_t length) const
{
    const Entry* entry = GetEntry(entryNumber);
    if (entry == nullptr || entry->isFolder)
    {
        return false;
    }
    const uint32_t wanted = std::min(length, entry->length > offset ? entry->length - offset : 0);
    if (!m_openFile.Copy(entryNumber, m_folder, entry->hostPath, offset, buffer, wanted))
    {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::fill(bytes + wanted, bytes + length, static_cast<unsigned char>(0));
    return true;
}

Disc::OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_entryNumber(other.m_entryNumber), m_descriptor(other.m_descriptor), m_bytes(other.m_bytes),
      m_mappedLength(other.m_mappedLength)
{
    other.m_entryNumber = -1;
    other.m_descriptor = -1;
    other.m_bytes = nullptr;
    other.m_mappedLength = 0;
}

Disc::OpenFile& Disc::OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other)
    {
        Close();
        std::swap(m_entryNumber, other.m_entryNumber);
        std::swap(m_descriptor, other.m_descriptor);
        std::swap(m_bytes, other.m_bytes);
        std::swap(m_mappedLength, other.m_mappedLength);
    }
    return *this;
}

bool Disc::OpenFile::Copy(int32_t entryNumber, const std::string& folder, const std::string& hostPath, uint32_t offset,
                          void* buffer, uint32_t length)
{
    if (entryNumber != m_entryNumber)
    {
        Close();
        const std::string path = folder + "/" + hostPath;
        m_descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_descriptor < 0)
        {
            return false;
        }
        m_entryNumber = entryNumber;
    }
    if (length == 0)
    {
        return true;
    }
    // Touching a mapped page past the file's end would stop the program: the length is taken afresh each time.
    size_t fileLength = 0;
    if (!MapWhole(&fileLength) || size_t{offset} + length > fileLength)
    {
        return false;
    }
    if (m_bytes == nullptr)
    {
        return ReadDirect(offset, buffer, length);
    }
    std::memcpy(buffer, m_bytes + offset, length);
    return true;
}

bool Disc::OpenFile::MapWhole(size_t* fileLength)
{
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0)
    {
        Close();
        return false;
    }
    const auto length = static_cast<size_t>(status.st_size);
    *fileLength = length;
    if (m_bytes != nullptr && length == m_mappedLength)
    {
        return true;
    }
    Unmap();
    if (length == 0)
    {
        return true;
    }
    // A file larger than a 32-bit host can map at once is read as it is asked for.
    void* const mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED, m_descriptor, 0);
    if (mapped != MAP_FAILED)
    {
        m_bytes = static_cast<const unsigned char*>(mapped);
        m_mappedLength = length;
    }
    return true;
}

bool Disc::OpenFile::ReadDirect(uint32_t offset, void* buffer, uint32_t length)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < length)
    {
        const ssize_t got = pread(m_descriptor, bytes + done, length - done, static_cast<off_t>(offset) + done);
        if (got <= 0)
        {
            return false;
        }
        done += static_cast<uint32_t>(got);
    }
    return true;
}

void Disc::OpenFile::Unmap()
{
    if (m_bytes != nullptr)
    {
        munmap(const_cast<unsigned char*>(m_bytes), m_mappedLength);
    }
    m_bytes = nullptr;
    m_mappedLength = 0;
}

void Disc::OpenFile::Close()
{
    Unmap();
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_entryNumber = -1;
    m_descriptor = -1;
}

}  // namespace platform
