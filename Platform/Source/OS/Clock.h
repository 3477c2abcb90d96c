#pragma once

// The virtual clock. It counts timer ticks from power-on and moves only when the console waits
// (VIWaitForRetrace, OSYieldThread, a synchronous disc call), so a run repeats exactly. Timers are the
// console's interrupts: they run while the clock passes their time with interrupts enabled, one at a
// time, with interrupts disabled while they run. Timers due at the same tick run in the order set.
// Only the console's thread uses the clock.

#include <cstdint>

namespace platform::clock
{

using Interrupt = void (*)(void* context);

/// Ticks since power-on.
uint64_t Now();

/// Sets a timer; it runs once. Returns an id for Cancel.
uint64_t Schedule(uint64_t due, Interrupt interrupt, void* context);
void Cancel(uint64_t id);

/// Moves the clock to `until`, running every timer due by then (when interrupts are enabled).
void RunUntil(uint64_t until);

/// Moves the clock to the next timer, but no further than `limit` ticks ahead.
void RunToNextTimer(uint64_t limit);

bool InterruptsEnabled();
/// Returns whether they were enabled.
bool SetInterruptsEnabled(bool enabled);

}  // namespace platform::clock
