/*
 * Runs disc commands in virtual time, one after another. Submit queues a block, StartNext moves
 * the front one into `current` and ScheduleCurrent books a clock timer; when it fires, Complete
 * does the work, calls the block's callback and starts the next. An open cover or a bad disc
 * condition cancels only the timer, so the command stays in `current` and gets its whole duration
 * again once SpinUp reschedules it. These steps share the one DriveState behind State(), and the
 * track player is told when the drive is held or ready again.
 */
#include "Drive.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Clock.h"
#include "OS.h"
#include "PlatformControl.h"
#include "StandIn.h"

namespace
{

using platform::DiscCondition;
using platform::drive::Command;

constexpr uint64_t c_bytesPerSecond = 3 * 1024 * 1024;
// After the cover closes or a disc goes in, the drive spins up before it reads: a quarter second.
constexpr uint64_t c_spinUpTicks = OSTimerClock / 4;
// Commands that move no data take a millisecond.
constexpr uint64_t c_commandTicks = OSTimerClock / 1000;
// A synchronous call's wait turns, no longer than this each.
constexpr uint64_t c_waitTurnTicks = OSTimerClock / 1000;

struct Pending
{
    DVDCommandBlock* block = nullptr;
    Command command = Command::Read;
};

struct DriveState
{
    platform::Disc disc;
    bool coverOpen = false;
    DiscCondition condition = DiscCondition::Good;
    // Earliest tick from which a command's duration may count; ScheduleCurrent takes the later of
    // this and now.
    uint64_t spinUpUntil = 0;
    // Used up by the first read that completes, which then moves no data.
    std::optional<int32_t> failNextRead;
    uint64_t bytesRead = 0;

    std::vector<Pending> queue;  // by priority, then by arrival
    // Stays set while the command is held, which keeps StartNext from taking another.
    std::optional<Pending> current;
    uint64_t completionTimer = 0;  // 0: the current command is held
};

// Made on first use and not deleted here, so a late timer or callback still finds it.
DriveState& State()
{
    static DriveState* state = [] {
        platform::HostCodeScope host;
        return new DriveState();
    }();
    return *state;
}

// The two causes are independent: closing the cover frees nothing while the condition is bad, and
// a good disc frees nothing while the cover is open.
bool IsHeld(const DriveState& state)
{
    return state.coverOpen || state.condition != DiscCondition::Good;
}

uint64_t DurationOf(const Pending& pending)
{
    if (pending.command != Command::Read)
    {
        return c_commandTicks;
    }
    // Multiplying first, in 64 bits, keeps the fraction: 32 KiB takes 32768 / 3145728 of a second,
    // about 10.4 ms, where dividing first would give zero for anything under 3 MiB.
    return static_cast<uint64_t>(pending.block->length) * OSTimerClock / c_bytesPerSecond;
}

void Complete(void* context);

// Does nothing without a current command, while its timer runs or while the drive is held, so
// callers need no checks. A second timer for one command would reach Complete with `current`
// already empty.
void ScheduleCurrent(DriveState& state)
{
    if (!state.current || state.completionTimer != 0 || IsHeld(state))
    {
        return;
    }
    // With 100 ms of spin-up left, a 10 ms read ends 110 ms from now.
    const uint64_t start = std::max(platform::clock::Now(), state.spinUpUntil);
    state.completionTimer = platform::clock::Schedule(start + DurationOf(*state.current), Complete, nullptr);
}

// A command taken while the drive is held still becomes current and busy, but has no timer until
// SpinUp.
void StartNext(DriveState& state)
{
    if (state.current || state.queue.empty())
    {
        return;
    }
    state.current = state.queue.front();
    state.queue.erase(state.queue.begin());
    state.current->block->state = DVDStatus_Busy;
    ScheduleCurrent(state);
}

void Hold(DriveState& state)
{
    if (state.completionTimer != 0)
    {
        platform::clock::Cancel(state.completionTimer);
        // Zero is what lets ScheduleCurrent book the command again.
        state.completionTimer = 0;
    }
}

// Does the work only when the command's time is up and returns what the callback gets: the byte
// count for a read, 0 for other commands. A failed read leaves `transferred` at the 0 set by
// Submit.
int32_t Carry(DriveState& state, const Pending& pending)
{
    DVDCommandBlock* block = pending.block;
    if (pending.command != Command::Read)
    {
        return 0;
    }
    if (state.failNextRead)
    {
        const int32_t result = *state.failNextRead;
        state.failNextRead.reset();
        return result;
    }
    // A block submitted as a read must be the start of a DVDFileInfo, since the entry number comes
    // from there.
    const auto* file = reinterpret_cast<const DVDFileInfo*>(block);
    platform::HostCodeScope host;
    if (!state.disc.Read(file->entryNumber, block->offset, block->buffer, block->length))
    {
        return DVDResult_Fatal;
    }
    block->transferred = block->length;
    state.bytesRead += block->length;
    return static_cast<int32_t>(block->length);
}

// The block is idle before its callback runs and is not touched afterwards, so the callback may
// submit it again.
void Finish(DVDCommandBlock* block, int32_t result)
{
    block->state = DVDStatus_Idle;
    if (block->callback != nullptr)
    {
        block->callback(result, block);
    }
}

void Complete(void*)
{
    DriveState& state = State();
    state.completionTimer = 0;
    const Pending done = *state.current;
    const int32_t result = Carry(state, done);
    // Emptied before the callback, hence the copy in `done`. A Submit made by the callback can
    // then start a command itself, and the StartNext below finds `current` taken and does nothing.
    state.current.reset();
    Finish(done.block, result);
    StartNext(state);
}

void SpinUp(DriveState& state)
{
    state.spinUpUntil = platform::clock::Now() + c_spinUpTicks;
    ScheduleCurrent(state);
}

/// A streamed disc track is read by the drive too.
void FollowTrackStream(const DriveState& state)
{
    if (IsHeld(state))
    {
        platform::HoldTrackStream();
    }
    else
    {
        platform::ResumeTrackStream(state.spinUpUntil);
    }
}

}  // namespace

namespace platform::drive
{

const Disc& GetDisc()
{
    return State().disc;
}

void Submit(DVDCommandBlock* block, Command command)
{
    HostCodeScope host;
    DriveState& state = State();
    block->state = DVDStatus_Waiting;
    block->transferred = 0;
    // Lower numbers go first and equal ones keep their order: a 2 joining 1, 2, 3 lands just
    // before the 3. The current command is not displaced.
    const auto place = std::find_if(state.queue.begin(), state.queue.end(),
                                    [&](const Pending& queued) { return queued.block->priority > block->priority; });
    state.queue.insert(place, {block, command});
    StartNext(state);
}

bool Cancel(DVDCommandBlock* block)
{
    DriveState& state = State();
    if (state.current && state.current->block == block)
    {
        // The timer must go with the command, or Complete would fire with nothing in `current`.
        Hold(state);
        state.current.reset();
    }
    else
    {
        const auto found = std::find_if(state.queue.begin(), state.queue.end(),
                                        [&](const Pending& queued) { return queued.block == block; });
        if (found == state.queue.end())
        {
            return false;
        }
        state.queue.erase(found);
    }
    // By now the block is out of the drive's hands, so its callback, run from within this call,
    // may submit it again.
    block->state = DVDStatus_Cancelled;
    if (block->callback != nullptr)
    {
        block->callback(DVDResult_Cancelled, block);
    }
    StartNext(state);
    return true;
}

bool IsPending(const DVDCommandBlock* block)
{
    const DriveState& state = State();
    return (state.current && state.current->block == block) ||
           std::any_of(state.queue.begin(), state.queue.end(),
                       [&](const Pending& queued) { return queued.block == block; });
}

// Advances virtual time in short turns until the block is neither current nor queued. While the
// drive is held the wait goes on.
void WaitFor(const DVDCommandBlock* block)
{
    while (IsPending(block))
    {
        if (!clock::InterruptsEnabled())
        {
            OSPanic("DVD", __LINE__, "A disc command was waited for with interrupts disabled\n");
        }
        clock::RunToNextTimer(c_waitTurnTicks);
    }
}

// Once there is something to report, a fatal condition outranks an open cover, which outranks the
// other conditions.
int32_t GetStatus()
{
    const DriveState& state = State();
    // A streamed track is no command, so it leaves the drive idle, but a drive held while it streams says why.
    const bool heldStream = IsHeld(state) && platform::IsTrackStreaming();
    if (!state.current && state.queue.empty() && !heldStream)
    {
        return DVDStatus_Idle;
    }
    switch (state.condition)
    {
    case DiscCondition::Fatal:
        return DVDStatus_Fatal;
    case DiscCondition::Missing:
        return state.coverOpen ? DVDStatus_CoverOpen : DVDStatus_NoDisc;
    case DiscCondition::Wrong:
        return state.coverOpen ? DVDStatus_CoverOpen : DVDStatus_WrongDisc;
    case DiscCondition::Unreadable:
        return state.coverOpen ? DVDStatus_CoverOpen : DVDStatus_Retry;
    case DiscCondition::Good:
        break;
    }
    return state.coverOpen ? DVDStatus_CoverOpen : DVDStatus_Busy;
}

}  // namespace platform::drive

namespace platform
{

namespace
{

// A disc that may have changed is read afresh from the host; the copies kept of it are the stand-in's own.
void ForgetHostFiles(DriveState& state)
{
    const HostCodeScope host;
    state.disc.ForgetHostFiles();
}

}  // namespace

bool InsertDisc(const std::string& folder, std::string* error)
{
    HostCodeScope host;
    // Loaded apart from the drive's own disc, so a failed load leaves that one in place.
    Disc disc;
    if (!disc.Load(folder, error))
    {
        return false;
    }
    DriveState& state = State();
    state.disc = std::move(disc);
    SetDiscCondition(DiscCondition::Good);
    return true;
}

void OpenCover()
{
    DriveState& state = State();
    state.coverOpen = true;
    ForgetHostFiles(state);
    // The command keeps its place in `current`; CloseCover starts it over if the condition is
    // good.
    Hold(state);
    FollowTrackStream(state);
}

void CloseCover()
{
    DriveState& state = State();
    if (state.coverOpen)
    {
        state.coverOpen = false;
        ForgetHostFiles(state);
        SpinUp(state);
        FollowTrackStream(state);
    }
}

// Fatal is final: no later condition replaces it. Setting the same condition again changes
// nothing, so it does not restart the spin-up.
void SetDiscCondition(DiscCondition condition)
{
    DriveState& state = State();
    if (state.condition == DiscCondition::Fatal || state.condition == condition)
    {
        return;
    }
    state.condition = condition;
    ForgetHostFiles(state);
    if (IsHeld(state))
    {
        Hold(state);
    }
    else
    {
        SpinUp(state);
    }
    FollowTrackStream(state);
}

void FailNextRead(int32_t result)
{
    State().failNextRead = result;
}

uint64_t GetBytesRead()
{
    return State().bytesRead;
}

}  // namespace platform
