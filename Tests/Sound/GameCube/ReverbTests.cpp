/*
 * Checks how an effect unit turns a preset name and a return level into reverb settings, by
 * reading the reverb back after each call. A new unit is neutral and ignores the return level
 * until a preset is chosen; after that the mix outlasts changes of preset, even to a neutral one.
 */
#include <gtest/gtest.h>

#include "OL_AudioDevice_GameCube.h"
#include "OL_DigitalFx_GameCube.h"
#include "SoundTestSupport.h"

namespace
{

using ReverbTest = SoundTest;

TEST_F(ReverbTest, TheReturnLevelTakesItsMixFromTheTableOnceAPresetIsChosen)
{
    auto* unit = static_cast<olDigitalFx_GameCube*>(m_device->CreateDigitalFx(0));
    EXPECT_EQ(unit->GetReverb().mix, 0.0f);
    unit->SetReturnLevel(0.5f);
    EXPECT_EQ(unit->GetReverb().mix, 0.0f);  // neutral: ignored

    unit->SelectEffect("Hall");
    EXPECT_TRUE(unit->GetReverb().built);
    // Levels outside 0 to 1 give the mix of the nearest end. The last entry sets 0.5 again,
    // because the checks below expect its mix to be kept.
    for (const auto& [level, mix] : {std::pair{0.5f, 0.840896f},
                                     {0.02f, 0.0f},
                                     {0.07f, 0.157624f},
                                     {1.5f, 1.0f},
                                     {-1.0f, 0.0f},
                                     {0.5f, 0.840896f}})
    {
        unit->SetReturnLevel(level);
        EXPECT_EQ(unit->GetReverb().mix, mix) << level;
    }
    unit->SelectEffect("Room");
    EXPECT_EQ(unit->GetReverb().mix, 0.840896f);
    EXPECT_EQ(unit->GetReverb().time, 1.0f);
    EXPECT_TRUE(unit->GetReverb().built);

    // Names must match exactly: a different case, a leading space or an unknown name selects the
    // neutral effect. Its time drops to 0.01, but the mix stays.
    for (const char* neutral : {"room", " Room", "Nothing"})
    {
        unit->SelectEffect(neutral);
        EXPECT_EQ(unit->GetPresetLevel(), 0.0f) << neutral;
        EXPECT_EQ(unit->GetReverb().time, 0.01f);
        EXPECT_EQ(unit->GetReverb().mix, 0.840896f);
    }
    m_device->DeleteDigitalFx(unit);
}

TEST_F(ReverbTest, EveryPresetBuildsItsReverb)
{
    auto* unit = static_cast<olDigitalFx_GameCube*>(m_device->CreateDigitalFx(0));
    // One unit takes all the presets in turn, so each reverb is also built over the one before.
    for (const char* name : {"Room", "Studio A", "Studio B", "Studio C", "Hall", "Space", "Echo", "Delay", "Pipe"})
    {
        unit->SelectEffect(name);
        EXPECT_TRUE(unit->GetReverb().built) << name;
        EXPECT_EQ(unit->GetPresetLevel(), 1.0f);
    }
    m_device->DeleteDigitalFx(unit);
}

}  // namespace
