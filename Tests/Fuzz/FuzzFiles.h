#pragma once

// Inputs that stand for several files, for readers that take a set of them (a sound bank, an album and its
// tracks, a record and the file that it names): the files one after the other, each but the last ended by
// c_fuzzFileEnd. The files are put on the fuzz program's disc, where the readers find them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TestDisc;

/// Ends each file of an input but the last; a file's own bytes may hold it only in the last file.
inline constexpr std::string_view c_fuzzFileEnd = "\n#end of file#\n";

/// The input's first `count` files; those that it lacks are empty, and the last one takes all that is left.
std::vector<std::vector<uint8_t>> FuzzSplitFiles(const uint8_t* data, size_t size, size_t count);
/// The input that FuzzSplitFiles takes apart into `files`.
std::vector<uint8_t> FuzzJoinFiles(const std::vector<std::vector<uint8_t>>& files);

/// The disc of the fuzz program: one temporary folder, in the drive from its first use to the end of the run.
TestDisc& FuzzDisc();
