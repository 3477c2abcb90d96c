/*
 * Keeps a temporary folder in step with the drive: the constructor creates and inserts it, and
 * each write ends with another insert. The DiscTest fixture returns the drive to rest after a
 * test.
 */
#include "TestDisc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DVD.h"
#include "OS.h"
#include "PlatformControl.h"

TestDisc::TestDisc()
{
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/nuxdisc.XXXXXX";
    // mkdtemp replaces the six X characters in place, so afterwards the pattern itself holds the
    // folder's name.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "no temporary folder for the disc";
    m_folder = pattern;
    Insert();
}

TestDisc::~TestDisc()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

void TestDisc::Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path file = std::filesystem::path(m_folder) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so the check below also catches late write errors and the drive
    // finds the whole file.
    stream.close();
    EXPECT_TRUE(stream) << "cannot write " << file;
    Insert();
}

void TestDisc::Write(const std::string& path, const std::string& text)
{
    Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void TestDisc::Insert()
{
    std::string error;
    EXPECT_TRUE(platform::InsertDisc(m_folder, &error)) << error;
}

std::vector<uint8_t> CountingBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t index = 0; index < count; ++index)
    {
        // 251 shares no factor with block sizes that are powers of two: byte 2048 holds 40, not 0,
        // so a read from the wrong block differs.
        bytes[index] = static_cast<uint8_t>(index % 251);
    }
    return bytes;
}

void DiscTest::TearDown()
{
    platform::ReleaseResetButton();
    platform::CloseCover();
    platform::SetDiscCondition(platform::DiscCondition::Good);
    // Waits while the disc's folder still exists, since m_disc is destroyed after TearDown.
    while (DVDGetDriveStatus() != DVDStatus_Idle)
    {
        OSYieldThread();
    }
}
