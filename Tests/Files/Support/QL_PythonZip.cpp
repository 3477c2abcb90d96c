/*
 * Writes a small Python script to the temporary folder, runs it to build a zip archive, and
 * returns the archive's bytes after deleting both files.
 */
#include "QL_PythonZip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

std::vector<uint8_t> qlPythonZip(const std::string& entries, const std::string& folder)
{
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    const std::string stem = (temporary / ("nuxzip" + std::to_string(getpid()))).string();
    const std::string script = stem + ".py";
    const std::string archive = stem + ".zip";
    {
        // The enclosing block closes the script, and so flushes it, before Python runs.
        std::ofstream out(script);
        out << "import sys, zipfile\n"
            << "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as archive:\n";
        size_t start = 0;
        while (start < entries.size())
        {
            const size_t end = entries.find('\n', start);
            // The indent puts the line inside the script's with block. For a last line without a
            // newline, end is npos and substr stops at the end of the text.
            out << "    " << entries.substr(start, end - start) << "\n";
            start = end == std::string::npos ? entries.size() : end + 1;
        }
    }
    const std::string command = "python3 " + script + " " + archive + " " + folder;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(archive, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(script.c_str());
    std::remove(archive.c_str());
    return bytes;
}
