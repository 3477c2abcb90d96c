#include "QL_ByteCount.h"
#include "QL_File.h"
#include "TestDisc.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> g_callbacks;

void Remember(int bytesRead)
{
    g_callbacks.push_back(bytesRead);
}

class File : public DiscTest
{
protected:
    void TearDown() override
    {
        qlByteCountSetCallback(nullptr, 1);
        qlByteCountReset();
        DiscTest::TearDown();
    }
};
}  // namespace

TEST_F(File, AnEmptyModeFailsWithoutTouchingAnySource)
{
    qlFile file;
    EXPECT_FALSE(file.Open("ANY.BIN", ""));
    EXPECT_EQ(file.LastError(), qlFileError_BadMode);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Read(nullptr, 4, 4), 0);
    EXPECT_TRUE(file.Eof());
    EXPECT_TRUE(file.Close());
}

TEST_F(File, ReadingCountsBytesAndCallsBackAtSteps)
{
    m_disc.Write("COUNT.BIN", CountingBytes(4000));
    g_callbacks.clear();
    qlByteCountReset();
    qlByteCountSetCallback(Remember, 1000);
    qlFile file("COUNT.BIN", "rb");
    std::vector<uint8_t> bytes(4000);
    EXPECT_EQ(file.Read(bytes.data(), 0, 5), 5);  // nothing is read
    EXPECT_EQ(file.Read(bytes.data(), 2500, 1), 1);
    EXPECT_EQ(g_callbacks, std::vector<int>{2500});
    EXPECT_EQ(file.Read(bytes.data(), 499, 1), 1);
    EXPECT_EQ(g_callbacks.size(), 1u);                        // due at 3000
    EXPECT_EQ(file.Getc(), static_cast<int8_t>(2999 % 251));  // sign-extended
    EXPECT_EQ(g_callbacks, (std::vector<int>{2500, 3000}));
    EXPECT_EQ(qlByteCountGet(), 3000);

    qlBytesCountReduce(1000);
    EXPECT_EQ(qlByteCountGet(), 2000);
    qlByteCountSetCallback(Remember, 0);  // a step of 1
    file.Getc();
    EXPECT_EQ(g_callbacks.back(), 2001);
}

TEST_F(File, SwapExchangesWhatIsOpen)
{
    m_disc.Write("ONE.BIN", CountingBytes(1));
    qlFile first("ONE.BIN", "rb");
    qlFile second;
    second.Swap(first);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    EXPECT_STREQ(second.Name().c_str(), "ONE.BIN");
    EXPECT_TRUE(second.Close());
    EXPECT_STREQ(second.Name().c_str(), "");
}
