/*
 * Writes values through the binary and text file output streams and compares the host file that
 * results with expected bytes. The fixture puts a host folder inside a temporary disc; the failure
 * test goes without it, so that opening has nowhere to write. Text output is judged against the
 * memory stream, which gets the same calls.
 */
#include "HostFolder.h"
#include "QL_FileStreams.h"
#include "QL_TestStreams.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class FileOutputStream : public ::testing::Test
{
protected:
    TestDisc m_temporary;
    // Built from m_temporary, so it must stay declared after it: members are initialised in
    // declaration order.
    HostFolder m_host{m_temporary.GetFolder() + "/host"};
};
}  // namespace

TEST_F(FileOutputStream, BinaryWritesLittleEndianWordsAndSeeksBack)
{
    {
        qlBinaryFileOutputStream stream;
        ASSERT_TRUE(stream.Open("save.bin"));
        EXPECT_EQ(stream.FileName(), "save.bin");
        int word = 0x01020304;
        float one = 1.0f;
        short half = -2;
        stream.Serialise(word).Serialise(one).Serialise(half);
        EXPECT_EQ(stream.Tell(), 10);
        stream.Seek(0);
        int first = 5;
        stream.Serialise(first);
        EXPECT_TRUE(stream.Good());
        stream.Close();
        EXPECT_EQ(stream.FileName(), "");
    }
    // Seeking back overwrites without truncating: 5 replaces the first word, while 1.0f
    // (0x3F800000) and -2 (0xFFFE) stay. The length 10 is passed because the literal holds NULs.
    EXPECT_EQ(m_host.Read("SAVE.BIN"), std::string("\x05\x00\x00\x00\x00\x00\x80\x3F\xFE\xFF", 10));
}

TEST_F(FileOutputStream, TextWritesWhatTheMemoryStreamWrites)
{
    qlTestOutput memory(false);
    {
        qlTextFileOutputStream stream;
        ASSERT_TRUE(stream.Open("log.txt"));
        for (qlStream* target : {static_cast<qlStream*>(&stream), &memory.Stream()})
        {
            int count = -12;
            float scale = 1.5f;
            bool on = true;
            char name[] = "two words";
            target->Serialise(count).Serialise(scale).Serialise(on).Serialise(name, 0);
        }
        EXPECT_TRUE(stream.Good());
        EXPECT_EQ(stream.Tell(), static_cast<int>(memory.Text().size()));
    }
    EXPECT_EQ(m_host.Read("LOG.TXT"), memory.Text());
}

TEST(FileOutputStreamFailures, AFailedOpenKeepsTheFlagButWritesFail)
{
    // No host folder is set, so no file opens for writing.
    qlBinaryFileOutputStream binary;
    EXPECT_FALSE(binary.Open("save.bin"));
    EXPECT_TRUE(binary.Good());
    int value = 1;
    binary.Serialise(value);
    EXPECT_FALSE(binary.Good());

    qlBinaryFileOutputStream unnamed;
    EXPECT_FALSE(unnamed.Open(""));
    EXPECT_FALSE(unnamed.Good());

    qlTextFileOutputStream text;
    EXPECT_FALSE(text.Open("log.txt"));
    EXPECT_TRUE(text.Good());
    text.Serialise(value);
    EXPECT_FALSE(text.Good());
}
