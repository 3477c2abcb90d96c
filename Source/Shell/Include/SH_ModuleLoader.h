#pragma once

#include "NUX_MemoryAlignedBlock.h"

/// The game module: its image (until linked, the whole file; then only what lies before its relocation data) and
/// its zero-initialised data. Both stay for the life of the program.
extern nuxMemoryAlignedBlock module_block;
extern nuxMemoryAlignedBlock bss_block;

/// Marks the initial load and loads, links and starts "Module1.rel"; false when it could not be started.
bool LoadGameModules();

/// Reads the module at `path` from the disc (retrying the open and the read without limit, serving the disc watch
/// after each try), links it against this program and calls its start routine; returns true when that returns. A
/// module that does not fit in memory, does not link (a file cut short among them) or has no start routine is
/// reported through the fatal-error stream, nothing of it is started, and the answer is false. The module stays
/// linked for the life of the program: its end routine, when it has one, runs as the program exits, before the
/// module's blocks go.
bool LoadModule(const char* path);
