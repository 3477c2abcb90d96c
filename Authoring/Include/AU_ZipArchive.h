#pragma once

// Writes zip archives of stored entries as the file library reads them: little-endian records, each entry's local
// header and bytes, then the central directory and its end record, for at most 65535 entries. Every entry is dated
// 1 January 1980, so that the same entries always give the same bytes.

#include <cstdint>
#include <string>
#include <vector>

class auZipArchive
{
public:
    /// Appends an entry of `data` under `name` (a path with forward slashes, as the archive's readers look it up).
    void Add(const std::string& name, const std::vector<uint8_t>& data);

    /// The archive of every entry added so far, in the order of adding.
    std::vector<uint8_t> Bytes() const;

private:
    std::vector<uint8_t> m_entries;    // local headers, each followed by its name and data
    std::vector<uint8_t> m_directory;  // the central directory's entries
    uint32_t m_count = 0;
};
