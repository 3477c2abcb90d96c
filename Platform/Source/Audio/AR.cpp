/*
 * Keeps audio memory as one array, hands out its blocks as a stack and runs queued transfers to
 * and from it one at a time. ARQPostRequest appends to a queue; StartNext takes the oldest request
 * of the highest waiting priority and arms a clock timer, and TransferDone copies the bytes, calls
 * back and starts the next. Requests are linked through their own next field, so each must stay
 * alive and unchanged until its transfer has completed.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "AR.h"
#include "ARQ.h"
#include "AudioMixer.h"
#include "Clock.h"
#include "OS.h"
#include "OSTime.h"

// Audio memory and its transfers. A transfer takes time at the bus's pace and copies when it completes.

namespace
{

constexpr uint32_t c_alignment = 32;
constexpr uint32_t c_maximumBlocks = 16;
constexpr uint64_t c_bytesPerSecond = 80u * 1024u * 1024u;

constinit std::array<uint8_t, ARMemorySize> g_memory{};

struct ARState
{
    bool started = false;
    uint32_t blockCount = 0;
    // Block i spans blockEnds[i] to blockEnds[i + 1], so its size is the difference of two
    // neighbours.
    std::array<uint32_t, c_maximumBlocks + 1> blockEnds{};  // blockEnds[0] is the bottom of the stack
    uint32_t* callerBlocks = nullptr;
    uint32_t callerCount = 0;
};
constinit ARState g_ar;

struct ARQState
{
    ARQRequest* queue[2] = {nullptr, nullptr};  // by priority, oldest first
    ARQRequest* busy = nullptr;
    uint64_t timer = 0;
};
constinit ARQState g_arq;

uint32_t RoundUp(uint32_t size)
{
    // 33 becomes 64, while 32 and 0 stay as they are. Sizes above 0xFFFFFFE0 wrap to 0, which
    // ARAlloc detects because the result is below the size.
    return (size + (c_alignment - 1)) & ~(c_alignment - 1);
}

void Copy(const ARQRequest& request)
{
    if (request.type == ARQType_MainToAudio)
    {
        // Comparing the length with the room left avoids a sum that could wrap. A range that
        // leaves audio memory copies nothing, but the request still completes.
        if (request.destination <= ARMemorySize && request.length <= ARMemorySize - request.destination)
        {
            std::memcpy(g_memory.data() + request.destination, reinterpret_cast<const void*>(request.source),
                        request.length);
        }
    }
    else if (request.source <= ARMemorySize && request.length <= ARMemorySize - request.source)
    {
        std::memcpy(reinterpret_cast<void*>(request.destination), g_memory.data() + request.source, request.length);
    }
}

void StartNext();

void TransferDone(void*)
{
    ARQRequest* request = g_arq.busy;
    // Cleared before the callback so that a request posted from there can start at once; the
    // StartNext below then finds the queue busy and returns.
    g_arq.busy = nullptr;
    g_arq.timer = 0;
    Copy(*request);
    if (request->callback != nullptr)
    {
        request->callback(reinterpret_cast<uintptr_t>(request));
    }
    StartNext();
}

void StartNext()
{
    if (g_arq.busy != nullptr)
    {
        return;
    }
    // The test precedes the decrement, so the unsigned counter still visits priority 0 and then
    // stops.
    for (uint32_t priority = ARQPriority_High + 1; priority-- > 0;)
    {
        if (ARQRequest* request = g_arq.queue[priority])
        {
            g_arq.queue[priority] = request->next;
            request->next = nullptr;
            g_arq.busy = request;
            // 1 MiB takes 506250 ticks. The product needs 64 bits, and lengths under 3 bytes would
            // round to 0 without the minimum.
            const uint64_t ticks = std::max<uint64_t>(1, uint64_t{request->length} * OSTimerClock / c_bytesPerSecond);
            g_arq.timer = platform::clock::Schedule(platform::clock::Now() + ticks, TransferDone, nullptr);
            return;
        }
    }
}

}  // namespace

uint8_t* platform::audio::AudioMemory()
{
    return g_memory.data();
}

void ARInit(uint32_t* blocks, uint32_t count)
{
    if (g_ar.started)
    {
        return;
    }
    g_ar = ARState{};
    g_ar.started = true;
    g_ar.blockEnds[0] = ARReservedSize;
    g_ar.callerBlocks = blocks;
    g_ar.callerCount = count;
}

bool ARCheckInit()
{
    return g_ar.started;
}

uint32_t ARAlloc(uint32_t size)
{
    const bool enabled = OSDisableInterrupts();
    uint32_t address = 0;
    const uint32_t top = g_ar.blockEnds[g_ar.blockCount];
    const uint32_t rounded = RoundUp(size);
    if (g_ar.started && g_ar.blockCount < c_maximumBlocks && rounded >= size && rounded <= ARMemorySize - top)
    {
        address = top;
        // Addresses are noted only while the caller's table has room; later blocks are still
        // allocated.
        if (g_ar.blockCount < g_ar.callerCount)
        {
            g_ar.callerBlocks[g_ar.blockCount] = address;
        }
        ++g_ar.blockCount;
        g_ar.blockEnds[g_ar.blockCount] = top + rounded;
    }
    OSRestoreInterrupts(enabled);
    return address;
}

uint32_t ARFree(uint32_t* size)
{
    const bool enabled = OSDisableInterrupts();
    uint32_t address = 0;
    if (g_ar.blockCount > 0)
    {
        // Only the newest block can go. The size reported is the rounded one, and with no block
        // left the result is 0 and *size is untouched.
        address = g_ar.blockEnds[g_ar.blockCount - 1];
        if (size != nullptr)
        {
            *size = g_ar.blockEnds[g_ar.blockCount] - address;
        }
        --g_ar.blockCount;
    }
    OSRestoreInterrupts(enabled);
    return address;
}

uint32_t ARGetSize()
{
    return ARMemorySize;
}

void ARQInit()
{
    if (g_arq.timer != 0)
    {
        // A timer left pending would run TransferDone with no busy request to copy.
        platform::clock::Cancel(g_arq.timer);
    }
    g_arq = ARQState{};
}

void ARQPostRequest(ARQRequest* request, uint32_t owner, uint32_t type, uint32_t priority, uintptr_t source,
                    uintptr_t destination, uint32_t length, ARQCallback callback)
{
    request->next = nullptr;
    request->owner = owner;
    request->type = type;
    request->priority = std::min(priority, ARQPriority_High);
    request->source = source;
    request->destination = destination;
    request->length = length;
    request->callback = callback;

    const bool enabled = OSDisableInterrupts();
    // Following the links themselves lets an empty queue and a filled one be appended to in the
    // same way.
    ARQRequest** last = &g_arq.queue[request->priority];
    while (*last != nullptr)
    {
        last = &(*last)->next;
    }
    *last = request;
    StartNext();
    OSRestoreInterrupts(enabled);
}
