/*
 * Reads and seeks in disc files through one buffer. With read-ahead, PreRead issues reads of whole
 * sectors into a ring, ReadAhead consumes what has landed, and Seek moves inside the ring or
 * restarts it. Going round the ring, m_keptStart, m_readIndex and m_filledEnd bound the consumed
 * and the unread data. Without read-ahead, ReadDirect uses the same memory as a plain window on
 * the file. PreRead has to be called repeatedly, since it alone makes landed read-ahead data
 * visible.
 */
#include "QL_FileRepDisk.h"

#include "NUX_DiscWatch.h"
#include "OS.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int c_readLengthAlignment = 32;  // the drive's rule for lengths
/// Read-ahead keeps between one and two sectors of consumed data for seeking back.
constexpr int c_keptBytesLimit = 2 * qlFileRepDisk::c_sectorBytes - 1;

int RoundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// The mask works as a modulo only while c_ringBytes is a power of two; it also brings a negative
// difference back into the ring.
int Wrap(int ringOffset)
{
    return ringOffset & (qlFileRepDisk::c_ringBytes - 1);
}
}  // namespace

// Counts the bytes readable without crossing the ring's end. Equal indices mean empty, so a
// completely full ring could not be told from an empty one. During a restart the filled end is 0
// and may lie below the read index, which would otherwise look like data up to the ring's end.
int qlFileRepDisk::ContiguousAhead() const
{
    if (m_restarting)
    {
        return 0;
    }
    return m_filledEnd >= m_readIndex ? m_filledEnd - m_readIndex : c_ringBytes - m_readIndex;
}

int qlFileRepDisk::BufferedAhead() const
{
    return m_restarting ? 0 : Wrap(m_filledEnd - m_readIndex);
}

int qlFileRepDisk::KeptBehind() const
{
    return Wrap(m_readIndex - m_keptStart);
}

// Takes in the previous read, frees consumed sectors and issues the next read. The new data stay
// uncounted until a later call finds the drive idle and moves m_filledEnd up to m_pendingEnd.
qlFileRepDisk::PreReadResult qlFileRepDisk::PreRead()
{
    if (DVDGetDriveStatus() != DVDStatus_Idle)
    {
        return PreReadResult::DriveBusy;  // Another client, such as streamed music, has the drive.
    }
    // The last read has landed.
    m_filledEnd = m_pendingEnd;
    // A restart ends only when its own read has landed. If an older read was still running when
    // the ring restarted, m_readPending is false here and the bytes of that read stay uncounted.
    if (m_readPending)
    {
        m_readPending = false;
        m_restarting = false;
    }

    const int used = KeptBehind();
    if (used > c_keptBytesLimit)
    {
        // With 3.5 sectors consumed, the start moves on by 3 - 1 = 2 sectors and 1.5 stay. Whole
        // steps keep the start on a sector boundary.
        m_keptStart = Wrap(m_keptStart + used / c_sectorBytes * c_sectorBytes - c_sectorBytes);
    }

    // Whole free sectors after the filled end; a read never wraps around the ring's end, and the filled
    // end never catches up with the kept start.
    int sectors = 0;
    // A filled end at sector 2 and a kept start at 5 allow 3 - 1 = 2 sectors, which leaves one
    // free. In the other case a sector is held back only for a kept start of 0, because a read up
    // to the ring's end wraps the filled end to 0.
    if (m_filledEnd < m_keptStart)
    {
        sectors = (m_keptStart - m_filledEnd) / c_sectorBytes - 1;
    }
    else
    {
        sectors = (c_ringBytes - m_filledEnd) / c_sectorBytes - (m_keptStart == 0 ? 1 : 0);
    }
    const int fileSectors = (m_size + c_sectorBytes - 1) / c_sectorBytes;
    sectors = std::min(sectors, fileSectors - m_nextSector);
    if (sectors <= 0)
    {
        return PreReadResult::Nothing;
    }
    if (sectors > c_firstReadSectors && m_filledEnd == 0 && m_keptStart == 0)
    {
        sectors = c_firstReadSectors;  // just opened or after a far seek: let the first data come early
    }

    const int offset = m_nextSector * c_sectorBytes;
    // At the file's end the length shrinks to what is left, rounded up: 100 bytes are read as 128.
    const int length = std::min(sectors * c_sectorBytes, RoundUp(m_size - offset, c_readLengthAlignment));
    if (nuxDVDRead(&m_file, Ring() + m_filledEnd, length, offset) <= 0)
    {
        return PreReadResult::Failed;  // The ring stays as it was, so the next call tries again.
    }
    m_nextSector += sectors;
    // Counts whole sectors even when the file ends inside the last one, so ReadAhead must limit
    // what it takes by m_size.
    m_pendingEnd = Wrap(m_filledEnd + sectors * c_sectorBytes);
    m_readPending = true;
    return PreReadResult::Read;
}

int qlFileRepDisk::Advance(int ringOffset, int bytes) const
{
    // Only the read-ahead ring wraps; without it the buffer holds one stretch of the file from its start.
    return m_readAhead ? Wrap(ringOffset + bytes) : ringOffset + bytes;
}

int qlFileRepDisk::CopyFromRing(unsigned char* data, int wanted, int available)
{
    const unsigned char* ring = Ring();
    if (m_binary)
    {
        const int count = std::min(wanted, available);
        std::memcpy(data, ring + m_readIndex, count);
        m_readIndex = Advance(m_readIndex, count);
        m_position += count;
        return count;
    }
    // Text mode drops every carriage return, so m_position can advance by more bytes than are
    // delivered.
    int delivered = 0;
    while (delivered < wanted && available > 0)
    {
        const unsigned char byte = ring[m_readIndex];
        m_readIndex = Advance(m_readIndex, 1);
        ++m_position;
        --available;
        if (byte != '\r')
        {
            data[delivered++] = byte;
        }
    }
    return delivered;
}

// Refills from the sector that holds the target, with the read index at the target's offset inside
// it. If the drive is busy now, m_nextSector keeps the place for a later PreRead.
void qlFileRepDisk::RestartRing(int target)
{
    m_filledEnd = m_keptStart = m_pendingEnd = 0;
    m_readIndex = target % c_sectorBytes;
    m_nextSector = target / c_sectorBytes;
    m_readPending = false;
    m_restarting = true;
    PreRead();
}

int qlFileRepDisk::Read(void* data, int size, int count)
{
    if (!m_open || !m_reading)
    {
        return 0;
    }
    if (size <= 0 || count <= 0)
    {
        return std::max(count, 0);
    }
    const int left = std::max(m_size - m_position, 0);
    // With 10 bytes left, size 4 and count 5, the count becomes 10 / 4 + 1 = 3. The 12 bytes
    // wanted cannot be met, so the loop runs to the end and returns 10 / 4 = 2 whole items.
    if (int64_t{size} * count > left)
    {
        count = left / size + 1;  // No more can come; the read ends at the file's end with the whole items.
    }
    unsigned char* bytes = static_cast<unsigned char*>(data);
    return m_readAhead ? ReadAhead(bytes, size, count) : ReadDirect(bytes, size, count);
}

int qlFileRepDisk::ReadAhead(unsigned char* data, int size, int count)
{
    const int wanted = size * count;
    int delivered = 0;
    PreRead();
    while (delivered < wanted)
    {
        const int available = std::min(ContiguousAhead(), m_size - m_position);
        if (available > 0)
        {
            delivered += CopyFromRing(data + delivered, wanted - delivered, available);
        }
        else if (Eof())
        {
            return delivered / size;
        }
        else
        {
            // A result of Nothing can still mean that this call took in the last landed read, so
            // the loop gives up only if no data are ahead either.
            const PreReadResult result = PreRead();
            if (result == PreReadResult::DriveBusy)
            {
                OSYieldThread();
            }
            else if (result == PreReadResult::Failed || (result == PreReadResult::Nothing && ContiguousAhead() == 0))
            {
                return delivered / size;
            }
        }
        GCCheckResetAndDVDError();
    }
    PreRead();
    return count;
}

int qlFileRepDisk::ReadDirect(unsigned char* data, int size, int count)
{
    const int wanted = size * count;
    int delivered = 0;
    while (delivered < wanted)
    {
        const int available = std::min(m_filledEnd - m_readIndex, m_size - m_position);
        if (available > 0)
        {
            delivered += CopyFromRing(data + delivered, wanted - delivered, available);
        }
        else if (Eof())
        {
            return delivered / size;
        }
        else
        {
            // Refill from the position, aligned down as the drive wants, up to the file's end.
            const int offset = m_position / c_readLengthAlignment * c_readLengthAlignment;
            const int length = std::min(c_ringBytes, RoundUp(m_size - offset, c_readLengthAlignment));
            const int32_t result = nuxDVDRead(&m_file, Ring(), length, offset);
            if (result <= 0)
            {
                return delivered / size;
            }
            // Position 100 gives offset 96 and read index 4. The minimum cuts off the padding read
            // past the file's end.
            m_filledEnd = std::min(result, m_size - offset);
            m_readIndex = m_position - offset;
        }
        GCCheckResetAndDVDError();
    }
    return count;
}

bool qlFileRepDisk::Seek(int32_t offset, qlSeekType origin)
{
    if (m_open && !m_reading)
    {
        // Indexed by qlSeekType, so the entries must keep its order: start, end, current.
        static constexpr int c_origins[] = {SEEK_SET, SEEK_END, SEEK_CUR};
        if (origin < qlSeekType_Start || origin > qlSeekType_Current)
        {
            return false;
        }
        const bool moved = console::fseek(m_hostFile, offset, c_origins[origin]) == 0;
        m_position = console::ftell(m_hostFile);
        return moved;
    }
    if (!m_open)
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
        target = int64_t{m_size} + offset;
        break;
    case qlSeekType_Current:
        target = int64_t{m_position} + offset;
        break;
    default:
        return false;
    }
    // A target outside the file lands on the nearer end and is not an error. The 64-bit sums above
    // keep a large offset from overflowing first.
    const int clamped = static_cast<int>(std::clamp<int64_t>(target, 0, m_size));
    const int distance = clamped - m_position;

    if (m_readAhead)
    {
        m_position = clamped;
        // During a restart BufferedAhead is 0, so a forward move restarts again, while a short
        // backward move only shifts the read index within the sector being fetched.
        if ((distance > 0 && distance <= BufferedAhead()) || (distance <= 0 && -distance <= KeptBehind()))
        {
            m_readIndex = Wrap(m_readIndex + distance);
        }
        else
        {
            RestartRing(clamped);
        }
        return true;
    }

    if ((distance > 0 && distance < m_filledEnd - m_readIndex) || (distance <= 0 && -distance <= m_readIndex))
    {
        m_readIndex += distance;
        m_position = clamped;
        return true;
    }
    m_filledEnd = m_readIndex = 0;
    m_position = clamped;
    return DVDSeekPrio(&m_file, clamped, DVDPriority_Normal) >= 0;
}
