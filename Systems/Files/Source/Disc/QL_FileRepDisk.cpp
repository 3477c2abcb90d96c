/*
 * Opens, writes and closes disc files below the qlDirectory root, and builds character and line
 * reading on Read. Open turns the name and mode into one of three routes: read-ahead on the final
 * disc, direct reading, or writing through the console calls. It then sets m_reading, m_binary and
 * m_readAhead, by which the other methods choose their path. A file is open either for reading or
 * for writing, not for both.
 */
#include "QL_FileRepDisk.h"

#include "NUX_DiscWatch.h"
#include "NUX_FatalError.h"
#include "OS.h"
#include "QL_Directory.h"

#include <algorithm>
#include <cstdio>

constinit bool g_nuxUseFinalMedia = true;
constinit bool g_nuxCheckFinalMediaFilenames = false;

namespace
{
constexpr int c_maxBaseLength = 8;
constexpr int c_maxExtensionLength = 3;

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

qlFileRepDisk::~qlFileRepDisk()
{
    Close();
}

// Gives the name in the form the disc is searched by: "music\theme_01.ogg" becomes
// "MUSIC/THEME_01.OGG", whose 8 and 3 characters just fit. On the final disc, a character other
// than a letter, digit or "_", a second dot, or a slash after a dot gives an empty string, which
// makes Open fail. An overlong part does so only while g_nuxCheckFinalMediaFilenames is set.
nuxString qlFileRepDisk::MassageFilename(const nuxString& path)
{
    nuxString name = path;
    for (char& c : name)
    {
        c = c == '\\' ? '/' : ToUpper(c);
    }

    bool invalid = false;
    bool tooLong = false;
    bool dotSeen = false;  // never reset by a later "/", as the disc's names have always been checked
    int baseLength = 0;
    int extensionLength = 0;
    for (const char c : name)
    {
        if (c == '/')
        {
            invalid |= dotSeen;  // a directory with an extension
            tooLong |= baseLength > c_maxBaseLength;
            baseLength = 0;
        }
        else if (c == '.')
        {
            invalid |= dotSeen;
            dotSeen = true;
        }
        else
        {
            invalid |= !IsNameCharacter(c);
            ++(dotSeen ? extensionLength : baseLength);
        }
    }
    tooLong |= baseLength > c_maxBaseLength || extensionLength > c_maxExtensionLength;
    invalid |= tooLong && g_nuxCheckFinalMediaFilenames;
    if (invalid && g_nuxUseFinalMedia)
    {
        return nuxString();
    }
    return name;
}

bool qlFileRepDisk::Open(const nuxString& name, const nuxString& mode)
{
    // Reopening drops the previous file first, so a failed Open leaves the object closed.
    Close();
    // Even an absolute name goes below the root; its slash only leaves out the current directory.
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    const nuxString path =
        MassageFilename(absolute ? qlDirectory::GetRoot() + name : qlDirectory::GetRoot() + qlDirectory::Get() + name);
    if ((g_nuxUseFinalMedia && path.empty()) || mode.empty())
    {
        return false;
    }

    // The mode is read by position: "r" or "w", then "b" or "t", then "s" for opening by entry
    // number.
    const bool byEntry = mode.size() > 2 && mode[2] == 's';
    if (mode[0] != 'r' && mode[0] != 'w')
    {
        return false;
    }
    if (mode.size() > 1 && mode[1] != 'b' && mode[1] != 't')
    {
        return false;
    }
    const bool reading = mode[0] == 'r';
    const bool binary = mode.size() > 1 && mode[1] == 'b';
    // A file opened by entry number cannot be written, and the final disc has no such reading.
    if (byEntry && (!reading || g_nuxUseFinalMedia))
    {
        return false;
    }
    const bool readAhead = g_nuxUseFinalMedia && reading;

    m_file = DVDFileInfo();
    if (readAhead || byEntry)
    {
        m_entryNumber = DVDConvertPathToEntrynum(path.c_str());
        if (m_entryNumber == -1 || !DVDFastOpen(m_entryNumber, &m_file))
        {
            m_entryNumber = 0;
            return false;
        }
        m_size = static_cast<int>(m_file.length);
    }
    else if (reading)
    {
        if (!DVDOpen(path.c_str(), &m_file))
        {
            return false;
        }
        m_size = static_cast<int>(m_file.length);
    }
    else
    {
        m_hostFile = console::fopen(path.c_str(), binary ? "wb" : "wt");
        if (!m_hostFile)
        {
            return false;
        }
        m_size = 0;
    }

    // Every failure has returned by now, so the flags below describe a file that is really open.
    m_open = true;
    m_reading = reading;
    m_binary = binary;
    m_readAhead = readAhead;
    m_position = 0;
    // With all ends equal the ring counts as empty, and the first read starts at sector 0.
    m_filledEnd = m_readIndex = m_keptStart = m_pendingEnd = m_nextSector = 0;
    m_readPending = m_restarting = false;
    if (reading)
    {
        m_ring.Allocate(c_ringBytes, c_ringAlignment);
    }
    if (readAhead)
    {
        // Starts the first transfer early. The result can be ignored, because Read calls PreRead
        // again.
        PreRead();
    }
    return true;
}

bool qlFileRepDisk::Close()
{
    if (!m_open)
    {
        return false;
    }
    bool closed = true;
    if (!m_reading)
    {
        closed = console::fclose(m_hostFile) == 0;
        m_hostFile = nullptr;
    }
    else if (!m_readAhead)
    {
        DVDClose(&m_file);
    }
    m_entryNumber = 0;
    m_open = false;
    m_ring.Deallocate();
    return closed;
}

int qlFileRepDisk::Write(const void* data, int size, int count)
{
    if (!m_open || m_reading)
    {
        return 0;
    }
    const int written = static_cast<int>(console::fwrite(data, size, count, m_hostFile));
    m_size += size * written;
    m_position += size * written;
    return written;
}

// The byte comes back sign-extended, so 0xFF gives -1 just like the end of the file; ask Eof()
// before the call to tell them apart.
int qlFileRepDisk::Getc()
{
    unsigned char byte = 0;
    if (Read(&byte, 1, 1) != 1)
    {
        return -1;
    }
    return static_cast<int8_t>(byte);
}

int qlFileRepDisk::Putc(int character)
{
    const unsigned char byte = static_cast<unsigned char>(character);
    return Write(&byte, 1, 1) == 1 ? character : -1;
}

// Stops at a newline, a NUL or the end of the data, and consumes the terminator without storing
// it. An empty line and the end of the file both give an empty string, so a loop has to test
// Eof().
nuxString qlFileRepDisk::Gets()
{
    nuxString line;
    if (!m_open)
    {
        return line;
    }
    char byte = '\0';
    while (Read(&byte, 1, 1) == 1 && byte != '\0' && byte != '\n')
    {
        if (byte != '\r')
        {
            line += byte;
        }
    }
    return line;
}

int qlFileRepDisk::Tell() const
{
    return m_open ? m_position : 0;
}

int qlFileRepDisk::Size() const
{
    return m_open ? m_size : 0;
}

bool qlFileRepDisk::Eof() const
{
    return !m_open || m_position >= m_size;
}

bool qlFileRepDisk::ReadReq(void* data, int size, int count)
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("File not opened in NOWAIT state\n");
    if (!m_open || !m_reading)
    {
        return false;
    }
    return nuxDVDRead(&m_file, data, size * count, 0) >= 0;
}

bool qlFileRepDisk::ReadReqComplete()
{
    nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString("File not opened in NOWAIT state\n");
    return DVDGetDriveStatus() != DVDStatus_Idle;
}
