#pragma once

// The console's C library: its heap and the files of the host link. Engine code calls them by these
// names; the host's own malloc and stdio stay the host program's.
//
// The heap takes its memory through __sys_alloc and __sys_free, which the program defines (a program
// that does not gets defaults that use the current OS heap). Every block is a block of the OS heap, so
// the host's allocator and its checkers see each one; shrinking a block gives its tail back to the OS
// heap and never moves it.
//
// Host files live in the host's folder for them (`--host-dir`). Paths are taken from there: they never
// leave it, "/" and "\" both separate folders, and missing folders are made when a file is written.
// Without a host folder every open fails.

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C"
{
    void* __sys_alloc(size_t size);
    void __sys_free(void* block);
}

namespace console
{

/// Null when the OS heap has no room. Blocks are aligned to 32 bytes; their contents are undefined.
void* malloc(size_t size);
void free(void* block);
/// Shrinking (or keeping the size) returns `block`; growing may move it. Null size frees and returns null.
void* realloc(void* block, size_t size);

/// A host file.
struct FILE;

/// Modes as in C: "r", "w" or "a", then optionally "b", "t" or "+". Null when the file cannot be opened.
FILE* fopen(const char* path, const char* mode);
int fclose(FILE* file);
size_t fread(void* data, size_t size, size_t count, FILE* file);
size_t fwrite(const void* data, size_t size, size_t count, FILE* file);
/// `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
int fseek(FILE* file, int32_t offset, int origin);
int32_t ftell(FILE* file);
int fflush(FILE* file);

/// True while the calling thread runs console code: engine or game code on the console's thread.
/// False on every other thread, inside the stand-in itself (its window, sound and pads included) and,
/// in test programs, outside a console-code scope of the control interface.
///
/// Only console code is charged to the console's memory. `operator new` sends a request made while this
/// is false straight to the host's allocator and marks the block (a small header in front of it), so that
/// `operator delete` gives each block back where it came from whoever frees it.
bool RunningConsoleCode();

}  // namespace console
