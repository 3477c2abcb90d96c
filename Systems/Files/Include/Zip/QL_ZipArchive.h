#pragma once

#include "QL_File.h"

#include <memory>

/// A zip archive on the disc (or inside another archive) whose stored entries qlFile::Open finds by name
/// from the end of its construction to its destruction. Only stored entries can be read; no CRC is
/// checked. When an entry cannot be read from the archive, its backup copy, if one was given, supplies it.
///
/// Construction scans the whole archive. An unknown record, or a size that runs past the archive's end,
/// leaves the archive closed with error qlFileError_ZipFormat and registers nothing; a backup of another
/// size gives qlFileError_BackupSize.
class qlZipArchive
{
public:
    /// `backupName` equal to nuxEmptyString means no backup.
    qlZipArchive(const nuxString& name, const nuxString& backupName);
    /// Takes this archive's entries out of the zip directory.
    ~qlZipArchive();

    qlZipArchive(const qlZipArchive&) = delete;
    qlZipArchive& operator=(const qlZipArchive&) = delete;

    bool IsArchiveOpen() const { return m_main != nullptr && m_main->IsOpen(); }
    /// 0, the failed open's error, qlFileError_ZipFormat or qlFileError_BackupSize.
    int Error() const { return m_error; }

    /// The bytes of the entry whose local header starts at `offset`, with `size` set to their count;
    /// null for a header that cannot be read and for compressed entries, which are reported. A damaged
    /// stored entry is reported and still returned with what could be read. `name` is for the reports.
    std::unique_ptr<unsigned char[]> Open(int offset, int& size, const nuxString& name) const;
    /// The same, with the name as plain characters.
    std::unique_ptr<unsigned char[]> Open(int offset, int& size, const char* name) const;

private:
    bool Scan();

    std::unique_ptr<qlFile> m_main;
    std::unique_ptr<qlFile> m_backup;
    mutable int m_error = 0;
};
