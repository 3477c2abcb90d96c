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

    /// Forgets what the drive kept of the host files, so that the next read of each takes it afresh. A
    /// console disc does not change under a running game: the host is looked at again only when a file is
    /// first read and after the disc changes (put in, the cover opened or closed, its condition changed).
    void ForgetHostFiles() const;

private:
    /// A host file kept at hand so that a run of reads from it costs one open. A small file is read whole
    /// into a private copy, which a change on the host cannot cut short under a read; a large one is kept
    /// open and read as it is asked for.
    class OpenFile
    {
    public:
        OpenFile() = default;
        OpenFile(OpenFile&& other) noexcept;
        OpenFile& operator=(OpenFile&& other) noexcept;
        ~OpenFile() { Close(); }

        /// Opens the host file of `entryNumber`, which is `hostPath` under `folder`. False when it cannot.
        bool Open(int32_t entryNumber, const std::string& folder, const std::string& hostPath);
        /// Copies `length` bytes from `offset`. False when the file held fewer bytes.
        bool Copy(uint32_t offset, void* buffer, uint32_t length);
        void Close();

        int32_t GetEntryNumber() const { return m_entryNumber; }
        uint64_t GetLastUse() const { return m_lastUse; }
        void SetLastUse(uint64_t use) { m_lastUse = use; }

    private:
        bool ReadDirect(uint32_t offset, void* buffer, uint32_t length);

        int32_t m_entryNumber = -1;
        int m_descriptor = -1;  // only while the file is too large to copy
        std::vector<unsigned char> m_bytes;
        uint64_t m_lastUse = 0;
    };

    /// The kept file of the entry, opening it in place of the one used longest ago; null when it cannot be opened.
    OpenFile* Keep(int32_t entryNumber, const Entry& entry) const;
    /// Marks `file` as the one used last.
    OpenFile* Use(OpenFile& file) const;

    bool AddFolder(int32_t folderEntry, std::string* error);

    std::string m_folder;
    std::vector<Entry> m_entries;
    // A game's files and a streamed track are read in turns: a few files are kept at once.
    static constexpr size_t c_keptFileCount = 4;
    mutable OpenFile m_keptFiles[c_keptFileCount];
    mutable size_t m_lastKept = 0;  // the kept file read last, looked at first: reads come in runs from one file
    mutable uint64_t m_useCount = 0;
};

}  // namespace platform
