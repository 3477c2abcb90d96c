/*
 * Packs several files into one fuzz input and takes them apart again at the end marks, and holds
 * the one disc that the run's files are put on.
 */
#include "FuzzFiles.h"

#include <algorithm>

#include "TestDisc.h"

std::vector<std::vector<uint8_t>> FuzzSplitFiles(const uint8_t* data, size_t size, size_t count)
{
    std::vector<std::vector<uint8_t>> files(count);
    const uint8_t* const end = data + size;
    const uint8_t* start = data;
    for (size_t index = 0; index < count && start != end; ++index)
    {
        // The last file is not searched, so marks in it stay as content.
        const uint8_t* const found =
            index + 1 == count ? end : std::search(start, end, c_fuzzFileEnd.begin(), c_fuzzFileEnd.end());
        files[index].assign(start, found);
        // With no mark left, `start` stays at `end` and the loop stops, leaving later files empty.
        start = found == end ? end : found + c_fuzzFileEnd.size();
    }
    return files;
}

std::vector<uint8_t> FuzzJoinFiles(const std::vector<std::vector<uint8_t>>& files)
{
    std::vector<uint8_t> input;
    for (size_t index = 0; index < files.size(); ++index)
    {
        if (index > 0)
        {
            input.insert(input.end(), c_fuzzFileEnd.begin(), c_fuzzFileEnd.end());
        }
        input.insert(input.end(), files[index].begin(), files[index].end());
    }
    return input;
}

TestDisc& FuzzDisc()
{
    static TestDisc s_disc;
    return s_disc;
}
