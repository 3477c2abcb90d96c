#include "IL_TestPeripheral.h"

#include <gtest/gtest.h>

TEST(Axis, SetRangeMapsTheRawLimitsAndInvertsAReversedRange)
{
    ilTestAxis reversed("LY", 40, -40);
    reversed.SetRange(-1.0f, 1.0f);
    for (const int raw : {-40, -20, 0, 13, 40})
    {
        reversed.m_raw = raw;
        EXPECT_FLOAT_EQ(reversed.Value(), -static_cast<float>(raw) / 40.0f) << raw;
    }
    ilTestAxis trigger("T", 0, 150);
    trigger.SetRange(0.0f, 1.0f);
    trigger.m_raw = 150;
    EXPECT_FLOAT_EQ(trigger.Value(), 1.0f);
    ilTestAxis plain("P", -5, 5);
    plain.m_raw = 3;
    EXPECT_EQ(plain.Value(), 3.0f);  // unscaled until a range is set
}

TEST(Axis, TheDeadZoneRecentresOnAStillValueAndStretchesEachHalf)
{
    // Raw values in hundredths: scaled by 0.01 and 0 offset, so raw 0.5 is 0.005.
    struct Read
    {
        int raw;
        float expected;
    };
    const Read reads[] = {
        {0, 0.0f},      // first read: both previous values are 0
        {100, 1.0f},    // the top half from centre 0
        {-100, -1.0f},  // the bottom half
        {-100, -1.0f},  // still, but outside the dead zone: no recentring
        {0, 0.0f},      // inside, the two before it were equal: recentres on 0
    };
    ilTestDeadZoneAxis axis("A", -100, 100);
    axis.SetRange(-1.0f, 1.0f);
    for (const Read& read : reads)
    {
        axis.m_raw = read.raw;
        EXPECT_FLOAT_EQ(axis.Value(), read.expected) << read.raw;
    }
}

TEST(Axis, ADeadZoneValueThatMovesKeepsTheOldCentre)
{
    // Raw r reads r / 1000, so raw 5 is inside the dead zone of 0.01.
    ilTestDeadZoneAxis axis("A", -1000, 1000);
    axis.SetRange(-1.0f, 1.0f);
    const auto scaled = [](int raw) { return 0.001f * static_cast<float>(raw); };
    axis.m_raw = 5;
    EXPECT_EQ(axis.Value(), 0.0f);  // both previous values were 0: the centre becomes 0.005
    axis.m_raw = 3;
    // 0.003 differs from 0.005 and from 0, which differ from each other: the lower half below 0.005.
    EXPECT_FLOAT_EQ(axis.Value(), -(scaled(5) - scaled(3)) / (scaled(5) + 1.0f));
    EXPECT_EQ(axis.Value(), 0.0f);  // the same value again: the centre becomes 0.003
    axis.m_raw = 1000;
    EXPECT_FLOAT_EQ(axis.Value(), 1.0f);
    axis.m_raw = -1000;
    EXPECT_FLOAT_EQ(axis.Value(), -1.0f);
}
