#pragma once

#include "PE_Factory.h"
#include "PE_Input.h"
#include "PE_SerialSupport.h"
#include "PE_State.h"

#include <deque>
#include <map>
#include <memory>

class peItem;
class peScreen;
class tlDatabase;
class zlRenderDeviceBase;
class zlTextureArchive;

/// The scale applied to the render device's 2-D values while the system draws; 1 at load.
extern float g_peScaleX;
extern float g_peScaleY;

/// The user interface: screens by name, made with the game's factories from a "UISystem" description, one of
/// them current. Each frame the game calls ProcessInput, Update and Render; the responses of the current
/// screen's items switch screens, at once ('$') or once the current one has moved out ('%'), and save and
/// restore screen states on a stack for going back ("@push;", "@pop").
///
/// The system owns its screens and an object database for the game's use, and walks the screens in name order.
/// The factories stay the game's and must outlive the system. One thread, the game's.
class peSystem : public peSerialSupport
{
public:
    static const nuxString Type;      // "UISystem"
    static const nuxString Includes;  // what GetInclude gives
    static constexpr int c_version = 1;

    peSystem(peFactory<peItem>* items, peFactory<peScreen>* screens);
    /// Pops every state, deletes the screens in name order, then the database.
    virtual ~peSystem();
    peSystem(const peSystem&) = delete;
    peSystem& operator=(const peSystem&) = delete;

    virtual const nuxString& GetInclude() const;

    const nuxString& GetName() const override;
    const nuxString& GetType() const override { return Type; }
    void GetVersion(nuxString& version) const override;
    bool serialiseCheck(nuxString& version) override;
    void serialiseData(qlSerialiser& serialiser) override;

    /// Reads the description; true when the stream stayed good.
    bool LoadFromSerialiser(qlSerialiser& serialiser);
    void WriteToSerialiser(qlSerialiser& serialiser);

    peScreen* GetScreen(const nuxString& name) const;
    /// A new item of the type from the item factory, or null.
    peItem* CreateItemType(const nuxString& type) const;
    /// Switches to the screen of that name: at once, the old screen moving out while the new one moves in, or with
    /// `afterCurrent` once the current screen has moved out. False for an unknown screen, or for the current one
    /// while it is not inactive.
    bool GoToScreen(const nuxString& name, bool afterCurrent);
    void PushState(const peState& state);
    /// Goes back to the state on top of the stack; a switch that fails leaves the state there.
    void PopState();
    /// False while a screen is pending; otherwise whether no screen is current or the current one is inactive.
    bool IsInactive();

    /// Hands the input to the current screen once it is fully Active, and acts on its response.
    void ProcessInput(peInput input, pePlayer player);
    /// Moves a pending screen in once the current one is inactive, then updates every screen that is not.
    void Update(float timeStep);
    /// Draws every screen that is not inactive, through the current render device, with its 2-D scale multiplied
    /// by g_peScaleX and g_peScaleY (or set to them when the device's screen scale is off); the device's values
    /// are put back after.
    void Render();
    void LoadResources();
    void UnloadResources();
    /// Sends every screen to Inactive at once, or with `immediate` false through MoveOut.
    void Shutdown(bool immediate);

    zlTextureArchive* GetTextureArchive() const;
    void SetDevice(zlRenderDeviceBase* device) { m_device = device; }
    zlRenderDeviceBase* GetDevice() const { return m_device; }

    tlDatabase* GetDatabase() const { return m_database.get(); }
    peScreen* GetCurrentScreen() const { return m_currentScreen; }
    peScreen* GetPendingScreen() const { return m_pendingScreen; }
    const std::deque<peState>& GetStates() const { return m_states; }
    float GetTime() const { return m_time; }
    /// Added to item coordinates in files.
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }

private:
    using ScreenMap = std::map<nuxString, std::unique_ptr<peScreen>>;

    void ReadScreens(qlSerialiser& serialiser);

    ScreenMap m_screens;
    peFactory<peItem>* m_itemFactory = nullptr;
    peFactory<peScreen>* m_screenFactory = nullptr;
    std::unique_ptr<tlDatabase> m_database;
    std::deque<peState> m_states;
    peScreen* m_currentScreen = nullptr;
    peScreen* m_pendingScreen = nullptr;
    float m_time = 0.0f;
    zlRenderDeviceBase* m_device = nullptr;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};
