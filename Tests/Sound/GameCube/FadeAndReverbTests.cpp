/*
 * Plays two short tones and checks how an envelope fades a voice in and how reverb adds a tail,
 * from the rendered samples or from the voice's own fade state. "click" has no envelope; "pad" is
 * looped and has an attack of one second. RunFrames produces sound and TakeSound collects it, so
 * each measurement covers what was played since the last TakeSound.
 */
#include <gtest/gtest.h>

#include "OL_AudioDevice_GameCube.h"
#include "OL_DigitalFx.h"
#include "OL_ToneLibrary.h"
#include "OL_Voice3D.h"
#include "OL_Voice3D_GameCube.h"
#include "SoundTestSupport.h"

namespace
{

constexpr uint32_t c_rate = 32'000;
constexpr size_t c_quarterSecond = c_rate / 4;

class FadeAndReverbTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        auSoundBank bank;
        bank.Add({auSineTone(500.0f, c_rate, c_rate / 10, 12'000.0f), c_rate, false, 0});
        bank.Add({auSineTone(500.0f, c_rate, c_rate / 10, 12'000.0f), c_rate, true, 0});
        olEnvelope_ADSR slow;
        slow.AttackTime = 1.0f;
        // The envelope is filed under "Pad" and the tone under "pad": the two are matched in any
        // case.
        m_bank = LoadBank(bank, {"click", "pad"}, {{"Pad", slow}});
        // Drops the sound gathered during set-up, so that a test's samples start with its own.
        TakeSound();
    }

    void TearDown() override
    {
        // The bank goes first, while the device of the base fixture still exists.
        m_device->DeleteToneLibrary(m_bank);
        SoundTest::TearDown();
    }

    olToneLibrary* m_bank = nullptr;
};

TEST_F(FadeAndReverbTest, ALoopedInstrumentFadesInOverItsAttack)
{
    olVoice3D* voice = m_device->CreateVoice(0);
    voice->SetTone("pad");
    voice->Play();
    // At 60 frames a second this is 1.25 seconds, enough for the four quarters measured below.
    RunFrames(75);
    const SoundSamples sound = TakeSound();
    const double quarters[4] = {SideEnergy(sound, 0, 0, c_quarterSecond),
                                SideEnergy(sound, 0, c_quarterSecond, c_quarterSecond),
                                SideEnergy(sound, 0, 2 * c_quarterSecond, c_quarterSecond),
                                SideEnergy(sound, 0, 3 * c_quarterSecond, c_quarterSecond)};
    EXPECT_LT(quarters[0], quarters[1]);
    EXPECT_LT(quarters[1], quarters[2]);
    EXPECT_LT(quarters[2], quarters[3]);
    // A fade that barely rises would pass the three checks above; this one asks for at least a
    // fivefold gain.
    EXPECT_LT(quarters[0], quarters[3] * 0.2);
    m_device->DeleteVoice(voice);
}

TEST_F(FadeAndReverbTest, TheFadeRisesWithTimeAndEndsOnATuneWithoutEnvelope)
{
    auto* voice = static_cast<olVoice3D_GameCube*>(m_device->CreateVoice(0));
    voice->SetTone("pad");
    voice->SetLoudness(0.8f);
    voice->Play();
    RunFrames(31);  // the 31st update comes half a second after the play
    EXPECT_EQ(voice->GetFadeState(), olVoice3D_GameCube::c_fadeRunning);
    EXPECT_NEAR(voice->GetCurrentLoudness(), 0.8f * 0.5f, 0.01f);
    // A tone without envelope in the middle of the fade: the fade is over at the next update.
    voice->SetTone("click");
    RunFrames(1);
    EXPECT_EQ(voice->GetFadeState(), olVoice3D_GameCube::c_fadeOver);
    EXPECT_EQ(voice->GetCurrentLoudness(), 0.8f);
    m_device->DeleteVoice(voice);
}

TEST_F(FadeAndReverbTest, AShortSoundHasATailOnlyWithTheReverbOn)
{
    olVoice3D* voice = m_device->CreateVoice(0);
    voice->SetTone("click");
    voice->SetEffectsMixLevel(1.0f, 1.0f);
    olDigitalFx* reverb = m_device->CreateDigitalFx(0);
    double tails[2] = {};
    // The first pass plays without reverb, which is switched on only at the end of the loop body,
    // so the second pass has it.
    for (double& tail : tails)
    {
        voice->Play();
        RunFrames(60);
        const SoundSamples sound = TakeSound();
        // The click lasts a tenth of a second. The window opens at a fifth and runs for half a
        // second, so whatever it holds is tail.
        tail = SideEnergy(sound, 0, c_rate / 5, c_rate / 2);
        reverb->SelectEffect("Hall");
        reverb->SetReturnLevel(1.0f);
    }
    EXPECT_EQ(tails[0], 0.0);
    EXPECT_GT(tails[1], 1000.0);
    m_device->DeleteDigitalFx(reverb);
    m_device->DeleteVoice(voice);
}

}  // namespace
