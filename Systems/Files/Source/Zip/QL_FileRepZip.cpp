/*
 * Presents one entry of a zip archive as a read-only file. Open looks the name up in the zip
 * directory and has the archive load the whole entry into memory; from then on reading and seeking
 * only move m_cursor between the start of m_data and m_end. A null m_data means closed, and the
 * methods test it first. Text mode turns each CR LF pair into a single LF while reading, but
 * positions and sizes still count the stored bytes.
 */
#include "QL_FileRepZip.h"

#include "QL_ByteOrder.h"
#include "QL_Directory.h"
#include "QL_ZipArchive.h"
#include "QL_ZipFileDirectory.h"
#include "QL_ZipPath.h"

#include <algorithm>
#include <cstring>

bool qlFileRepZip::Open(const nuxString& name, const nuxString& mode)
{
    // An entry that is still open is released even when the new mode or name is then refused.
    Close();
    if (mode.size() == 1 && mode[0] == 'r')
    {
        m_binary = false;
    }
    else if (mode.size() == 2 && mode[0] == 'r' && (mode[1] == 'b' || mode[1] == 't'))
    {
        m_binary = mode[1] == 'b';
    }
    else
    {
        // A two-letter mode for anything but reading fails without an error, as it always has.
        if (mode.size() != 2 || mode[0] == 'r')
        {
            m_error = qlFileError_BadMode;
        }
        return false;
    }

    qlZipFileDirectory* directory = qlZipFileDirectory::GetDirectory();
    // A name from the top stays one, also where names are looked up below the current directory.
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    qlZipPath path;
    if (directory->AddPath() && !absolute)
    {
        path.Append(qlDirectory::Get());
    }
    path.Append(name);
    // A path that did not fit is never looked up; the empty location sends it to the same error as
    // a missing entry.
    const qlZipFileDirectory::Location location =
        path.Fits() ? directory->GetArchive(path.Text()) : qlZipFileDirectory::Location{};
    if (location.archive)
    {
        int size = 0;
        m_data = location.archive->Open(location.offset, size, path.Text());
        if (m_data)
        {
            m_cursor = m_data.get();
            m_end = m_cursor + size;
            return true;
        }
    }
    m_error = qlFileError_NotInArchive;
    return false;
}

bool qlFileRepZip::Close()
{
    if (!m_data)
    {
        return false;
    }
    m_data.reset();
    m_cursor = m_end = nullptr;
    return true;
}

// The length test comes first so that a CR as the last byte does not cause a read past the end.
bool qlFileRepZip::AtCarriageReturnLineFeed() const
{
    return m_end - m_cursor >= 2 && m_cursor[0] == '\r' && m_cursor[1] == '\n';
}

int qlFileRepZip::Read(void* data, int size, int count)
{
    if (!m_data || size <= 0 || count <= 0)
    {
        return 0;
    }
    unsigned char* bytes = static_cast<unsigned char*>(data);
    // The product is formed in 64 bits because size times count can exceed an int.
    const int64_t wanted = int64_t{size} * count;
    if (m_binary)
    {
        const int copied = static_cast<int>(std::min<int64_t>(wanted, m_end - m_cursor));
        std::memcpy(bytes, m_cursor, copied);
        m_cursor += copied;
        // Only whole items are counted, though the cursor moves over the partial one: with 10
        // bytes left, 3 items of 4 copy all 10 and return 2.
        return copied / size;
    }
    int64_t delivered = 0;
    while (delivered < wanted && m_cursor < m_end)
    {
        // Only the CR of a pair is dropped and its LF is delivered next; a lone CR passes
        // unchanged.
        if (AtCarriageReturnLineFeed())
        {
            ++m_cursor;
        }
        bytes[delivered++] = *m_cursor++;
    }
    return static_cast<int>(delivered / size);
}

int qlFileRepZip::Getc()
{
    if (!m_data || m_cursor >= m_end)
    {
        return -1;
    }
    if (!m_binary && AtCarriageReturnLineFeed())
    {
        ++m_cursor;
    }
    // The byte is sign-extended, so 0x80 comes back as -128.
    return static_cast<int8_t>(*m_cursor++);
}

int qlFileRepZip::Getwc()
{
    if (!m_data || m_end - m_cursor < 2)
    {
        return -1;
    }
    // Two bytes are taken high byte first and sign-extended, with no line-end conversion in either
    // mode.
    const int value = static_cast<int16_t>(qlLoadBig16(m_cursor));
    m_cursor += 2;
    return value;
}

nuxString qlFileRepZip::Gets()
{
    if (!m_data)
    {
        return nuxString();
    }
    // CR, LF and CR LF each end a line, in binary mode too. The ending is consumed but not
    // returned, so an empty line and the end of the data both give an empty string; Eof tells them
    // apart.
    const unsigned char* lineStart = m_cursor;
    while (m_cursor < m_end && *m_cursor != '\r' && *m_cursor != '\n')
    {
        ++m_cursor;
    }
    const size_t length = static_cast<size_t>(m_cursor - lineStart);
    if (AtCarriageReturnLineFeed())
    {
        m_cursor += 2;
    }
    else if (m_cursor < m_end)
    {
        ++m_cursor;
    }
    return nuxString(reinterpret_cast<const char*>(lineStart), length);
}

bool qlFileRepZip::Seek(int32_t offset, qlSeekType origin)
{
    if (!m_data)
    {
        return false;
    }
    int64_t target = 0;
    switch (origin)
    {
    case qlSeekType_Start:
        target = offset;
        break;
    case qlSeekType_End:
        // The offset is added to the size, so a negative one steps back from the end.
        target = int64_t{Size()} + offset;
        break;
    case qlSeekType_Current:
        target = int64_t{Tell()} + offset;
        break;
    default:
        return false;
    }
    // Targets outside the entry are clamped and still succeed: seeking to -5 lands on 0. The
    // 64-bit sum keeps large offsets from wrapping first.
    m_cursor = m_data.get() + std::clamp<int64_t>(target, 0, Size());
    return true;
}

int qlFileRepZip::Tell() const
{
    return m_data ? static_cast<int>(m_cursor - m_data.get()) : 0;
}

int qlFileRepZip::Size() const
{
    return m_data ? static_cast<int>(m_end - m_data.get()) : 0;
}

// True as soon as the last byte has been taken, without a failed read, and also when nothing is
// open.
bool qlFileRepZip::Eof() const
{
    return !m_data || m_cursor >= m_end;
}
