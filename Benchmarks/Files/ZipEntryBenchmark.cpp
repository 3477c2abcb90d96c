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

#include "PlatformControl.h"
#include "QL_File.h"
#include "QL_ZipArchive.h"

namespace
{

constexpr int c_entryCount = 2000;
constexpr int c_folderCount = 20;
constexpr int c_entryBytes = 1024;

std::mt19937 g_random(1);

uint32_t Crc32(const std::vector<uint8_t>& bytes)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t byte : bytes)
    {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

/// A zip archive of stored entries: local headers with their data, the central directory, its end.
std::vector<uint8_t> StoredArchive(const std::vector<std::string>& names, const std::vector<uint8_t>& data)
{
    const uint32_t crc = Crc32(data);
    std::vector<uint8_t> archive;
    std::vector<uint8_t> directory;
    for (const std::string& name : names)
    {
        const uint32_t offset = uint32_t(archive.size());
        Put32(archive, 0x04034b50);
        for (uint32_t field : {20u, 0u, 0u, 0u, 0x21u})  // version, flags, method, time, date
        {
            Put16(archive, field);
        }
        Put32(archive, crc);
        Put32(archive, uint32_t(data.size()));
        Put32(archive, uint32_t(data.size()));
        Put16(archive, uint32_t(name.size()));
        Put16(archive, 0);
        archive.insert(archive.end(), name.begin(), name.end());
        archive.insert(archive.end(), data.begin(), data.end());

        Put32(directory, 0x02014b50);
        for (uint32_t field : {20u, 20u, 0u, 0u, 0u, 0x21u})  // made by, needed, flags, method, time, date
        {
            Put16(directory, field);
        }
        Put32(directory, crc);
        Put32(directory, uint32_t(data.size()));
        Put32(directory, uint32_t(data.size()));
        for (uint32_t field : {uint32_t(name.size()), 0u, 0u, 0u, 0u})  // name, extra, comment, disk, internal
        {
            Put16(directory, field);
        }
        Put32(directory, 0);
        Put32(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    const uint32_t directoryOffset = uint32_t(archive.size());
    archive.insert(archive.end(), directory.begin(), directory.end());
    Put32(archive, 0x06054b50);
    for (uint32_t field : {0u, 0u, uint32_t(names.size()), uint32_t(names.size())})
    {
        Put16(archive, field);
    }
    Put32(archive, uint32_t(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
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
