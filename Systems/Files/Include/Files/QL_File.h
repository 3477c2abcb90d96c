#pragma once

#include "QL_FileRep.h"

#include <memory>

/// The file handle of every library. Opening for reading looks in the open zip archives first and on the
/// disc second; other modes write to the development host. Every byte read is counted by the loaded-byte
/// counter (QL_ByteCount.h). Opening is not meant for a running frame and says so in the performance
/// warnings.
class qlFile : public qlFileRep
{
public:
    qlFile() = default;
    qlFile(const nuxString& name, const nuxString& mode) { Open(name, mode); }
    /// Deletes the representation without closing it first.
    ~qlFile() override = default;

    qlFile(const qlFile&) = delete;
    qlFile& operator=(const qlFile&) = delete;

    /// Closes what is open first. An empty mode fails with qlFileError_BadMode.
    bool Open(const nuxString& name, const nuxString& mode) override;
    /// True when nothing is open; false, keeping the representation, when its close fails.
    bool Close() override;
    /// `count` when size <= 0, without reading anything.
    int Read(void* data, int size, int count) override;
    bool ReadReq(void* data, int size, int count) override;
    bool ReadReqComplete() override;
    int Write(const void* data, int size, int count) override;
    int Getc() override;
    int Putc(int character) override;
    int Getwc() override;
    int Putwc(int character) override;
    nuxString Gets() override;
    bool Seek(int32_t offset, qlSeekType origin) override;
    int Tell() const override;
    int Size() const override;
    bool Eof() const override;
    /// The open representation's error, else that of the last failed open or of the last close.
    int LastError() const override;

    void Swap(qlFile& other);
    /// Formats and writes; the items written, 0 for an empty text.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool IsOpen() const { return m_rep != nullptr; }
    /// The name given to the last Open; empty after Close.
    const nuxString& Name() const { return m_name; }

private:
    bool OpenSource(bool zip, const nuxString& name, const nuxString& mode);

    std::unique_ptr<qlFileRep> m_rep;
    int m_lastError = 0;
    nuxString m_name;
};
