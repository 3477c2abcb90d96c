/*
 * Manages a region of audio memory as a stack of blocks and loads files into it. olAMInit must
 * come first: it puts a block of zeros at the bottom, and each olAMPushBuffered then adds a file
 * on top, which olAMPop takes off again. File data goes from disc to a caller's buffer in main
 * memory and from there by ARQ transfer, one chunk at a time. An entry of the stack is an address,
 * and a block's size is the gap to the next entry. olAMLoadFile stands apart and loads into main
 * memory.
 */
#include "OL_AudioMemory.h"

#include <algorithm>
#include <array>

#include "ARQ.h"
#include "DVD.h"
#include "NUX_DiscWatch.h"
#include "OS.h"
#include "OSAlloc.h"

namespace
{

constexpr uint32_t c_alignment = 32;
// A push also writes the entry above the current one, so the last slot can only be an end address.
constexpr uint32_t c_topSlot = c_olAMSlots - 1;

struct ReadInfo
{
    DVDFileInfo file;
    ARQRequest request;
    const char* path = nullptr;
    void* buffer = nullptr;
    uint32_t fileSize = 0;
    uint32_t bytesRead = 0;
    uint32_t chunk = 0;
    uint32_t base = 0;
    uint32_t destination = 0;
    // Volatile because the ARQ callback sets it while WaitFor polls it.
    volatile uint32_t done = 0;
};

constinit std::array<uint32_t, c_olAMSlots> __AMStackPointer{};
constinit uint32_t __AMStackLocation = 0;
constinit uint32_t __AMFreeBytes = 0;
constinit uint32_t __AMPendingReads = 0;
alignas(c_alignment) constinit std::array<unsigned char, c_olAMZeroBufferSize> __AMZeroBuffer{};
constinit std::array<ReadInfo, c_olAMSlots> __AMReadInfo{};

// Rounds up to a multiple of 32: 33 becomes 64, and 32 stays 32. Near the top of the range the sum
// wraps, so 0xFFFFFFF0 gives 0; callers detect this by a result smaller than the input.
uint32_t RoundUp(uint32_t size)
{
    return (size + (c_alignment - 1)) & ~(c_alignment - 1);
}

void __AM_arq_poll_callback(uintptr_t request)
{
    for (ReadInfo& info : __AMReadInfo)
    {
        // ARQ passes back the request's address, which identifies the record it sits in.
        if (reinterpret_cast<uintptr_t>(&info.request) == request)
        {
            info.done = 1;
        }
    }
}

// Call with interrupts enabled, since the flag is set from a callback; the yield lets other
// threads run meanwhile.
void WaitFor(const ReadInfo& info)
{
    while (info.done == 0)
    {
        GCCheckResetAndDVDError();
        OSYieldThread();
    }
}

}  // namespace

void olAMInit(uint32_t base, uint32_t size)
{
    __AMStackLocation = 0;
    __AMStackPointer[0] = base;
    __AMFreeBytes = size;
    __AMPendingReads = 0;
    __AMZeroBuffer.fill(0);
    if (size < c_olAMZeroBufferSize)
    {
        return;
    }
    const bool enabled = OSDisableInterrupts();
    __AMStackPointer[1] = base + c_olAMZeroBufferSize;
    __AMStackLocation = 1;
    __AMFreeBytes -= c_olAMZeroBufferSize;
    ReadInfo& record = __AMReadInfo[0];
    record.done = 0;
    record.destination = base;
    ARQPostRequest(&record.request, 0, ARQType_MainToAudio, ARQPriority_High,
                   reinterpret_cast<uintptr_t>(__AMZeroBuffer.data()), base, c_olAMZeroBufferSize,
                   __AM_arq_poll_callback);
    // Restored before the wait, which could otherwise never end.
    OSRestoreInterrupts(enabled);
    WaitFor(record);
}

uint32_t olAMGetZeroBuffer()
{
    return __AMStackPointer[0];
}

void olAMPop()
{
    const bool enabled = OSDisableInterrupts();
    // Stopping at 1 keeps the block of zeros in place. If entries 1 and 2 are 0x4000 and 0x4040,
    // popping gives back 0x40 bytes.
    if (__AMPendingReads == 0 && __AMStackLocation > 1)
    {
        __AMFreeBytes += __AMStackPointer[__AMStackLocation] - __AMStackPointer[__AMStackLocation - 1];
        --__AMStackLocation;
    }
    OSRestoreInterrupts(enabled);
}

uint32_t olAMPushBuffered(const char* path, void* buffer, uint32_t bufferSize)
{
    if (__AMStackLocation >= c_topSlot)
    {
        return 0;
    }
    const uint32_t slot = __AMStackLocation;
    ReadInfo& record = __AMReadInfo[slot];
    if (!DVDOpen(path, &record.file))
    {
        OSReport("AMPushBuffered(): Unable to open file '%s'\n", path);
        return 0;
    }
    const uint32_t length = record.file.length;
    const uint32_t size = RoundUp(length);
    // The second test catches a length so large that rounding wrapped.
    if (__AMFreeBytes < size || size < length)
    {
        return 0;
    }
    {
        // Interrupts stay off so that the entry, the stack location and the free count change as
        // one.
        const bool enabled = OSDisableInterrupts();
        record.base = __AMStackPointer[slot];
        record.bytesRead = 0;
        record.destination = record.base;
        // Rounded down, so a buffer of 100 bytes is used as 96 and a rounded-up read still fits in
        // it.
        record.chunk = bufferSize & ~(c_alignment - 1);
        record.path = path;
        record.buffer = buffer;
        record.fileSize = length;
        ++__AMStackLocation;
        __AMStackPointer[__AMStackLocation] = record.base + size;
        __AMFreeBytes -= size;
        OSRestoreInterrupts(enabled);
    }
    if (record.chunk == 0 && length > 0)
    {
        return 0;
    }
    while (record.bytesRead < length)
    {
        // A file of 100 bytes with chunks of 64 takes two reads: 64 bytes at 0, then the remaining
        // 36, asked for as 64, at offset 64.
        const uint32_t n = std::min(record.chunk, length - record.bytesRead);
        const int32_t result =
            nuxDVDRead(&record.file, buffer, static_cast<int32_t>(RoundUp(n)), static_cast<int32_t>(record.bytesRead));
        if (result <= 0)
        {
            return 0;
        }
        // A read may pass the file's end by its rounding; only the file's bytes go to audio memory.
        const uint32_t taken = std::min(static_cast<uint32_t>(result), length - record.bytesRead);
        record.bytesRead += taken;
        // Cleared before the request is posted; clearing it later could wipe out the callback's
        // signal.
        record.done = 0;
        ARQPostRequest(&record.request, slot, ARQType_MainToAudio, ARQPriority_High,
                       reinterpret_cast<uintptr_t>(buffer), record.destination, taken, __AM_arq_poll_callback);
        record.destination += taken;
        // The next read overwrites the same buffer, so the transfer must finish first.
        WaitFor(record);
    }
    return record.base;
}

// Returns a block that the caller owns and gives back with OSFree, or null on failure.
void* olAMLoadFile(const char* path, uint32_t* size)
{
    DVDFileInfo file;
    if (!DVDOpen(path, &file))
    {
        return nullptr;
    }
    const uint32_t rounded = RoundUp(file.length);
    if (rounded < file.length)
    {
        return nullptr;
    }
    void* block = nullptr;
    {
        // Keeps an interrupt from entering the heap while its lists are being changed.
        const bool enabled = OSDisableInterrupts();
        block = OSAlloc(rounded);
        OSRestoreInterrupts(enabled);
    }
    if (block == nullptr)
    {
        return nullptr;
    }
    if (nuxDVDRead(&file, block, static_cast<int32_t>(rounded), 0) <= 0)
    {
        OSFree(block);
        return nullptr;
    }
    // The size reported is the rounded one: 128 for a file of 100 bytes. Pass null if it is not
    // needed.
    if (size != nullptr)
    {
        *size = rounded;
    }
    return block;
}

uint32_t olAMGetStackLocation()
{
    return __AMStackLocation;
}

uint32_t olAMGetFreeBytes()
{
    return __AMFreeBytes;
}

uint32_t olAMGetStackEntry(uint32_t index)
{
    // An index past the table gives 0 and reads nothing.
    return index < c_olAMSlots ? __AMStackPointer[index] : 0;
}
