#include "Disc.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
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
    const int file = m_openFile.Get(entryNumber, m_folder + "/" + entry->hostPath);
    if (file < 0)
    {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    const uint32_t wanted = std::min(length, entry->length > offset ? entry->length - offset : 0);
    uint32_t done = 0;
    while (done < wanted)
    {
        const ssize_t got = pread(file, bytes + done, wanted - done, static_cast<off_t>(offset) + done);
        if (got < 0)
        {
            m_openFile.Close();
            return false;
        }
        if (got == 0)
        {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    if (done < wanted)
    {
        return false;
    }
    std::fill(bytes + done, bytes + length, static_cast<unsigned char>(0));
    return true;
}

Disc::OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_entryNumber(other.m_entryNumber), m_descriptor(other.m_descriptor)
{
    other.m_entryNumber = -1;
    other.m_descriptor = -1;
}

Disc::OpenFile& Disc::OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other)
    {
        Close();
        std::swap(m_entryNumber, other.m_entryNumber);
        std::swap(m_descriptor, other.m_descriptor);
    }
    return *this;
}

int Disc::OpenFile::Get(int32_t entryNumber, const std::string& hostPath)
{
    if (entryNumber != m_entryNumber)
    {
        Close();
        m_descriptor = open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        m_entryNumber = m_descriptor < 0 ? -1 : entryNumber;
    }
    return m_descriptor;
}

void Disc::OpenFile::Close()
{
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_entryNumber = -1;
    m_descriptor = -1;
}

}  // namespace platform
