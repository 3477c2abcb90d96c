#pragma once

#include "ConsoleLibrary.h"
#include "DVD.h"
#include "NUX_MemoryAlignedBlock.h"
#include "QL_FileRep.h"

/// Files come from the final disc: read ahead through the ring and check names. True by default.
extern constinit bool g_nuxUseFinalMedia;
/// On the final disc, also refuse names that break the 8.3 rule. False by default.
extern constinit bool g_nuxCheckFinalMediaFilenames;

/// A file on the game disc, or one written to the development host through the host link.
///
/// Mode: "r" or "w", then "b" (binary) or "t" (text, also when absent), then "s" to read by entry number
/// without read-ahead (refused on the final disc, and for writing). Text reading drops every carriage
/// return.
///
/// On the final disc reading goes through a 32 KB ring of 2048-byte sectors, filled one read ahead of the
/// caller: sequential reading fetches each sector once, a seek forward into what is buffered or back by up
/// to 2048..4095 consumed bytes costs no disc access, and the first read after an open or a far seek is
/// kept to two sectors so that data arrives early. While another client holds the drive the read waits.
/// Every turn of a read serves the reset button and the disc-drive watch. A read that fails is tried again
/// by the next one; a Read that cannot get its bytes returns the whole items it has.
class qlFileRepDisk : public qlFileRep
{
public:
    qlFileRepDisk() = default;
    ~qlFileRepDisk() override;

    qlFileRepDisk(const qlFileRepDisk&) = delete;
    qlFileRepDisk& operator=(const qlFileRepDisk&) = delete;

    /// Fails, leaving LastError() 0, for a missing file, a refused name, a bad mode or a failed host open.
    bool Open(const nuxString& name, const nuxString& mode) override;
    bool Close() override;
    int Read(void* data, int size, int count) override;
    /// No mode waits for nothing: reports "File not opened in NOWAIT state\n", then reads from the start.
    bool ReadReq(void* data, int size, int count) override;
    bool ReadReqComplete() override;
    int Write(const void* data, int size, int count) override;
    /// The byte sign-extended, as callers have always had it: 0xFF reads as -1, like the end of the file.
    int Getc() override;
    int Putc(int character) override;
    int Getwc() override { return -1; }
    int Putwc(int) override { return -1; }
    nuxString Gets() override;
    /// The position is clamped to the file.
    bool Seek(int32_t offset, qlSeekType origin) override;
    int Tell() const override;
    /// For writing, every byte written so far, also those written over earlier ones.
    int Size() const override;
    bool Eof() const override;

    /// The name as the disc sees it: upper case, forward slashes. On the final disc a name that is not
    /// letters, digits and "_" with at most one "." (none in a directory) becomes empty, and so does one
    /// over 8.3 characters while g_nuxCheckFinalMediaFilenames is set.
    static nuxString MassageFilename(const nuxString& path);

    static constexpr int c_ringBytes = 32768;
    static constexpr int c_sectorBytes = 2048;
    static constexpr int c_firstReadSectors = 2;
    static constexpr int c_ringAlignment = 128;

private:
    enum class PreReadResult
    {
        Read,
        DriveBusy,
        Failed,
        Nothing,
    };

    PreReadResult PreRead();
    int ReadAhead(unsigned char* data, int size, int count);
    int ReadDirect(unsigned char* data, int size, int count);
    /// Moves up to `wanted` bytes from the ring at the read index, `available` of which are valid; text
    /// mode drops carriage returns. Answers the bytes delivered.
    int CopyFromRing(unsigned char* data, int wanted, int available);
    int Advance(int ringOffset, int bytes) const;
    /// Valid bytes from the read index up to the filled end or the ring's end, whichever is first.
    int ContiguousAhead() const;
    /// Valid bytes ahead of the read index, across the ring's end.
    int BufferedAhead() const;
    /// Consumed bytes kept behind the read index.
    int KeptBehind() const;
    void RestartRing(int target);
    unsigned char* Ring() const { return static_cast<unsigned char*>(m_ring.GetAlignedMemory()); }

    int32_t m_entryNumber = 0;
    console::FILE* m_hostFile = nullptr;
    bool m_open = false;
    bool m_reading = false;
    bool m_binary = false;
    bool m_readAhead = false;
    DVDFileInfo m_file;
    int m_size = 0;
    int m_position = 0;

    int m_filledEnd = 0;
    int m_readIndex = 0;
    int m_keptStart = 0;
    int m_pendingEnd = 0;
    int m_nextSector = 0;
    bool m_readPending = false;
    /// After a far seek nothing is buffered until the first read of the new place is valid.
    bool m_restarting = false;
    mutable nuxMemoryAlignedBlock m_ring;
};
