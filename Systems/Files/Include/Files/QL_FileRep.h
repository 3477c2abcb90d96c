#pragma once

#include "NUX_String.h"

#include <cstdint>

enum qlSeekType
{
    qlSeekType_Start = 0,
    qlSeekType_End = 1,  ///< position = size + offset
    qlSeekType_Current = 2,
};

/// Where a file lives: an entry of an open zip archive held in memory, or a file on the disc (and on
/// the development host for writing). Counts are of whole items of `size` bytes.
class qlFileRep
{
public:
    virtual ~qlFileRep() = default;

    virtual bool Open(const nuxString& name, const nuxString& mode) = 0;
    virtual bool Close() = 0;
    virtual int Read(void* data, int size, int count) = 0;
    /// A read without waiting; no representation of this system offers one.
    virtual bool ReadReq(void* data, int size, int count);
    virtual bool ReadReqComplete() { return true; }
    virtual int Write(const void* data, int size, int count) = 0;
    virtual int Getc() = 0;
    virtual int Putc(int character) = 0;
    virtual int Getwc() = 0;
    virtual int Putwc(int character) = 0;
    /// One line, without its line end.
    virtual nuxString Gets() = 0;
    virtual bool Seek(int32_t offset, qlSeekType origin) = 0;
    virtual int Tell() const = 0;
    virtual int Size() const = 0;
    virtual bool Eof() const = 0;
    virtual int LastError() const { return 0; }
};

/// Error codes of LastError().
enum qlFileError
{
    qlFileError_None = 0,
    qlFileError_BadMode = 6,
    qlFileError_NotInArchive = 8,
    qlFileError_ZipFormat = 10,   ///< an unknown record, a compressed entry, a size past the archive's end
    qlFileError_BackupSize = 11,  ///< an archive's backup copy has another size
};
