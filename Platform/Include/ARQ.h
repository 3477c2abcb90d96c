#pragma once

// Transfers between main memory and audio memory. A request is queued, copied in the background at the
// memory bus's pace and then reported to its callback at interrupt level.

#include <cstdint>

/// Directions.
inline constexpr uint32_t ARQType_MainToAudio = 0;
inline constexpr uint32_t ARQType_AudioToMain = 1;

/// Priorities: high requests go before low ones.
inline constexpr uint32_t ARQPriority_Low = 0;
inline constexpr uint32_t ARQPriority_High = 1;

/// Gets the request's address.
using ARQCallback = void (*)(uintptr_t request);

/// One transfer. The caller owns it and keeps it alive until its callback has run.
struct ARQRequest
{
    ARQRequest* next = nullptr;
    uint32_t owner = 0;
    uint32_t type = ARQType_MainToAudio;
    uint32_t priority = ARQPriority_Low;
    uintptr_t source = 0;       // main-memory pointer, or audio-memory address
    uintptr_t destination = 0;  // the other one
    uint32_t length = 0;
    ARQCallback callback = nullptr;
};

extern "C"
{
    void ARQInit();
    /// Queues the transfer; a transfer that leaves audio memory copies nothing but is still reported.
    void ARQPostRequest(ARQRequest* request, uint32_t owner, uint32_t type, uint32_t priority, uintptr_t source,
                        uintptr_t destination, uint32_t length, ARQCallback callback);
}
