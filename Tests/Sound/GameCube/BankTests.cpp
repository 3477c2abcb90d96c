/*
 * Loads sound banks from a disc into audio memory and checks the stack that holds them, the lookup
 * of tones by name and the voices that play them. TwoSounds makes the bank that most of these
 * tests load, either through LoadBank or from files they write themselves. Audio memory works as a
 * stack above a fixed zero block, so pushes and pops must balance, and the tests compare its
 * position before and after. RunFrames lets time pass between the steps.
 */
#include <gtest/gtest.h>

#include "AX.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_AudioMemory.h"
#include "OL_ToneLibrary_GameCube.h"
#include "OL_Tone_GameCube.h"
#include "OL_Voice3D_GameCube.h"
#include "PlatformControl.h"
#include "SP.h"
#include "SoundTestSupport.h"

namespace
{

constexpr uint32_t c_rate = 32'000;

// The two sounds differ in sample rate, 32000 and 16000, so a test can tell from the rate which
// entry a name led to.
auSoundBank TwoSounds()
{
    auSoundBank bank;
    bank.Add({auSineTone(300.0f, c_rate, 500, 8000.0f), c_rate, false, 0});
    bank.Add({auSineTone(600.0f, c_rate, 800, 8000.0f), c_rate / 2, true, 100});
    return bank;
}

using BankTest = SoundTest;

TEST_F(BankTest, TheStackStartsWithItsZeroBlockAndTakesFilesRoundedTo32Bytes)
{
    EXPECT_EQ(olAMGetStackLocation(), 1u);
    const uint32_t base = m_device->GetAudioMemoryBase();
    EXPECT_EQ(olAMGetStackEntry(1), base + 256);
    // 0x800000 bytes less the 0x100 of the zero block.
    EXPECT_EQ(olAMGetFreeBytes(), 0x7FFF00u);
    EXPECT_EQ(olAMGetZeroBuffer(), base);

    m_disc.Write("data.bin", CountingBytes(1000));
    alignas(32) static unsigned char buffer[16384];
    platform::StartCallLog(false);
    const uint32_t address = olAMPushBuffered("data.bin", buffer, sizeof buffer);
    platform::StopCallLog();
    EXPECT_EQ(address, base + 256);
    // 1000 bytes round up to 32 blocks of 32, which is 1024.
    EXPECT_EQ(olAMGetStackEntry(2), base + 256 + 1024);
    EXPECT_EQ(olAMGetFreeBytes(), 0x7FFF00u - 1024);

    olAMPop();
    // One pop more than there were pushes: the zero block must stay, so the location remains 1.
    olAMPop();
    EXPECT_EQ(olAMGetStackLocation(), 1u);
    EXPECT_EQ(olAMGetFreeBytes(), 0x7FFF00u);
}

TEST_F(BankTest, AtMostFourteenFilesGoAboveTheZeroBlock)
{
    m_disc.Write("small.bin", CountingBytes(64));
    alignas(32) static unsigned char buffer[64];
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_NE(olAMPushBuffered("small.bin", buffer, sizeof buffer), 0u) << i;
    }
    // Together with the zero block the fourteen files fill the stack; one more is refused with
    // address 0.
    EXPECT_EQ(olAMPushBuffered("small.bin", buffer, sizeof buffer), 0u);
    EXPECT_EQ(olAMPushBuffered("missing.bin", buffer, sizeof buffer), 0u);
    // The refused pushes took no entry, so fourteen pops lead back to the zero block.
    for (int i = 0; i < 14; ++i)
    {
        olAMPop();
    }
    EXPECT_EQ(olAMGetStackLocation(), 1u);
}

TEST_F(BankTest, NamesFindTheirEntriesInAnyCaseAndTheFirstOfTwoSpellingsStays)
{
    auSoundBank sounds = TwoSounds();
    sounds.Add({auSineTone(900.0f, c_rate, 300, 8000.0f), c_rate, false, 0});
    auto* bank = static_cast<olToneLibrary_GameCube*>(
        LoadBank(sounds, {"Low", "LOW", "High", "Extra"}, {{"high", olEnvelope_ADSR{}}, {"HIGH", olEnvelope_ADSR{}}}));
    // "LOW" names the second entry but the first one's tone stays; "Extra" is past the table's end.
    EXPECT_EQ(bank->GetToneCount(), 2u);
    olTone_GameCube* low = m_device->LookupTone("lOw");
    ASSERT_NE(low, nullptr);
    // The second entry has half this rate, so the value shows that the first spelling kept its
    // tone.
    EXPECT_EQ(low->GetEntry()->sampleRate, c_rate);
    EXPECT_EQ(low->GetEnvelope(), nullptr);
    EXPECT_EQ(m_device->LookupTone("extra"), nullptr);
    ASSERT_NE(m_device->LookupTone("high"), nullptr);
    EXPECT_NE(m_device->LookupTone("high")->GetEnvelope(), nullptr);
    m_device->DeleteToneLibrary(bank);
    // Deleting the library also takes its names out of the device's lookup.
    EXPECT_EQ(m_device->LookupTone("low"), nullptr);
}

TEST_F(BankTest, UnloadingABankInUseLeavesItsVoicesWithoutTonesAndOnlyItsOwnSlots)
{
    m_disc.Write("other.bin", CountingBytes(64));
    alignas(32) static unsigned char buffer[64];
    olToneLibrary* empty = m_device->CreateToneLibrary(0);
    empty->Unload();  // pushed nothing: pops nothing
    m_device->DeleteToneLibrary(empty);
    // This file lies below the bank on the stack, so a bank that popped too much would take its
    // entry.
    ASSERT_NE(olAMPushBuffered("other.bin", buffer, sizeof buffer), 0u);
    const uint32_t before = olAMGetStackLocation();

    olToneLibrary* bank = LoadBank(TwoSounds(), {"low", "high"}, {{"high", olEnvelope_ADSR{}}});
    // The whole bank takes a single stack entry, however many sounds it has.
    EXPECT_EQ(olAMGetStackLocation(), before + 1);
    auto* voice = static_cast<olVoice3D_GameCube*>(m_device->CreateVoice(0));
    voice->SetTone("high");
    voice->Play();
    RunFrames(2);
    bank->Unload();
    // The second unload must pop nothing, or the entry of other.bin would go with it.
    bank->Unload();
    EXPECT_EQ(olAMGetStackLocation(), before);
    EXPECT_EQ(voice->GetTone(), nullptr);
    // The voice outlives its tone: it must bear being played and updated with none set.
    voice->Play();
    RunFrames(30);
    m_device->DeleteVoice(voice);
    m_device->DeleteToneLibrary(bank);
    // Removes other.bin, the one push this test made itself.
    olAMPop();
}

TEST_F(BankTest, DamagedBankFilesLoadWhatTheyHoldAndEnd)
{
    auSoundBank bank = TwoSounds();
    std::vector<uint8_t> table = bank.WriteTable();
    table[3] = 200;  // an entry count far past the file
    std::vector<uint8_t> names = SoundNamesFile({"low", "high"});
    // The cut only reaches the end of the name list; "low", the first name given, must still be
    // found.
    names.resize(names.size() - 6);
    m_disc.Write("sound/bank.spt", table);
    m_disc.Write("sound/bank.spd", bank.WriteSamples());
    m_disc.Write("sound/ids.bxt", names);
    // The envelope file ends after five bytes, so there are no envelopes to read.
    m_disc.Write("sound/env.bxt", std::vector<uint8_t>{'Q', 'U', 'I', 'B', 1});
    olToneLibrary* library = m_device->CreateToneLibrary(0);
    library->Load("sound/", "bank");
    auto* own = static_cast<olToneLibrary_GameCube*>(library);
    ASSERT_NE(own->GetSoundTable(), nullptr);
    // The 44-byte table sits in a 64-byte block: the count is cut to the three entries the block can hold.
    EXPECT_EQ(own->GetSoundTable()->entryCount, 3u);
    EXPECT_NE(m_device->LookupTone("low"), nullptr);
    m_device->DeleteToneLibrary(library);
}

TEST_F(BankTest, RunningOutOfHardwareVoicesAndDeletingPlayingOnesIsClean)
{
    LoadBank(TwoSounds(), {"low", "high"});
    std::vector<olVoice3D*> voices;
    // Makes four voices more than the hardware has. The first AXVoiceCount are in group 5 and take
    // all of it; the last four, in group 1, can only play by pushing out earlier ones.
    for (uint32_t i = 0; i < AXVoiceCount + 4; ++i)
    {
        olVoice3D* voice = m_device->CreateVoice(0);
        voice->SetTone("high");
        voice->SetPriorityGroup(i < AXVoiceCount ? 5 : 1);  // the last four outrank the first
        voice->Play();
        voices.push_back(voice);
    }
    int playing = 0;
    for (olVoice3D* voice : voices)
    {
        playing += voice->IsDevicePlaying() ? 1 : 0;
    }
    // The count stays at the hardware's limit: each late voice took the place of one that was
    // playing.
    EXPECT_EQ(playing, static_cast<int>(AXVoiceCount));
    EXPECT_FALSE(voices[0]->IsDevicePlaying());
    EXPECT_TRUE(voices.back()->IsDevicePlaying());
    // Deletes the voices with even indexes first, some of them still playing, which has to free
    // hardware for the late voice below. The odd ones follow after it, so each voice is deleted
    // once.
    for (size_t i = 0; i < voices.size(); i += 2)
    {
        m_device->DeleteVoice(voices[i]);
    }
    RunFrames(2);
    olVoice3D* late = m_device->CreateVoice(0);
    late->SetTone("high");
    late->Play();
    EXPECT_TRUE(late->IsDevicePlaying());
    RunFrames(2);
    for (size_t i = 1; i < voices.size(); i += 2)
    {
        m_device->DeleteVoice(voices[i]);
    }
    m_device->DeleteVoice(late);
    // The pointer from LoadBank was not kept, so the library is fetched from the device. It goes
    // last, after the voices that use its tones.
    m_device->DeleteToneLibrary(m_device->GetToneLibrary());
}

TEST_F(BankTest, ABankDeepInFoldersLoadsWhateverItsPathsLength)
{
    // Past 255 characters, which a fixed buffer of the paths would cut.
    std::string directory;
    // Each round adds 12 characters: after 25 rounds there are 300, which still passes the test,
    // so the path ends at 312.
    while (directory.size() <= 300)
    {
        directory += "soundfolder/";
    }
    const auSoundBank bank = TwoSounds();
    m_disc.Write(directory + "bank.spt", bank.WriteTable());
    m_disc.Write(directory + "bank.spd", bank.WriteSamples());
    m_disc.Write(directory + "ids.bxt", SoundNamesFile({"low", "high"}));
    olToneLibrary* library = m_device->CreateToneLibrary(0);
    library->Load(directory.c_str(), "bank");
    ASSERT_NE(m_device->LookupTone("high"), nullptr);
    EXPECT_EQ(m_device->LookupTone("high")->GetEntry()->sampleRate, c_rate / 2);
    m_device->DeleteToneLibrary(library);
}

TEST_F(BankTest, OpeningTheCoverDuringALoadHoldsItUntilTheDiscIsBack)
{
    auSoundBank bank;
    bank.Add({auSineTone(300.0f, c_rate, 40'000, 8000.0f), c_rate, false, 0});
    m_disc.Write("sound/bank.spt", bank.WriteTable());
    m_disc.Write("sound/bank.spd", bank.WriteSamples());
    m_disc.Write("sound/ids.bxt", SoundNamesFile({"long"}));
    platform::OpenCover();
    platform::SetDiscCondition(platform::DiscCondition::Missing);
    // The disc comes back a few retraces into the load, which waits for it meanwhile.
    static int s_retracesLeft = 0;
    // Assigned here, not only in the initialiser, so that the count starts afresh if the test is
    // repeated in one process.
    s_retracesLeft = 5;
    // A static's initialiser runs once, so the hook is added once per process. It stays in place
    // after the test and does nothing while the count is 0. The counter is static because the hook
    // outlives this call.
    static const bool s_hooked = [] {
        platform::AddRetraceHook([](uint32_t) {
            if (s_retracesLeft > 0 && --s_retracesLeft == 0)
            {
                platform::CloseCover();
                platform::SetDiscCondition(platform::DiscCondition::Good);
            }
        });
        return true;
    }();
    EXPECT_TRUE(s_hooked);
    olToneLibrary* library = m_device->CreateToneLibrary(0);
    library->Load("sound/", "bank");
    // The lookup follows at once: Load must have waited for the disc and finished before it
    // returned.
    EXPECT_NE(m_device->LookupTone("long"), nullptr);
    m_device->DeleteToneLibrary(library);
}

}  // namespace
