/*
 * Implements the four file streams as thin layers over a file object held in m_file, with one pair
 * for reading and one for writing. A stream is opened first, then SerialiseData moves raw bytes
 * between the caller's buffer and the file. A short transfer or a failed seek returns nothing to
 * the caller: it clears the stream's good flag, so callers test that flag after a run of
 * operations. The templates below hold the parts that the streams share and reach that flag
 * through SetGood.
 */
#include "QL_FileStreams.h"

namespace
{
/// The operations that the four file streams share, over the file and the stream that holds it.
template <typename Stream>
void Transfer(Stream& stream, qlFile& file, void* data, int size)
{
    // The whole block is asked for as one item, so a read that stops part way counts as a failure
    // just as one that delivers nothing does.
    if (file.Read(data, size, 1) != 1)
    {
        stream.SetGood(false);
    }
}

template <typename Stream>
void SeekFile(Stream& stream, qlFile& file, int position)
{
    if (!file.Seek(position, qlSeekType_Start))
    {
        stream.SetGood(false);
    }
}

// An empty name is refused before the file is touched.
template <typename Stream>
bool OpenForReading(Stream& stream, qlFile& file, const nuxString& name, const char* mode)
{
    if (name.empty())
    {
        stream.SetGood(false);
        return false;
    }
    // The flag is raised before the attempt, so a stream object that failed earlier can be opened
    // again and starts good.
    stream.SetGood(true);
    if (!file.Open(name, mode))
    {
        stream.SetGood(false);
        return false;
    }
    return true;
}
}  // namespace

// The binary and text readers differ only in the mode string they pass here.
bool qlBinaryFileInputStream::Open(const nuxString& name)
{
    return OpenForReading(*this, m_file, name, "rb");
}

bool qlBinaryFileInputStream::Eof() const
{
    return m_file.Eof();
}

int qlBinaryFileInputStream::LastError() const
{
    return m_file.LastError();
}

void qlBinaryFileInputStream::Seek(int position)
{
    SeekFile(*this, m_file, position);
}

int qlBinaryFileInputStream::Tell() const
{
    return m_file.Tell();
}

int qlBinaryFileInputStream::Size() const
{
    return m_file.Size();
}

void qlBinaryFileInputStream::SerialiseData(void* data, int size)
{
    Transfer(*this, m_file, data, size);
}

const nuxString& qlBinaryFileInputStream::FileName() const
{
    return m_file.Name();
}

bool qlTextFileInputStream::Open(const nuxString& name)
{
    return OpenForReading(*this, m_file, name, "r");
}

bool qlTextFileInputStream::Eof() const
{
    return m_file.Eof();
}

int qlTextFileInputStream::LastError() const
{
    return m_file.LastError();
}

void qlTextFileInputStream::Seek(int position)
{
    SeekFile(*this, m_file, position);
}

int qlTextFileInputStream::Tell() const
{
    return m_file.Tell();
}

int qlTextFileInputStream::Size() const
{
    return m_file.Size();
}

void qlTextFileInputStream::SerialiseData(void* data, int size)
{
    Transfer(*this, m_file, data, size);
}

const nuxString& qlTextFileInputStream::FileName() const
{
    return m_file.Name();
}

bool qlBinaryFileOutputStream::Open(const nuxString& name)
{
    if (name.empty())
    {
        SetGood(false);
        return false;
    }
    return m_file.Open(name, "wb");
}

bool qlBinaryFileOutputStream::Eof() const
{
    return m_file.Eof();
}

int qlBinaryFileOutputStream::LastError() const
{
    return m_file.LastError();
}

void qlBinaryFileOutputStream::Seek(int position)
{
    SeekFile(*this, m_file, position);
}

int qlBinaryFileOutputStream::Tell() const
{
    return m_file.Tell();
}

void qlBinaryFileOutputStream::SerialiseData(void* data, int size)
{
    // A size of zero or less never reaches the file and leaves the good flag as it was; otherwise
    // the block is written as a single item and must go out whole.
    if (size > 0 && m_file.Write(data, size, 1) != 1)
    {
        SetGood(false);
    }
}

const nuxString& qlBinaryFileOutputStream::FileName() const
{
    return m_file.Name();
}

bool qlTextFileOutputStream::Open(const nuxString& name)
{
    return m_file.Open(name, "w");
}

bool qlTextFileOutputStream::Eof() const
{
    return m_file.Eof();
}

int qlTextFileOutputStream::LastError() const
{
    return m_file.LastError();
}

void qlTextFileOutputStream::Seek(int position)
{
    SeekFile(*this, m_file, position);
}

int qlTextFileOutputStream::Tell() const
{
    return m_file.Tell();
}

void qlTextFileOutputStream::SerialiseData(void* data, int size)
{
    if (m_file.Write(data, size, 1) != 1)
    {
        SetGood(false);
    }
}

const nuxString& qlTextFileOutputStream::FileName() const
{
    return m_file.Name();
}
