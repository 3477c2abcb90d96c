#pragma once

#include "NUX_String.h"

class qlZipArchive;

/// One path component in the zip directory: a directory with children, or a file of an archive. The
/// upper-cased name follows the record in the same block, NUL-terminated.
struct qlZipDirRec
{
    static constexpr int c_directoryOffset = -1;

    qlZipDirRec* m_next = nullptr;        ///< the next record of the same level
    int m_offset = c_directoryOffset;     ///< a file's local header offset in its archive
    qlZipDirRec* m_firstChild = nullptr;  ///< directories only
    qlZipArchive* m_archive = nullptr;    ///< files only

    bool IsDirectory() const { return m_offset == c_directoryOffset; }
    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
};

/// The process-wide tree of the entries of every open zip archive, by upper-cased path component. An
/// entry registered by a later archive takes the path over from an earlier one. Lookups walk one
/// sibling list per component.
class qlZipFileDirectory
{
public:
    struct Location
    {
        qlZipArchive* archive = nullptr;
        int offset = 0;
    };

    static constexpr int c_maxPath = 255;

    static qlZipFileDirectory* GetDirectory();

    /// Whether names are looked up below the current directory.
    bool AddPath() const { return m_useCurrentPath; }
    void UseCurrentPath(bool use) { m_useCurrentPath = use; }

    /// The archive holding `path` (upper case, forward slashes, no leading slash), or none.
    Location GetArchive(const char* path) const;
    /// Enters a file of `archive`. An entry whose name is already used the other way (as a file where a
    /// directory is needed, or the reverse), or that is longer than c_maxPath, is passed over: false.
    bool Register(const char* path, int offset, qlZipArchive* archive);
    /// Removes from `list`, the children of `parent` or the top level when it is null, every file of
    /// `archive`, and the directories that this leaves empty.
    void DeleteRecord(qlZipDirRec* list, qlZipDirRec* parent, qlZipArchive* archive);

private:
    void DeleteRecords(qlZipDirRec** link, qlZipArchive* archive);

    bool m_useCurrentPath = false;
    qlZipDirRec* m_first = nullptr;
};

/// A name as the zip directory keeps it: upper case, forward slashes, no leading slash, no "//".
nuxString FixSlashes(const nuxString& path);
