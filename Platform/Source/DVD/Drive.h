#pragma once

// The disc drive: one command at a time, the most urgent first, each taking virtual time. While the
// cover is open or the disc is missing, wrong, unreadable or the drive has failed, the command in hand
// is held (and starts again from the beginning once the trouble is over).

#include "DVD.h"
#include "Disc.h"

namespace platform::drive
{

enum class Command
{
    Read,
    Seek,
    StreamErrorStatus,
    CancelStream,
};

/// The disc in the drive (it may have no entries: no disc was ever put in).
const Disc& GetDisc();

/// Queues a command; its block must stay alive until it completes.
void Submit(DVDCommandBlock* block, Command command);

/// Takes a command out of the queue, or stops it; its callback gets DVDResult_Cancelled. False when the
/// block is not pending.
bool Cancel(DVDCommandBlock* block);

bool IsPending(const DVDCommandBlock* block);

/// Waits until the block's command has completed (the synchronous calls).
void WaitFor(const DVDCommandBlock* block);

int32_t GetStatus();

}  // namespace platform::drive
