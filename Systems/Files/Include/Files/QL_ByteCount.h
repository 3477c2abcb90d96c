#pragma once

/// The loaded-byte counter: every byte read through qlFile is counted, and a callback installed by the
/// game is called with the count at fixed steps, for loading progress. Process-wide.

using qlByteCountCallback = void (*)(int bytesRead);

/// Installs `callback` (null removes it), due every `step` bytes (at least 1) from the present count on.
void qlByteCountSetCallback(qlByteCountCallback callback, int step);
int qlByteCountGet();
/// Counts from 0 again; the callback is next due after one step.
void qlByteCountReset();
/// Takes back bytes that were read ahead and will be counted when the caller reads them.
void qlBytesCountReduce(int bytes);
/// Counts bytes read, calling the callback once when it has become due.
void qlByteCountAdd(int bytes);
