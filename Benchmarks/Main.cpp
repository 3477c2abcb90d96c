#include <benchmark/benchmark.h>

#include "PlatformOptions.h"

namespace
{
/// The console heap of the benchmarks that charge their work to it: more than the console has, so that large
/// workloads fit.
constexpr uint32_t c_benchmarkMemoryMegabytes = 512;
constexpr uint32_t c_bytesPerMegabyte = 1024 * 1024;

/// The console takes its heap's size from the options when it starts, which the engine's static initialisers
/// already do: so this runs before them, as nuxhost's own start does.
__attribute__((constructor(101))) void SetBenchmarkMemory()
{
    platform::Options options = platform::GetOptions();
    options.memorySize = c_benchmarkMemoryMegabytes * c_bytesPerMegabyte;
    platform::SetOptions(options);
}
}  // namespace

BENCHMARK_MAIN();
