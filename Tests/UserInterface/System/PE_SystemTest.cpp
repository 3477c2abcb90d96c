/*
 * Loads small menu descriptions into a UI system and checks how its screens load, switch, draw and
 * shut down. Most tests steer a three-screen menu through GoToScreen or ProcessInput, pass time
 * with Update, then read transitions, focus, the pending screen and the stack of saved states. The
 * others load descriptions of their own and look at the calls a recording device received or the
 * messages a log collected. Draw scale and the font list are global, so tests put the scale back
 * and check that no fonts remain after a shutdown.
 */
#include "PE_ItemImage.h"
#include "PE_TestSystem.h"
#include "RecordingDevice.h"
#include "StateKeepingDevice.h"
#include "TL_FatalLog.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace peDescription;

const std::string c_fields = "0 0 10 10 \"left\" 1 0 \"\" \"menu\"";

/// Main leads to Options after moving out, and saves its state on the way; Options goes back, or on to Credits
/// at once; Credits moves in and out at once.
const std::string c_menu = System(
    ScreenBlock("Credits", "Back", "0 0", Entry("Back", "visible", c_fields, "@pop", "")) +
    ScreenBlock("Main", "Quit", "4 4",
                Entry("Quit", "visible", c_fields, "@exit", "Play") +
                    Entry("Play", "visible", c_fields, "@push;%Options", "")) +
    ScreenBlock("Options", "Sound", "4 4",
                Entry("Sound", "visible", c_fields, "@pop", "") + Entry("Video", "visible", c_fields, "$Credits", "")));

// Starts each test with c_menu freshly loaded and no current screen. Tests that need another
// description use peSystemTest directly and load it themselves.
class UISystem : public peSystemTest
{
protected:
    void SetUp() override
    {
        peSystemTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests need not check
        // that the menu is there.
        ASSERT_TRUE(Load(c_menu));
    }

    /// Updates a quarter of a second at a time until nothing moves, at most two seconds.
    void Settle()
    {
        // All eight updates run even when everything has come to rest, so each call adds exactly 2
        // seconds to the system's time, which a GetTime check below counts on. At speed 4 a move
        // is over after one of these updates, since 4 * 0.25 = 1.
        for (int frame = 0; frame < 8; ++frame)
        {
            m_system->Update(0.25f);
        }
    }

    // The focused item is dereferenced unchecked, so the screen must exist and have one.
    const char* Focused(const char* screen) { return Screen(screen).GetFocusedItem()->GetName().c_str(); }
};

}  // namespace

TEST_F(UISystem, ReadsEveryScreenAndItemOfTheDescription)
{
    EXPECT_EQ(Screen("Main").GetItemCount(), 2);
    EXPECT_EQ(Screen("Options").GetMoveOutSpeed(), 4.0f);
    EXPECT_STREQ(Screen("Credits").GetDefaultFocusedItemName().c_str(), "Back");
    EXPECT_STREQ(ItemOf<peMenuItem>("Main", "Play").GetSelectResponse(), "@push;%Options");
    EXPECT_EQ(ItemOf<peMenuItem>("Main", "Play").GetBackResponse(), nullptr);
    EXPECT_EQ(ItemOf("Main", "Play").GetFlags(), peItemFlag_Visible);
    EXPECT_EQ(m_system->GetCurrentScreen(), nullptr);
    EXPECT_TRUE(m_system->IsInactive());
    // Read back, the description writes the same in both forms.
    for (const bool binary : {false, true})
    {
        // Each form is written, loaded and written again. Comparing two written texts, not the
        // text with c_menu, leaves the writer free to lay things out differently from the
        // hand-made description.
        const std::string written = Written(binary);
        ASSERT_TRUE(Load(written, binary));
        EXPECT_EQ(Written(binary), written);
    }
}

TEST_F(UISystem, SwitchesAfterTheCurrentScreenHasMovedOutAndSavesItsState)
{
    // With false the switch happens at once; with true it waits until the current screen has moved
    // out. Settling matters before any input, because a moving screen ignores it.
    ASSERT_TRUE(m_system->GoToScreen("Main", false));
    Settle();
    ASSERT_EQ(Screen("Main").GetTransitionMode(), peTransition_Active);
    // A response without a leading sign names the item to focus, so Back on Quit moves the focus
    // to Play.
    m_system->ProcessInput(peInput_Back, 0);  // Quit answers "Play"
    EXPECT_STREQ(Focused("Main"), "Play");
    // Focus is put on something other than the default, so that finding Sound focused after the
    // switch proves it was reset.
    Screen("Options").SetFocusedItem("Video");  // where an earlier visit left it

    m_system->ProcessInput(peInput_Select, 0);  // "@push;%Options"
    ASSERT_EQ(m_system->GetStates().size(), 1u);
    EXPECT_STREQ(m_system->GetStates().back().m_screenName.c_str(), "Main");
    EXPECT_STREQ(m_system->GetStates().back().m_focusedItemName.c_str(), "Play");
    EXPECT_EQ(m_system->GetStates().back().m_flags, peStateFlag_AfterCurrent);
    EXPECT_EQ(Screen("Main").GetTransition(), peTransition_MoveOut);
    EXPECT_EQ(m_system->GetPendingScreen(), &Screen("Options"));
    EXPECT_STREQ(Focused("Options"), "Sound");  // a switched-to screen starts at its default
    EXPECT_FALSE(m_system->IsInactive());

    m_system->ProcessInput(peInput_Select, 0);  // ignored while Main moves
    EXPECT_EQ(m_system->GetStates().size(), 1u);
    // Progress is speed times elapsed time: 4 * 0.125 = 0.5.
    m_system->Update(0.125f);
    EXPECT_EQ(Screen("Main").GetProgress(), 0.5f);
    // Main needs only half of this step. The rest is not handed on to Options, whose progress
    // after the next 0.125 seconds is 0.5 and not more.
    m_system->Update(0.25f);  // Main goes out in this update, so Options waits for the next
    EXPECT_EQ(Screen("Main").GetTransition(), peTransition_Inactive);
    EXPECT_EQ(Screen("Options").GetTransition(), peTransition_Inactive);
    m_system->Update(0.125f);
    EXPECT_EQ(m_system->GetCurrentScreen(), &Screen("Options"));
    EXPECT_EQ(Screen("Options").GetTransition(), peTransition_MoveIn);
    EXPECT_EQ(Screen("Options").GetProgress(), 0.5f);
    EXPECT_EQ(m_system->GetPendingScreen(), nullptr);
    Settle();

    // Going back moves Options out first and refocuses the saved item.
    Screen("Main").SetFocusedItem("Quit");
    // Main was just set to Quit, which is also its default, so only the saved state can bring the
    // focus back to Play.
    m_system->ProcessInput(peInput_Select, 0);  // Sound: "@pop"
    EXPECT_TRUE(m_system->GetStates().empty());
    EXPECT_EQ(m_system->GetPendingScreen(), &Screen("Main"));
    EXPECT_STREQ(Focused("Main"), "Play");
    Settle();
    EXPECT_EQ(Screen("Main").GetTransitionMode(), peTransition_Active);
    EXPECT_EQ(Screen("Options").GetTransitionMode(), peTransition_Inactive);
    // The steps 0.125 + 0.25 + 0.125 make the 0.5. All these times are exact in binary, so
    // comparing floats for equality works.
    EXPECT_EQ(m_system->GetTime(), 3 * 2.0f + 0.5f);  // three settles and the three steps between
}

TEST_F(UISystem, SwitchesAtOnceAndExits)
{
    ASSERT_TRUE(m_system->GoToScreen("Options", false));
    Settle();
    Screen("Options").SetFocusedItem("Video");
    m_system->ProcessInput(peInput_Select, 0);  // "$Credits"
    // Both moves start at once; Credits, at speed 0, is in already.
    EXPECT_EQ(Screen("Options").GetTransition(), peTransition_MoveOut);
    // Unlike a switch that waits, this one makes the new screen current while the old one is still
    // moving out.
    EXPECT_EQ(m_system->GetCurrentScreen(), &Screen("Credits"));
    EXPECT_EQ(Screen("Credits").GetTransition(), peTransition_Active);
    EXPECT_STREQ(Focused("Credits"), "Back");

    // With nothing saved, "@pop" changes nothing.
    m_system->ProcessInput(peInput_Select, 0);
    EXPECT_EQ(Screen("Credits").GetTransition(), peTransition_Active);

    m_system->GoToScreen("Main", false);
    Settle();
    m_system->ProcessInput(peInput_Select, 0);  // Quit: "@exit"
    EXPECT_EQ(Screen("Main").GetTransition(), peTransition_MoveOut);
    Settle();
    EXPECT_TRUE(m_system->IsInactive());
}

TEST_F(UISystem, RefusesUnknownScreensAndTheCurrentOneWhileItIsIn)
{
    EXPECT_FALSE(m_system->GoToScreen("Nowhere", false));
    EXPECT_TRUE(m_system->GoToScreen("Credits", false));
    // Credits is in as soon as it is entered, so no update is needed before asking again, and it
    // is refused in both forms.
    EXPECT_FALSE(m_system->GoToScreen("Credits", true));
    EXPECT_FALSE(m_system->GoToScreen("Credits", false));
    m_system->ProcessInput(peInput_Select, 0);  // "@pop" with nothing saved
    EXPECT_EQ(m_system->GetCurrentScreen(), &Screen("Credits"));
    // A state whose screen is unknown stays on the stack.
    m_system->PushState(peState("Nowhere", "Back"));
    m_system->PopState();
    EXPECT_EQ(m_system->GetStates().size(), 1u);
}

TEST_F(UISystem, AnImmediateSwitchForgetsTheScreenThatWasWaiting)
{
    m_system->GoToScreen("Main", false);
    Settle();
    ASSERT_TRUE(m_system->GoToScreen("Options", true));
    ASSERT_EQ(m_system->GetPendingScreen(), &Screen("Options"));
    // Only the transition changes here; Options is still noted as waiting.
    Screen("Main").SetTransition(peTransition_Inactive);  // the game takes Main down itself
    // Waiting is asked for, but Main is already out, so the switch happens at once and must also
    // clear the pending screen.
    ASSERT_TRUE(m_system->GoToScreen("Credits", true));
    EXPECT_EQ(m_system->GetCurrentScreen(), &Screen("Credits"));
    EXPECT_EQ(m_system->GetPendingScreen(), nullptr);
    Screen("Credits").SetTransition(peTransition_Inactive);
    // Had Options still been remembered, these updates would bring it in now that Credits is out.
    Settle();
    EXPECT_EQ(Screen("Options").GetTransition(), peTransition_Inactive);
}

TEST_F(UISystem, GoingBackWithoutACurrentScreenSwitchesToTheSavedOne)
{
    // Video is not the default of Options, so finding it focused shows that the saved item was
    // used.
    m_system->PushState(peState("Options", "Video"));
    m_system->PopState();
    EXPECT_EQ(m_system->GetCurrentScreen(), &Screen("Options"));
    EXPECT_STREQ(Focused("Options"), "Video");
    EXPECT_TRUE(m_system->GetStates().empty());
}

TEST_F(UISystem, ShutdownSendsEveryScreenOut)
{
    m_system->GoToScreen("Main", false);
    Settle();
    m_system->Shutdown(false);
    EXPECT_EQ(Screen("Main").GetTransition(), peTransition_MoveOut);
    EXPECT_EQ(Screen("Credits").GetTransition(), peTransition_Inactive);  // walked in and out at speed 0
    Settle();
    m_system->Shutdown(true);
    // The complete shutdown must also release what the items hold, on screens that were never
    // opened as well.
    for (const char* name : {"Credits", "Main", "Options"})
    {
        EXPECT_EQ(Screen(name).GetTransition(), peTransition_Inactive) << name;
        EXPECT_EQ(ItemOf(name, Screen(name).GetDefaultFocusedItemName().c_str()).GetResourceCount(), 0) << name;
    }
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
}

TEST_F(peSystemTest, DrawsAtTheSystemsScaleAndPutsTheDevicesBack)
{
    ASSERT_TRUE(Load(System(ScreenBlock("S", "", "0 0", Image("Logo", "visible", "10 20 110 70 \"logo\" 0")))));
    // Render has to restore the scale it found, so the device must remember the values set on it.
    StateKeepingDevice device;
    m_system->SetDevice(&device);
    m_system->GoToScreen("S", false);
    g_peScaleX = 0.5f;
    g_peScaleY = 0.25f;
    struct Case
    {
        bool scaling;
        const char* scaleX;
        const char* scaleY;
    };
    // With scaling off, the device's 2 and 3 are disregarded and the system's scale is used alone.
    // With scaling on, the two multiply: 2 * 0.5 = 1 and 3 * 0.25 = 0.75.
    for (const Case& scale : {Case{false, "0.5", "0.25"}, Case{true, "1", "0.75"}})
    {
        device.SetRenderValue(zlRenderValue_ScreenScaleX, 2.0f);
        device.SetRenderValue(zlRenderValue_ScreenScaleY, 3.0f);
        device.SetRenderOption(zlRenderOption_ScreenScale, scale.scaling);
        device.ClearCalls();
        m_system->Render();
        // The order matters: scale set, scaling switched on, image drawn, then values and option
        // put back. The rectangle keeps its described coordinates, because the device does the
        // scaling.
        const std::vector<std::string> calls = {
            std::string("SetRenderValue(13, ") + scale.scaleX + ")",
            std::string("SetRenderValue(14, ") + scale.scaleY + ")",
            "SetRenderOption(14, 1)",
            "SetTexture(0, logo)",
            "SetMaterial",
            "RenderRect(10 70 #ffffffff 0 1)(110 20 #ffffffff 1 0)",
            "SetRenderValue(13, 2)",
            "SetRenderValue(14, 3)",
            std::string("SetRenderOption(14, ") + (scale.scaling ? "1" : "0") + ")",
        };
        std::vector<std::string> recorded = device.GetCalls();
        for (std::string& call : recorded)
        {
            // Searching backwards from position 0 tests for a prefix. The material's arguments are
            // dropped, since only its place in the sequence is checked.
            call = call.rfind("SetMaterial", 0) == 0 ? "SetMaterial" : call;
        }
        EXPECT_EQ(recorded, calls);
    }
    // These globals outlive the test. The checks in the loop are non-fatal, so this is reached
    // even when one fails.
    g_peScaleX = 1.0f;
    g_peScaleY = 1.0f;
    m_system->Shutdown(true);
}

TEST_F(peSystemTest, UnknownTypesAreReportedAndRepeatedNamesPassedOver)
{
    tlFatalLog log;
    // The second A, the second Main, the ItemGadget and the Panel must each be skipped without
    // losing what follows. C and Last come after them to show that reading goes on in the right
    // place.
    const std::string description =
        System(ScreenBlock("Main", "A", "0 0",
                           Text("A", "visible", c_fields) + Text("A", "disabled", c_fields) +
                               Text("B", "visible", c_fields, "ItemGadget") + Text("C", "visible", c_fields)) +
               "\t~Panel \"Side\"\n\t{\n\t\tVersion = 1\n\t}\n" + ScreenBlock("Main", "Z", "1 1", "") +
               ScreenBlock("Last", "", "0 0", ""));
    ASSERT_TRUE(Load(description));
    EXPECT_EQ(
        log.Take(),
        (std::vector<std::string>{
            "peScreen::Serialise - item type [ItemGadget] not found in factory or out of memory, item not created\n",
            "peSystem::Serialise - screen type \"Panel\" not found in factory or out of memory, screen not "
            "created\n"}));
    // A and C remain. The first of two equal names wins, and the repeats add nothing to the log.
    EXPECT_EQ(Screen("Main").GetItemCount(), 2);
    EXPECT_EQ(ItemOf("Main", "A").GetFlags(), peItemFlag_Visible);
    EXPECT_NE(Screen("Main").GetItem("C"), nullptr);
    EXPECT_STREQ(Screen("Main").GetDefaultFocusedItemName().c_str(), "A");
    EXPECT_NE(m_system->GetScreen("Last"), nullptr);
}

TEST_F(peSystemTest, ACutDescriptionEndsWithWhatItRead)
{
    const std::string menu = c_menu;
    ASSERT_TRUE(Load(menu));
    for (const bool binary : {false, true})
    {
        const std::string whole = Written(binary);
        ASSERT_TRUE(Load(whole, binary));
        // The length stays below the full size, so each piece lacks at least its last byte and
        // must be refused. Text is cut at every third length, binary at every one.
        for (size_t length = 0; length < whole.size(); length += binary ? 1 : 3)
        {
            EXPECT_FALSE(Load(whole.substr(0, length), binary)) << length;
            // The result is ignored because Main may lie beyond the cut. Whatever was read must
            // still update, draw and shut down.
            m_system->GoToScreen("Main", false);
            m_system->Update(1.0f);
            m_system->Render();
            m_system->Shutdown(true);
        }
    }
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
}

TEST_F(peSystemTest, AnImageDrawsNothingWithoutADeviceOrAnArchive)
{
    ASSERT_TRUE(Load(System(ScreenBlock("S", "", "0 0", Image("Logo", "visible", "10 20 110 70 \"logo\" 0")))));
    RecordingDevice device;
    m_system->GoToScreen("S", false);
    m_system->Render();  // the system has no device of its own yet
    EXPECT_TRUE(device.GetCalls("RenderRect").empty());
    m_system->SetDevice(&device);
    m_system->Render();
    EXPECT_EQ(device.GetCalls("RenderRect").size(), 1u);
    m_system->Shutdown(true);

    // An image whose screen has no system has no archive to look its texture up in.
    tlFatalLog log;
    peScreen screen;
    auto* image = new peItemImage;
    image->SetTextureFile("logo");
    ASSERT_TRUE(screen.AddItem("Logo", image));
    // Making the screen active is what has the image load its texture, and so what logs the
    // message.
    screen.SetTransition(peTransition_Active);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"peItemImage::loadImage - Failed to GetTextureArchive 'logo'\n"});
    EXPECT_EQ(image->GetTexture(), nullptr);
    screen.Render();
    // The count is still the one from the earlier draw, so the image without a texture drew
    // nothing.
    EXPECT_EQ(device.GetCalls("RenderRect").size(), 1u);
}
