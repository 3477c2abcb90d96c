#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class qlSerialiser;

/// The form byte that every serialiser target reads first: its lowest bit chooses binary.
inline constexpr uint8_t c_fuzzTextForm = 0;
inline constexpr uint8_t c_fuzzBinaryForm = 1;

/// What `write` writes through a serialiser, once in each form, each behind its form byte: the seeds of a
/// target that reads a serialiser's records.
std::vector<std::vector<uint8_t>> FuzzRecordSeeds(const std::function<void(qlSerialiser&)>& write);
