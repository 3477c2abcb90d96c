#pragma once

// A disc: the files and folders under one host folder, numbered as the disc's file table numbers its
// entries (the root is 0, then depth first, names in order without regard to case). Only plain files
// and folders count; links are left out, so nothing on the disc lies outside the folder.

#include <cstdint>
#include <string>
#include <vector>

namespace platform
{

class Disc
{
public:
    struct Entry
    {
        std::string name;      // as on the host
        std::string hostPath;  // from the disc's folder
        int32_t parent = 0;
        bool isFolder = false;
        uint32_t length = 0;
        uint32_t startAddress = 0;  // where a file lies on the disc: the files in order, each on a 32 KB boundary
        std::vector<int32_t> children;
    };

    /// Reads the folder. False, with `error` saying why in one line, when it cannot be a disc.
    bool Load(const std::string& folder, std::string* error);

    bool IsLoaded() const { return !m_entries.empty(); }
    const std::string& GetFolder() const { return m_folder; }

    /// The entry a path names, -1 for none. "/" and "//" separate, "." stays, ".." goes up but never
    /// above the root; a path without a leading "/" starts at the root too.
    int32_t Find(const char* path) const;

    /// Null for a number that is no entry.
    const Entry* GetEntry(int32_t entryNumber) const;

    /// Reads bytes of a file; false when the host file cannot be read as far. Bytes past its end read as 0.
    bool Read(int32_t entryNumber, uint32_t offset, void* buffer, uint32_t length) const;

private:
    /// The host file of the entry read last, kept open and mapped so that a run of reads from one file costs
    /// one open, and each read a copy. Moving hands it over; it closes when another file is read or the disc goes.
    class OpenFile
    {
    public:
        OpenFile() = default;
        OpenFile(OpenFile&& other) noexcept;
        OpenFile& operator=(OpenFile&& other) noexcept;
        ~OpenFile() { Close(); }

        /// Copies `length` bytes from `offset` of the host file of `entryNumber`, which is `hostPath` under
        /// `folder`, opening it when another entry was open. False when it cannot be opened or holds fewer bytes.
        bool Copy(int32_t entryNumber, const std::string& folder, const std::string& hostPath, uint32_t offset,
                  void* buffer, uint32_t length);
        void Close();

    private:
        /// Maps the file as long as it is now, which it gives: a file changed on the host reads as it is, as a
        /// read of it would. False when the file cannot be asked; a file that cannot be mapped is left unmapped.
        bool MapWhole(size_t* fileLength);
        bool ReadDirect(uint32_t offset, void* buffer, uint32_t length);
        void Unmap();

        int32_t m_entryNumber = -1;
        int m_descriptor = -1;
        const unsigned char* m_bytes = nullptr;
        size_t m_mappedLength = 0;
    };

    bool AddFolder(int32_t folderEntry, std::string* error);

    std::string m_folder;
    std::vector<Entry> m_entries;
    mutable OpenFile m_openFile;
};

}  // namespace platform
