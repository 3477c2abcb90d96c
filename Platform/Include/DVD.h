#pragma once

// The disc drive. Paths name files on the disc: "/" separates folders, names match without regard
// to case, and a path that does not start with "/" starts at the root too. Reads are asynchronous:
// a command completes, and its callback runs, while the main thread waits (VIWaitForRetrace,
// OSYieldThread). A read's buffer and length must be multiples of 32 and its offset a multiple of 4;
// it may pass the end of the file by up to 31 bytes. Whenever no command is pending the drive status
// is DVDStatus_Idle, also while a track streams.

#include <cstdint>

/// DVDGetDriveStatus's answers, and the states of command blocks.
inline constexpr int32_t DVDStatus_Fatal = -1;        // the drive has failed; only a reset helps
inline constexpr int32_t DVDStatus_Idle = 0;          // no command pending
inline constexpr int32_t DVDStatus_Busy = 1;          // a command is being carried out
inline constexpr int32_t DVDStatus_Waiting = 2;       // a command waits behind another
inline constexpr int32_t DVDStatus_CoverClosed = 3;   // the cover has just been closed; the disc is checked
inline constexpr int32_t DVDStatus_NoDisc = 4;        // no disc in the drive
inline constexpr int32_t DVDStatus_CoverOpen = 5;     // the cover is open
inline constexpr int32_t DVDStatus_WrongDisc = 6;     // another game's disc
inline constexpr int32_t DVDStatus_MotorStopped = 7;  // the motor has been stopped
inline constexpr int32_t DVDStatus_Pausing = 8;       // commands are held
inline constexpr int32_t DVDStatus_Ignored = 9;       // the command was not carried out
inline constexpr int32_t DVDStatus_Cancelled = 10;    // the command was cancelled
inline constexpr int32_t DVDStatus_Retry = 11;        // the disc cannot be read; the drive keeps trying

/// Results passed to completion callbacks; reads pass the bytes read instead.
inline constexpr int32_t DVDResult_Fatal = -1;
inline constexpr int32_t DVDResult_Ignored = -2;
inline constexpr int32_t DVDResult_Cancelled = -3;

/// Command priorities, most urgent first.
inline constexpr int32_t DVDPriority_Urgent = 0;
inline constexpr int32_t DVDPriority_High = 1;
inline constexpr int32_t DVDPriority_Normal = 2;
inline constexpr int32_t DVDPriority_Low = 3;

struct DVDCommandBlock;
struct DVDFileInfo;

/// Runs when a command completes, at interrupt level.
using DVDCBCallback = void (*)(int32_t result, DVDCommandBlock* block);
using DVDCallback = void (*)(int32_t result, DVDFileInfo* file);

/// One command. The caller owns it and keeps it alive until the command completes.
struct DVDCommandBlock
{
    DVDCommandBlock* next = nullptr;  // the drive's queue
    int32_t command = 0;
    int32_t state = DVDStatus_Idle;
    uint32_t offset = 0;
    uint32_t length = 0;
    void* buffer = nullptr;
    uint32_t transferred = 0;
    int32_t priority = DVDPriority_Normal;
    DVDCBCallback callback = nullptr;
    void* userData = nullptr;
};

/// An open file. It holds no host resource: a file that is never closed costs nothing.
struct DVDFileInfo
{
    DVDCommandBlock commandBlock;
    int32_t entryNumber = -1;
    uint32_t startAddress = 0;  // the file's place on the disc
    uint32_t length = 0;        // bytes in the file
    DVDCallback callback = nullptr;
};

extern "C"
{
    void DVDInit();

    /// The entry number of a file or folder on the disc; -1 when the path names nothing.
    int32_t DVDConvertPathToEntrynum(const char* path);

    /// Open by path or by entry number; true when the file is ready, with its length filled in.
    bool DVDOpen(const char* path, DVDFileInfo* file);
    bool DVDFastOpen(int32_t entryNumber, DVDFileInfo* file);
    bool DVDClose(DVDFileInfo* file);

    /// Queues a read of `length` bytes at `offset` into `buffer`; false when it cannot be issued (the file is
    /// not open, or the range leaves the file). The callback gets the bytes read, or a DVDResult_ on failure.
    bool DVDReadAsyncPrio(DVDFileInfo* file, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                          int32_t priority);

    /// Moves the head to `offset` of the file and waits for it; negative on failure.
    int32_t DVDSeekPrio(DVDFileInfo* file, int32_t offset, int32_t priority);

    /// The drive's status (DVDStatus_...).
    int32_t DVDGetDriveStatus();

    /// Asks for the error status of the streamed track; the callback gets it (0 when there is none).
    bool DVDGetStreamErrorStatusAsync(DVDCommandBlock* block, DVDCBCallback callback);

    /// Stops the streamed track; the callback, if any, gets 0 once it has stopped.
    bool DVDCancelStreamAsync(DVDCommandBlock* block, DVDCBCallback callback);
}
