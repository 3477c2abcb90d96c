/*
 * Runs the title menu until it goes inactive and tells the caller whether to play or quit.
 * RunTitle builds a fresh menu on each call: the description gives the screens and items, then
 * BindToDatabase matches the database's objects to them by name, so it needs both loaded. Each
 * frame then passes the pad's input through the menu and draws the caller's scene with the menu
 * over it. A file that cannot be read counts as Quit.
 */
#include "DemoTitle.h"

#include "DemoMenuEntry.h"
#include "DemoPad.h"
#include "NUX_Trace.h"
#include "PE_Factories.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "TL_Database.h"
#include "TL_Object.h"
#include "ZL_RenderDeviceBase.h"

#include <string>

namespace
{
constexpr const char* c_description = "Title.ui";
constexpr const char* c_database = "Menu.tdb";
constexpr const char* c_screenName = "Title";
constexpr const char* c_playEntry = "Play";
constexpr float c_idleSeconds = 2.5f;  ///< how long the title waits for a player before it plays by itself
constexpr pePlayer c_firstPlayer = 0;

/// Hands each screen and item the database object of its name, "Title" or "Title.Play", and has it take its
/// fields from it.
void BindToDatabase(peSystem& menu)
{
    tlDatabase& database = *menu.GetDatabase();
    for (tlObject* object = database.GetFirstObject(); object != nullptr; object = database.GetNextObject())
    {
        tlData* nameField = object->GetData("m_Name");
        if (nameField == nullptr)
        {
            continue;
        }
        const std::string name = nameField->GetDataString().c_str();
        // "Title.Play" splits at 5 into screen "Title" and item "Play"; with no dot, substr takes
        // the whole name and the object goes to the screen itself.
        const size_t dot = name.find('.');
        peScreen* screen = menu.GetScreen(name.substr(0, dot).c_str());
        if (screen == nullptr)
        {
            continue;
        }
        if (dot == std::string::npos)
        {
            screen->SetTlobject(object);
            screen->TapselToPellam();
        }
        else if (peItem* item = screen->GetItem(name.substr(dot + 1).c_str()))
        {
            item->SetTlobject(object);
            item->TapselToPellam();
        }
    }
}
}  // namespace

DemoChoice RunTitle(zlRenderDeviceBase& device, DemoPad& pad, float timeStep, const std::function<void()>& drawScene)
{
    // The factories make the library's items and the demo's entries; they outlive the menu.
    peItemFactory items;
    // Registered under the same type that DemoMenuEntry reports from GetType.
    items.Register(peItemActiveText_Type, [] { return static_cast<peItem*>(new DemoMenuEntry); });
    peScreenFactory screens;
    peSystem menu(&items, &screens);
    {
        qlTextFileInputStream description(c_description);
        qlSerialiser serialiser(&description);
        if (!menu.LoadFromSerialiser(serialiser))
        {
            nuxTraceOutput("Cannot read %s\n", c_description);
            return DemoChoice::Quit;
        }
    }
    if (!menu.GetDatabase()->Open(c_database, false, true))
    {
        nuxTraceOutput("Cannot read %s\n", c_database);
        return DemoChoice::Quit;
    }
    BindToDatabase(menu);
    menu.SetDevice(&device);
    menu.GoToScreen(c_screenName, false);
    peScreen& screen = *menu.GetScreen(c_screenName);

    float idle = 0.0f;
    while (!menu.IsInactive())
    {
        pad.Update();
        peInput input = pad.MenuInput();
        // Only the buttons MenuInput maps restart the wait; the stick, left and right do not. At
        // 60 frames a second it runs out after about 150 frames.
        idle = input == peInput_None ? idle + timeStep : 0.0f;
        if (idle >= c_idleSeconds)
        {
            // The focus moves first, so that Select reaches Play and the choice read after the
            // loop is Play. As idle is not reset here, this repeats each frame until a button is
            // pressed or the menu is inactive.
            screen.SetFocusedItem(c_playEntry);
            input = peInput_Select;
        }
        menu.ProcessInput(input, c_firstPlayer);
        menu.Update(timeStep);
        device.BeginFrame();
        drawScene();
        menu.Render();
        device.EndFrame();
    }
    const peItem* chosen = screen.GetFocusedItem();
    // No focus, or focus on another entry, means Quit.
    return chosen != nullptr && chosen->GetName() == c_playEntry ? DemoChoice::Play : DemoChoice::Quit;
}
