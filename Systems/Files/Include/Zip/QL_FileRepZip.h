#pragma once

#include "QL_FileRep.h"

#include <memory>

/// An entry of an open zip archive, read whole into memory when it opens; every read after that is a
/// memory copy. Modes "r", "rt" (text) and "rb" (binary). Text reading delivers a carriage return and
/// line feed pair as one line feed and keeps a lone carriage return.
class qlFileRepZip : public qlFileRep
{
public:
    /// Fails with qlFileError_BadMode for a mode it cannot read with, and qlFileError_NotInArchive when no
    /// open archive has a readable entry of that name. Names are looked up from the archives' top unless the zip
    /// directory uses the current directory; a name that starts with a slash is always taken from the top.
    bool Open(const nuxString& name, const nuxString& mode) override;
    bool Close() override;
    int Read(void* data, int size, int count) override;
    int Write(const void*, int, int) override { return 0; }
    /// The byte sign-extended: 0xFF reads as -1, like the end of the entry.
    int Getc() override;
    int Putc(int) override { return -1; }
    /// Two bytes, the first the high one, as a signed 16-bit value.
    int Getwc() override;
    int Putwc(int) override { return -1; }
    nuxString Gets() override;
    bool Seek(int32_t offset, qlSeekType origin) override;
    int Tell() const override;
    int Size() const override;
    bool Eof() const override;
    int LastError() const override { return m_error; }

private:
    bool AtCarriageReturnLineFeed() const;

    std::unique_ptr<unsigned char[]> m_data;
    unsigned char* m_cursor = nullptr;
    unsigned char* m_end = nullptr;
    bool m_binary = false;
    int m_error = 0;
};
