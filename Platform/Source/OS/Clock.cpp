/*
 * Keeps a tick count and a heap of one-shot timers in one shared state, and moves the count
 * forward from timer to timer, calling each interrupt as its time comes. With pacing on, the count
 * is tied to the host's steady clock: waits sleep until the host has caught up, and readings are
 * pulled up to the host's time. The count never goes backwards.
 */
#include "Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

struct Timer
{
    uint64_t due = 0;
    uint64_t id = 0;  // also the order in which timers were set
    platform::clock::Interrupt interrupt = nullptr;
    void* context = nullptr;
};

struct ClockState
{
    uint64_t now = 0;
    uint64_t nextId = 1;
    bool interruptsEnabled = true;
    std::vector<Timer> timers;  // a heap: the earliest first

    bool paced = false;
    uint64_t pacedTicks = 0;  // the clock and the host's at the moment pacing started
    std::chrono::steady_clock::time_point pacedStart;
};

ClockState& State()
{
    static ClockState* state = [] {
        platform::HostCodeScope host;
        return new ClockState();
    }();
    return *state;
}

bool Later(const Timer& a, const Timer& b)
{
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest timer there. Of two timers due at tick 100, the one with the lower id runs
    // first.
    return a.due != b.due ? a.due > b.due : a.id > b.id;
}

uint64_t HostTicksSincePacing(const ClockState& state)
{
    const auto elapsed = std::chrono::steady_clock::now() - state.pacedStart;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    // Multiplying before dividing keeps the fraction of a second: 500,000 microseconds give half
    // of OSTimerClock.
    return state.pacedTicks + static_cast<uint64_t>(micros) * OSTimerClock / 1'000'000;
}

// Pacing: the clock may not run ahead of the host's.
void WaitForHost(const ClockState& state, uint64_t ticks)
{
    if (!state.paced)
    {
        return;
    }
    const uint64_t hostTicks = HostTicksSincePacing(state);
    if (ticks > hostTicks)
    {
        std::this_thread::sleep_for(std::chrono::microseconds((ticks - hostTicks) * 1'000'000 / OSTimerClock));
    }
}

// The clock's reading; with pacing, ticks between waits follow the host's clock.
void CatchUpWithHost(ClockState& state)
{
    if (state.paced)
    {
        state.now = std::max(state.now, HostTicksSincePacing(state));
    }
}

void RunDueTimers(ClockState& state)
{
    while (state.interruptsEnabled && !state.timers.empty() && state.timers.front().due <= state.now)
    {
        std::pop_heap(state.timers.begin(), state.timers.end(), Later);
        // The timer is copied and removed before its interrupt runs, because the interrupt may
        // schedule or cancel timers and so change the vector.
        const Timer timer = state.timers.back();
        state.timers.pop_back();
        // A wait inside an interrupt therefore moves the clock but runs no other timer; those that
        // fall due run after it returns.
        state.interruptsEnabled = false;
        timer.interrupt(timer.context);
        state.interruptsEnabled = true;
    }
}

}  // namespace

namespace platform::clock
{

uint64_t Now()
{
    ClockState& state = State();
    CatchUpWithHost(state);
    return state.now;
}

uint64_t Schedule(uint64_t due, Interrupt interrupt, void* context)
{
    HostCodeScope host;
    ClockState& state = State();
    const uint64_t id = state.nextId++;
    state.timers.push_back({due, id, interrupt, context});
    std::push_heap(state.timers.begin(), state.timers.end(), Later);
    return id;
}

void Cancel(uint64_t id)
{
    ClockState& state = State();
    const auto found =
        std::find_if(state.timers.begin(), state.timers.end(), [id](const Timer& timer) { return timer.id == id; });
    if (found != state.timers.end())
    {
        state.timers.erase(found);
        // Erasing from the middle breaks the heap order, so it is rebuilt. An id whose timer has
        // run or been cancelled finds nothing.
        std::make_heap(state.timers.begin(), state.timers.end(), Later);
    }
}

void RunUntil(uint64_t until)
{
    ClockState& state = State();
    CatchUpWithHost(state);
    // The front is looked at afresh in each round, so a timer that an interrupt sets for a time up
    // to `until` still runs in this call.
    while (state.interruptsEnabled && !state.timers.empty() && state.timers.front().due <= until)
    {
        const uint64_t due = state.timers.front().due;
        WaitForHost(state, due);
        // An overdue timer, held back while interrupts were disabled, must not turn the clock
        // back.
        state.now = std::max(state.now, due);
        RunDueTimers(state);
    }
    WaitForHost(state, until);
    state.now = std::max(state.now, until);
}

void RunToNextTimer(uint64_t limit)
{
    ClockState& state = State();
    CatchUpWithHost(state);
    uint64_t until = state.now + limit;
    if (state.interruptsEnabled && !state.timers.empty())
    {
        // At tick 1000 with a limit of 500, a timer due at 1200 stops the clock there, one due at
        // 1800 leaves it at 1500, and an overdue one runs at 1000.
        until = std::min(until, std::max(state.now, state.timers.front().due));
    }
    RunUntil(until);
}

bool InterruptsEnabled()
{
    return State().interruptsEnabled;
}

bool SetInterruptsEnabled(bool enabled)
{
    ClockState& state = State();
    const bool previous = state.interruptsEnabled;
    // Enabling interrupts runs nothing by itself; overdue timers wait for the next run of the
    // clock.
    state.interruptsEnabled = enabled;
    return previous;
}

}  // namespace platform::clock

namespace platform
{

uint64_t GetTicks()
{
    return clock::Now();
}

void AdvanceTime(uint64_t ticks)
{
    EnsureStarted();
    clock::RunUntil(clock::Now() + ticks);
}

void SetRealTimePacing(bool paced)
{
    ClockState& state = State();
    // The reading is settled under the old pacing first, so that the new reference point starts
    // from the current time without a jump.
    CatchUpWithHost(state);
    state.paced = paced;
    state.pacedTicks = state.now;
    state.pacedStart = std::chrono::steady_clock::now();
}

}  // namespace platform
