#include "FuzzFiles.h"
#include "FuzzRecordSeeds.h"
#include "FuzzTargets.h"
#include "NUX_FatalError.h"
#include "PE_Descriptions.h"
#include "PE_Factories.h"
#include "PE_System.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RecordingDevice.h"
#include "TestDisc.h"
#include "ZLX_FontManager.h"

#include <memory>
#include <string>

namespace
{

/// The screens of the seeds, which the target goes to; the fuzzer finds others' names from them.
constexpr const char* c_screenNames[] = {"Main", "Options"};
constexpr float c_frameTime = 0.125f;  // seconds: a move-in at speed 4 takes two frames
constexpr int c_frames = 4;

/// The font folder on the fuzz disc, holding the font seed "menu" in the text form, for the text items to lay their
/// text out with.
void StartFonts()
{
    static const bool s_started = [] {
        std::vector<uint8_t> font = FontSeeds().front();
        font.erase(font.begin());  // the form byte
        FuzzDisc().Write("fonts/menu.ztx", font);
        zlxFontManager::Startup("fonts", false);
        return true;
    }();
    static_cast<void>(s_started);
}

/// What did load is driven through its screens for some frames, drawn, and written out again in both forms.
void DriveAndWrite(peSystem& system)
{
    RecordingDevice device;
    system.SetDevice(&device);
    for (const char* name : c_screenNames)
    {
        system.GoToScreen(name, false);
        for (const peInput input : {peInput_None, peInput_Down, peInput_Select, peInput_Back})
        {
            system.ProcessInput(input, 0);
            for (int frame = 0; frame < c_frames; ++frame)
            {
                system.Update(c_frameTime);
            }
            system.Render();
            device.ClearCalls();
        }
    }
    for (const bool written : {false, true})
    {
        qlTestOutput output(written, 1 << 20);
        qlSerialiser writer(&output.Stream());
        system.WriteToSerialiser(writer);
    }
    system.Shutdown(true);
}

}  // namespace

void FuzzMenuDescription(const uint8_t* data, size_t size)
{
    // The first byte chooses the form; the rest is the description.
    if (size == 0)
    {
        return;
    }
    const bool binary = (data[0] & 1) != 0;
    g_nuxDisplayFatalError = false;
    StartFonts();
    const std::unique_ptr<qlStream> stream =
        qlTestInput(binary, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    qlSerialiser serialiser(stream.get());
    if (!serialiser.Good())
    {
        return;
    }
    {
        peItemFactory items;
        peScreenFactory screens;
        peSystem system(&items, &screens);
        system.LoadFromSerialiser(serialiser);
        DriveAndWrite(system);
    }
    zlxFontManager::Shutdown();  // fonts that the description named and the disc lacks, cached empty
}

std::vector<std::vector<uint8_t>> MenuDescriptionSeeds()
{
    // Two screens of text and image items in every alignment, the first focusing one, read from the text form and
    // written in both.
    using namespace peDescription;
    const std::string description = System(
        ScreenBlock("Main", "Start", "4 4",
                    Text("Title", "visible", "100 60 400 30 \"centre\" 1 4294901760 \"TITLE\" \"menu\"") +
                        Text("Start", "active visible", "100 100 400 30 \"left\" 1.5 4294967295 \"START\" \"menu\"") +
                        Image("Logo", "visible", "40 60 120 140 \"logo\" 0.5")) +
        ScreenBlock("Options", "", "2 0", Text("Back", "disabled", "0 0 200 20 \"right\" 1 0 \"BACK\" \"menu\"")));
    peItemFactory items;
    peScreenFactory screens;
    peSystem system(&items, &screens);
    const std::unique_ptr<qlStream> stream = qlTestInput(false, description);
    qlSerialiser reader(stream.get());
    system.LoadFromSerialiser(reader);
    return FuzzRecordSeeds([&system](qlSerialiser& serialiser) { system.WriteToSerialiser(serialiser); });
}
