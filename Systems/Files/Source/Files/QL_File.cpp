/*
 * Gives callers one file object over two kinds of source, a zip entry or a disc file. Open picks
 * the source and keeps it in m_rep; the other calls forward to it and add what they read to the
 * global byte count. Without a source they return neutral values instead of failing hard, and
 * LastError falls back on the error saved in m_lastError.
 */
#include "QL_File.h"

#include "NUX_FatalError.h"
#include "NUX_PerformanceManager.h"
#include "QL_ByteCount.h"
#include "QL_FileRepDisk.h"
#include "QL_FileRepZip.h"

#include <cstdarg>
#include <utility>

namespace
{
/// The order of the sources when reading: the open zip archives first, then the disc.
constinit bool zip_first = true;
/// 0 tries one source only.
constinit int file_sources = 2;

std::unique_ptr<qlFileRep> MakeSource(bool zip)
{
    if (zip)
    {
        return std::make_unique<qlFileRepZip>();
    }
    return std::make_unique<qlFileRepDisk>();
}
}  // namespace

// Tries a fresh source and keeps it only on success. On failure just its error survives, so after
// two failed tries LastError reports the second.
bool qlFile::OpenSource(bool zip, const nuxString& name, const nuxString& mode)
{
    std::unique_ptr<qlFileRep> rep = MakeSource(zip);
    if (rep->Open(name, mode))
    {
        m_rep = std::move(rep);
        return true;
    }
    m_lastError = rep->LastError();
    return false;
}

// Reading tries both sources in the order set by zip_first; with file_sources at 0 the zip
// archives are the only one. Any mode that does not start with "r" goes straight to the disc.
bool qlFile::Open(const nuxString& name, const nuxString& mode)
{
    nuxPerformanceManagerWarning("qlFile::Open(%s) shouldn't be called realtime\n", name.c_str());
    if (m_rep)
    {
        m_rep->Close();
        m_lastError = m_rep->LastError();
        m_rep.reset();
    }
    m_name = name;
    if (mode.empty())
    {
        m_lastError = qlFileError_BadMode;
        return false;
    }
    if (mode[0] != 'r')
    {
        return OpenSource(false, name, mode);
    }
    const bool zipFirst = zip_first || file_sources == 0;
    if (OpenSource(zipFirst, name, mode))
    {
        return true;
    }
    return file_sources != 0 && OpenSource(!zipFirst, name, mode);
}

bool qlFile::Close()
{
    if (!m_rep)
    {
        return true;
    }
    // A failed close keeps the source attached, so LastError still asks it for the reason.
    if (!m_rep->Close())
    {
        return false;
    }
    m_lastError = m_rep->LastError();
    m_rep.reset();
    m_name.clear();
    return true;
}

int qlFile::Read(void* data, int size, int count)
{
    if (!m_rep)
    {
        return 0;
    }
    // Items without a size need no data, so all of them count as read, even at the end of the
    // file.
    if (size <= 0)
    {
        return count;
    }
    const int items = m_rep->Read(data, size, count);
    qlByteCountAdd(size * items);
    return items;
}

bool qlFile::ReadReq(void* data, int size, int count)
{
    if (!m_rep || !m_rep->ReadReq(data, size, count))
    {
        return false;
    }
    // Counts the whole request once it is accepted, not when it completes.
    qlByteCountAdd(size * count);
    return true;
}

bool qlFile::ReadReqComplete()
{
    return m_rep ? m_rep->ReadReqComplete() : true;
}

int qlFile::Write(const void* data, int size, int count)
{
    return m_rep ? m_rep->Write(data, size, count) : 0;
}

int qlFile::Getc()
{
    if (!m_rep)
    {
        return 0;
    }
    // Counted before the read, so a call at the end of the file adds a byte too.
    qlByteCountAdd(1);
    return m_rep->Getc();
}

int qlFile::Putc(int character)
{
    return m_rep ? m_rep->Putc(character) : 0;
}

int qlFile::Getwc()
{
    if (!m_rep)
    {
        return 0;
    }
    qlByteCountAdd(2);
    return m_rep->Getwc();
}

int qlFile::Putwc(int character)
{
    return m_rep ? m_rep->Putwc(character) : 0;
}

nuxString qlFile::Gets()
{
    if (!m_rep)
    {
        return nuxString();
    }
    nuxString line = m_rep->Gets();
    // Counts the returned text only; a line end that the source strips is not included.
    qlByteCountAdd(static_cast<int>(line.size()));
    return line;
}

bool qlFile::Seek(int32_t offset, qlSeekType origin)
{
    return m_rep && m_rep->Seek(offset, origin);
}

int qlFile::Tell() const
{
    return m_rep ? m_rep->Tell() : 0;
}

int qlFile::Size() const
{
    return m_rep ? m_rep->Size() : 0;
}

bool qlFile::Eof() const
{
    // A file without a source is at its end, so a loop that tests Eof() stops.
    return m_rep ? m_rep->Eof() : true;
}

int qlFile::LastError() const
{
    return m_rep ? m_rep->LastError() : m_lastError;
}

void qlFile::Swap(qlFile& other)
{
    std::swap(m_rep, other.m_rep);
    std::swap(m_lastError, other.m_lastError);
    std::swap(m_name, other.m_name);
}

int qlFile::Printf(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const nuxString text = nuxFormatStringVarArg(format, arguments);
    va_end(arguments);
    if (text.empty())
    {
        return 0;
    }
    // With an item size of 1, the result is the number of characters written.
    return Write(text.data(), 1, static_cast<int>(text.size()));
}
