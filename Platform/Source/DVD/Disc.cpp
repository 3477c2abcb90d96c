/*
 * Presents a host folder as a disc: Load walks the folder into a numbered table of entries and
 * gives each file its place on the disc, and Find and GetEntry answer from that table without
 * touching the host. Read takes the length from the table and the bytes from a small set of kept
 * host files. Keep finds the file there or opens it in place of the one used longest ago, and Copy
 * serves it from memory or from the open descriptor.
 */
#include "Disc.h"

#include <algorithm>
#include <cstring>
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
// Files up to this length are read whole into a private copy when first read; larger ones (a streamed
// track, a packed archive) are read as they are asked for.
constexpr size_t c_largestCopiedFile = 16 * 1024 * 1024;

// Folds the letters A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters,
// stay as they are.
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

// The sizes are compared first because std::equal reads as many letters from b as a has.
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
    // Kept files are known by entry number alone, and a number may mean another file in the new
    // folder, so they must go before the table is rebuilt.
    ForgetHostFiles();
    m_folder = folder;
    m_entries.clear();
    std::error_code status;
    // The disc's own folder may be a link to a folder, which the second test follows; links inside
    // it are left out by AddFolder.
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
            // Rounds the length up to whole 32 KB steps: 1 byte takes 32768 and 40000 bytes take
            // 65536. An empty file takes none, so the next file gets the same start address.
            address += (entry.length + c_fileAlignment - 1) / c_fileAlignment * c_fileAlignment;
        }
    }
    return true;
}

bool Disc::AddFolder(int32_t folderEntry, std::string* error)
{
    // A copy, not a reference, because adding entries below may move the whole table. For the same
    // reason the parent is reached by its number each time.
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
        // symlink_status does not follow links, so a link is neither a folder nor a regular file
        // here and is skipped.
        const std::filesystem::file_status itemStatus = item.symlink_status(status);
        if (std::filesystem::is_directory(itemStatus))
        {
            found.push_back({item.path().filename().string(), true, 0});
        }
        else if (std::filesystem::is_regular_file(itemStatus))
        {
            // If the size cannot be read, file_size gives the largest uintmax_t, which the size
            // limit below then refuses.
            found.push_back({item.path().filename().string(), false, item.file_size(status)});
        }
    }
    // Makes the numbering independent of the host's listing order. Comparing folded names first
    // puts names that differ only in case side by side, so the check below needs to look only at
    // the previous one.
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
        // Going into a folder right after adding it gives its contents the next numbers: folder
        // "a" is 1, "a/x" is 2, and "b" beside "a" is 3.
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
        // The closing zero counts as a separator, so the last part is looked up before the result
        // is returned. Empty parts are passed over, so "/" alone gives the root, 0.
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
                // At most one child can match, since AddFolder refuses names that differ only in
                // case.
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

// The pointer is into the entry table, so it holds only until the next Load.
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
    // In a file of 100 bytes, 32 bytes from offset 96 give 4 from the file and 28 zeros. An offset
    // past the end gives 0 here, where a plain subtraction would wrap around.
    const uint32_t wanted = std::min(length, entry->length > offset ? entry->length - offset : 0);
    OpenFile* const file = Keep(entryNumber, *entry);
    if (file == nullptr || !file->Copy(offset, buffer, wanted))
    {
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::fill(bytes + wanted, bytes + length, static_cast<unsigned char>(0));
    return true;
}

void Disc::ForgetHostFiles() const
{
    for (OpenFile& file : m_keptFiles)
    {
        file.Close();
    }
}

Disc::OpenFile* Disc::Keep(int32_t entryNumber, const Entry& entry) const
{
    if (m_keptFiles[m_lastKept].GetEntryNumber() == entryNumber)
    {
        return Use(m_keptFiles[m_lastKept]);
    }
    // A closed slot has last use 0 and Use counts from 1, so empty slots are filled before an open
    // file is replaced: with last uses 5, 2, 0 and 7 the third slot is taken.
    OpenFile* oldest = &m_keptFiles[0];
    for (OpenFile& file : m_keptFiles)
    {
        if (file.GetEntryNumber() == entryNumber)
        {
            return Use(file);
        }
        if (file.GetLastUse() < oldest->GetLastUse())
        {
            oldest = &file;
        }
    }
    if (!oldest->Open(entryNumber, m_folder, entry.hostPath))
    {
        return nullptr;
    }
    return Use(*oldest);
}

Disc::OpenFile* Disc::Use(OpenFile& file) const
{
    file.SetLastUse(++m_useCount);
    // The slot number is the distance from the array's start, so the file must be one of
    // m_keptFiles.
    m_lastKept = static_cast<size_t>(&file - m_keptFiles);
    return &file;
}

Disc::OpenFile::OpenFile(OpenFile&& other) noexcept
    : m_entryNumber(other.m_entryNumber), m_descriptor(other.m_descriptor), m_bytes(std::move(other.m_bytes)),
      m_lastUse(other.m_lastUse)
{
    // The source gives up its descriptor; otherwise both destructors would close the same one.
    other.m_entryNumber = -1;
    other.m_descriptor = -1;
    other.m_bytes.clear();
    other.m_lastUse = 0;
}

Disc::OpenFile& Disc::OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other)
    {
        // Closing first leaves this object empty, so the swaps hand that empty state to the other.
        Close();
        std::swap(m_entryNumber, other.m_entryNumber);
        std::swap(m_descriptor, other.m_descriptor);
        std::swap(m_bytes, other.m_bytes);
        std::swap(m_lastUse, other.m_lastUse);
    }
    return *this;
}

bool Disc::OpenFile::Open(int32_t entryNumber, const std::string& folder, const std::string& hostPath)
{
    Close();
    const std::string path = folder + "/" + hostPath;
    // O_NOFOLLOW refuses a file that has become a link since the folder was listed. O_CLOEXEC
    // keeps the descriptor from programs started with exec.
    m_descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status = {};
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0 || status.st_size < 0)
    {
        Close();
        return false;
    }
    m_entryNumber = entryNumber;
    const auto length = static_cast<uint64_t>(status.st_size);
    // A large file keeps its descriptor and leaves m_bytes empty; a small one ends with its bytes
    // and no descriptor. Copy tells the two apart by the descriptor.
    if (length > c_largestCopiedFile)
    {
        return true;
    }
    // The copy holds what the file held as it was read; a file cut short meanwhile gives a shorter copy.
    m_bytes.resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < m_bytes.size())
    {
        // pread may return fewer bytes than asked for, so the loop goes on until the copy is full,
        // the file ends or a read fails.
        const ssize_t got = pread(m_descriptor, m_bytes.data() + done, m_bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0)
        {
            break;
        }
        done += static_cast<size_t>(got);
    }
    m_bytes.resize(done);
    close(m_descriptor);
    m_descriptor = -1;
    return true;
}

bool Disc::OpenFile::Copy(uint32_t offset, void* buffer, uint32_t length)
{
    if (length == 0)
    {
        return true;
    }
    if (m_descriptor >= 0)
    {
        return ReadDirect(offset, buffer, length);
    }
    // Widened to size_t before adding, so on a 64-bit host an offset near the 32-bit limit cannot
    // wrap into range.
    if (size_t{offset} + length > m_bytes.size())
    {
        return false;
    }
    std::memcpy(buffer, m_bytes.data() + offset, length);
    return true;
}

bool Disc::OpenFile::ReadDirect(uint32_t offset, void* buffer, uint32_t length)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < length)
    {
        // pread takes its own position, so reads do not depend on where an earlier one ended. On
        // failure the buffer may already be partly filled.
        const ssize_t got = pread(m_descriptor, bytes + done, length - done, static_cast<off_t>(offset) + done);
        if (got <= 0)
        {
            return false;
        }
        done += static_cast<uint32_t>(got);
    }
    return true;
}

// Can be called again on a closed file, as Open and the destructor may do.
void Disc::OpenFile::Close()
{
    if (m_descriptor >= 0)
    {
        close(m_descriptor);
    }
    m_entryNumber = -1;
    m_descriptor = -1;
    m_bytes.clear();
    // clear() alone keeps the memory, which can be up to 16 MB for a copied file; this asks for it
    // to be given back.
    m_bytes.shrink_to_fit();
    m_lastUse = 0;
}

}  // namespace platform
