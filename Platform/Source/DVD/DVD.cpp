/*
 * Serves the game's DVD calls on top of platform::drive. Path lookups and opens are answered from
 * the disc's entry table, while reads, seeks and stream commands fill a command block and submit
 * it to the drive. A block carries one command at a time, so the calls that submit first refuse a
 * block that is still pending. A finished read comes back through its block to the callback kept
 * in the file's record.
 */
#include "DVD.h"

#include <cstring>

#include "Drive.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

constexpr uintptr_t c_bufferAlignment = 32;
constexpr int32_t c_lengthAlignment = 32;
constexpr int32_t c_offsetAlignment = 4;
// A read may pass the end of its file by less than this: the rest of the last 32 bytes.
constexpr int64_t c_readSlack = 32;

// The stream commands that come without a block of their own.
constinit DVDCommandBlock g_streamBlock;

// Looks the entry up again by the number in the record. Null for a null record, an unknown number
// or a folder.
const platform::Disc::Entry* OpenFile(const DVDFileInfo* file)
{
    if (file == nullptr)
    {
        return nullptr;
    }
    const platform::Disc::Entry* entry = platform::drive::GetDisc().GetEntry(file->entryNumber);
    return entry == nullptr || entry->isFolder ? nullptr : entry;
}

// A refusal leaves the record untouched. Success resets all of it, command block and callback
// included, before filling it in.
bool Fill(int32_t entryNumber, DVDFileInfo* file)
{
    const platform::Disc::Entry* entry = platform::drive::GetDisc().GetEntry(entryNumber);
    if (file == nullptr || entry == nullptr || entry->isFolder)
    {
        return false;
    }
    *file = DVDFileInfo{};
    file->entryNumber = entryNumber;
    file->startAddress = entry->startAddress;
    file->length = entry->length;
    return true;
}

// Reads set this as the block's callback; it passes the result on to the file's own callback,
// which may be null.
void FileCommandDone(int32_t result, DVDCommandBlock* block)
{
    // The command block is the first member of the file's record.
    auto* file = reinterpret_cast<DVDFileInfo*>(block);
    if (file->callback != nullptr)
    {
        file->callback(result, file);
    }
}

}  // namespace

void DVDInit()
{
    platform::EnsureStarted();
}

int32_t DVDConvertPathToEntrynum(const char* path)
{
    platform::HostCodeScope host;
    return platform::drive::GetDisc().Find(path);
}

bool DVDOpen(const char* path, DVDFileInfo* file)
{
    // A path that is not found gives -1, for which GetEntry returns null, so Fill refuses it.
    return Fill(DVDConvertPathToEntrynum(path), file);
}

bool DVDFastOpen(int32_t entryNumber, DVDFileInfo* file)
{
    return Fill(entryNumber, file);
}

bool DVDClose(DVDFileInfo* file)
{
    if (file == nullptr)
    {
        return false;
    }
    platform::drive::Cancel(&file->commandBlock);
    return true;
}

bool DVDReadAsyncPrio(DVDFileInfo* file, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority)
{
    if (reinterpret_cast<uintptr_t>(buffer) % c_bufferAlignment != 0)
    {
        OSPanic("DVD", __LINE__, "DVDReadAsync(): the buffer %p is not 32-byte aligned\n", buffer);
    }
    if (length % c_lengthAlignment != 0)
    {
        OSPanic("DVD", __LINE__, "DVDReadAsync(): the length %d is not a multiple of 32\n", length);
    }
    if (offset % c_offsetAlignment != 0)
    {
        OSPanic("DVD", __LINE__, "DVDReadAsync(): the offset %d is not a multiple of 4\n", offset);
    }
    const platform::Disc::Entry* entry = OpenFile(file);
    // The null entry is tested first, as it also covers a null file. A length of -32 passes the
    // alignment test above and is stopped here. The sum is made in 64 bits so that it cannot
    // overflow. In a file of 100 bytes, 128 bytes from offset 0 are allowed (128 < 132), but 160
    // are not.
    if (entry == nullptr || length < 0 || offset < 0 ||
        static_cast<int64_t>(offset) + length >= static_cast<int64_t>(entry->length) + c_readSlack ||
        platform::drive::IsPending(&file->commandBlock))
    {
        return false;
    }
    DVDCommandBlock& block = file->commandBlock;
    block.offset = static_cast<uint32_t>(offset);
    block.length = static_cast<uint32_t>(length);
    block.buffer = buffer;
    block.priority = priority;
    block.callback = FileCommandDone;
    // Both callbacks are in place before Submit, because completion goes through them.
    file->callback = callback;
    platform::drive::Submit(&block, platform::drive::Command::Read);
    return true;
}

int32_t DVDSeekPrio(DVDFileInfo* file, int32_t offset, int32_t priority)
{
    const platform::Disc::Entry* entry = OpenFile(file);
    // An offset equal to the file's length is still allowed.
    if (entry == nullptr || offset < 0 || static_cast<uint32_t>(offset) > entry->length ||
        platform::drive::IsPending(&file->commandBlock))
    {
        return DVDResult_Fatal;
    }
    DVDCommandBlock& block = file->commandBlock;
    block.offset = static_cast<uint32_t>(offset);
    block.length = 0;
    block.buffer = nullptr;
    block.priority = priority;
    // Clears what an earlier read left here, so that the seek does not report to that read's
    // callback.
    block.callback = nullptr;
    platform::drive::Submit(&block, platform::drive::Command::Seek);
    platform::drive::WaitFor(&block);
    return block.state == DVDStatus_Cancelled ? DVDResult_Cancelled : 0;
}

int32_t DVDGetDriveStatus()
{
    return platform::drive::GetStatus();
}

bool DVDGetStreamErrorStatusAsync(DVDCommandBlock* block, DVDCBCallback callback)
{
    if (block == nullptr)
    {
        return false;
    }
    if (platform::drive::IsPending(block))
    {
        return false;
    }
    block->priority = DVDPriority_Normal;
    block->callback = callback;
    platform::drive::Submit(block, platform::drive::Command::StreamErrorStatus);
    return true;
}

bool DVDCancelStreamAsync(DVDCommandBlock* block, DVDCBCallback callback)
{
    platform::LogCall("DVDCancelStreamAsync(%s)", callback == nullptr ? "null" : "callback");
    if (block == nullptr)
    {
        // Calls without a block share this one, so a second is refused while the first is pending.
        block = &g_streamBlock;
    }
    // Tested before streaming is stopped, so a refused call leaves the stream as it was.
    if (platform::drive::IsPending(block))
    {
        return false;
    }
    platform::StopTrackStreaming();
    block->priority = DVDPriority_Normal;
    block->callback = callback;
    platform::drive::Submit(block, platform::drive::Command::CancelStream);
    return true;
}
