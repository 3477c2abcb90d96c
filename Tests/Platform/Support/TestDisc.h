#pragma once

// A disc for tests: a temporary folder put into the drive, with files that the test writes. Every
// write puts the disc in again, so the drive sees the files at once. The folder goes when the disc does.

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class TestDisc
{
public:
    TestDisc();
    ~TestDisc();
    TestDisc(const TestDisc&) = delete;
    TestDisc& operator=(const TestDisc&) = delete;

    /// Writes a file on the disc; `path` is relative to its root, with "/" between folders.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes);
    void Write(const std::string& path, const std::string& text);

    /// Puts the disc in the drive again.
    void Insert();

    const std::string& GetFolder() const { return m_folder; }

private:
    std::string m_folder;
};

/// Bytes 0, 1, 2, ... wrapping at 251, so that a misplaced read shows.
std::vector<uint8_t> CountingBytes(size_t count);

/// A test with a disc in the drive and the drive put right afterwards: cover closed, disc condition good,
/// no command left pending, reset button up.
class DiscTest : public ::testing::Test
{
protected:
    void TearDown() override;

    TestDisc m_disc;
};
