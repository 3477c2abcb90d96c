#pragma once

#include "QL_BinaryInputStream.h"
#include "QL_BinaryOutputStream.h"
#include "QL_File.h"
#include "QL_TextInputStream.h"
#include "QL_TextOutputStream.h"

/// Streams over a qlFile, which the stream owns. Input streams look in the open zip archives first and
/// then on the disc; output goes to the development host. The destructor deletes the file's
/// representation without closing it first.
class qlFileStream
{
public:
    virtual bool Open(const nuxString& name) = 0;
    virtual ~qlFileStream() = default;

    void Close() { m_file.Close(); }

protected:
    qlFileStream() = default;

    qlFile m_file;
};

/// Binary reading ("rb"). An empty name, or a file that does not open, leaves the stream not good.
class qlBinaryFileInputStream : public qlBinaryInputStream, public qlFileStream
{
public:
    qlBinaryFileInputStream() = default;
    explicit qlBinaryFileInputStream(const nuxString& name) { Open(name); }

    bool Open(const nuxString& name) override;
    bool Eof() const override;
    int LastError() const override;
    void Seek(int position) override;
    int Tell() const override;
    int Size() const override;
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override;
};

/// Text reading ("r"), with the same rules.
class qlTextFileInputStream : public qlTextInputStream, public qlFileStream
{
public:
    qlTextFileInputStream() = default;
    explicit qlTextFileInputStream(const nuxString& name) { Open(name); }

    bool Open(const nuxString& name) override;
    bool Eof() const override;
    int LastError() const override;
    void Seek(int position) override;
    int Tell() const override;
    int Size() const override;
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override;
};

/// Binary writing ("wb"). A failed open answers false and leaves the stream good: writes then fail.
class qlBinaryFileOutputStream : public qlBinaryOutputStream, public qlFileStream
{
public:
    qlBinaryFileOutputStream() = default;

    bool Open(const nuxString& name) override;
    bool Eof() const override;
    int LastError() const override;
    void Seek(int position) override;
    int Tell() const override;
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override;
};

/// Text writing ("w"), with the same rules.
class qlTextFileOutputStream : public qlTextOutputStream, public qlFileStream
{
public:
    qlTextFileOutputStream() = default;

    bool Open(const nuxString& name) override;
    bool Eof() const override;
    int LastError() const override;
    void Seek(int position) override;
    int Tell() const override;
    void SerialiseData(void* data, int size) override;
    const nuxString& FileName() const override;
};
