// Opening entries of a zip archive on the disc: 2000 stored entries of 1024 bytes in 20 folders, opened
// through qlFile in a shuffled order, read whole and closed. Each open looks the name up in the zip
// directory, seeks the archive to the entry and reads it whole into memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "AU_ZipArchive.h"
#include "PlatformControl.h"
#include "QL_File.h"
#include "QL_ZipArchive.h"

namespace
{

constexpr int c_entryCount = 2000;
constexpr int c_folderCount = 20;
constexpr int c_entryBytes = 1024;

std::mt19937 g_random(1);

/// A zip archive of stored entries, each of `data` under its name.
std::vector<uint8_t> StoredArchive(const std::vector<std::string>& names, const std::vector<uint8_t>& data)
{
    auZipArchive archive;
    for (const std::string& name : names)
    {
        archive.Add(name, data);
    }
    return archive.Bytes();
}

void ZipEntry(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int i = 0; i < c_entryCount; ++i)
    {
        names.push_back("d" + std::to_string(i % c_folderCount) + "/f" + std::to_string(i) + ".bin");
    }
    const std::filesystem::path disc = std::filesystem::temp_directory_path() / "nuxbench-zip";
    std::filesystem::create_directories(disc);
    const std::vector<uint8_t> archive = StoredArchive(names, std::vector<uint8_t>(c_entryBytes));
    std::ofstream(disc / "ENTRIES.ZIP", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
    std::string error;
    if (!platform::InsertDisc(disc.string(), &error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::shuffle(names.begin(), names.end(), g_random);
    std::vector<nuxString> paths;
    for (const std::string& name : names)
    {
        paths.emplace_back(name.c_str());
    }

    qlZipArchive entries("ENTRIES.ZIP", nuxEmptyString);
    if (!entries.IsArchiveOpen())
    {
        state.SkipWithError("the archive did not open");
        return;
    }
    size_t next = 0;
    char bytes[c_entryBytes];
    for (auto _ : state)
    {
        qlFile file(paths[next++ % paths.size()], "rb");
        if (file.Read(bytes, sizeof bytes, 1) != 1)
        {
            std::abort();
        }
    }
}
BENCHMARK(ZipEntry)->Name("Files/ZipEntry");

}  // namespace
