#pragma once

#include "PE_Input.h"
#include "PE_SerialSupport.h"
#include "PE_State.h"
#include "PE_Transition.h"

#include <deque>
#include <map>
#include <memory>

class peItem;
class peSystem;
class zlRenderDeviceBase;
class zlTextureArchive;

/// A named set of items with one focused item and a transition of its own, whose progress runs from 0 (fully
/// out) to 1 (fully in) at the move-in and move-out speeds, in progress per second; a speed of 0 makes the move
/// instant. Every change of the screen's transition is passed down to its items. The screen owns its items and
/// walks them in the order they were added.
///
/// Input goes to the focused item; its response either moves the focus (an item name, followed past disabled
/// items by their own responses) or goes up to the system.
class peScreen : public peSerialSupport
{
public:
    using ItemWalk = bool (peScreen::*)(peItem& item, void* data);

    static const nuxString Type;  // "Screen"
    static constexpr int c_version = 2;

    peScreen() = default;
    /// Deletes the items, in name order.
    virtual ~peScreen();
    peScreen(const peScreen&) = delete;
    peScreen& operator=(const peScreen&) = delete;

    /// Hooks for the game's screens, run on entering each state; nothing here.
    virtual void ExecTransition_MoveIn();
    virtual void ExecTransition_Active();
    virtual void ExecTransition_MoveOut();
    virtual void ExecTransition_Inactive();
    /// The state the system acts on: the screen's own while it moves, else what its items agree on once any of
    /// them changed. An Active screen without items reports Inactive.
    virtual peTransition GetTransitionMode();
    virtual void LoadResources();
    virtual void UnloadResources();
    /// Advances the progress while moving, then updates every item that is not Inactive.
    virtual void Update(float timeStep);
    /// Draws every visible item that is not Inactive.
    virtual void Render();
    /// The response for the system, or null when the screen dealt with the input itself or there was none.
    virtual const char* ProcessInput(peInput input, pePlayer player);
    /// The screen's name and its focused item's (empty without one).
    virtual peState GetState();
    virtual void RestoreState(const peState& state);
    virtual void SetTlobject(tlObject* object);

    const nuxString& GetName() const override;
    const nuxString& GetType() const override { return Type; }
    void GetVersion(nuxString& version) const override;
    tlObject* GetTlObject() const override { return m_tlObject; }
    void TapselToPellam() override;
    bool serialiseCheck(nuxString& version) override;
    void serialiseData(qlSerialiser& serialiser) override;

    void Initialise(peSystem* system, const nuxString* name);
    /// The item of that name, or null.
    peItem* GetItem(const char* name);
    peItem* GetItem(const nuxString& name);
    /// Calls `walk` with each item, in item order, until it answers false.
    void ForEachItem(ItemWalk walk, void* data);
    /// Takes the item over and enters it under `name`, after the items already there; false, with the item
    /// deleted, when the name is taken.
    bool AddItem(const nuxString& name, peItem* item);
    int GetItemCount() const { return static_cast<int>(m_itemOrder.size()); }
    /// Focuses the item of that name, when there is one and it is not focused already.
    void SetFocusedItem(const nuxString& name);
    void SetFocusedItemDefault();
    const nuxString& GetDefaultFocusedItemName() const { return m_defaultFocus; }
    void SetDefaultFocusedItemName(const nuxString& name) { m_defaultFocus = name; }
    peItem* GetFocusedItem() const { return m_focusedItem; }

    /// Walks the cycle to `transition`, as items do, and passes the change on to the items.
    void SetTransition(peTransition transition);
    peTransition GetTransition() const { return m_transition; }
    float GetProgress() const { return m_progress; }
    void SetMoveInSpeed(float speed) { m_moveInSpeed = speed; }
    void SetMoveOutSpeed(float speed) { m_moveOutSpeed = speed; }
    float GetMoveInSpeed() const { return m_moveInSpeed; }
    float GetMoveOutSpeed() const { return m_moveOutSpeed; }
    /// Seconds a move takes; 0 for an instant one.
    float GetMoveInLength() const;
    float GetMoveOutLength() const;
    void SetTransitionDirty() { m_transitionDirty = true; }

    peSystem* GetSystem() const { return m_system; }
    zlTextureArchive* GetTextureArchive() const;
    zlRenderDeviceBase* GetDevice() const;

private:
    using ItemMap = std::map<nuxString, std::unique_ptr<peItem>>;

    void Focus(peItem& item);
    void SetItemTransitions(peTransition transition, bool onlyDiffering);
    const char* FollowFocusResponse(const char* response, peInput input, pePlayer player);
    void ReadItems(qlSerialiser& serialiser);

    tlObject* m_tlObject = nullptr;
    peSystem* m_system = nullptr;
    const nuxString* m_name = nullptr;
    ItemMap m_items;
    std::deque<peItem*> m_itemOrder;
    peItem* m_focusedItem = nullptr;
    nuxString m_defaultFocus;
    float m_moveInSpeed = 0.0f;
    float m_moveOutSpeed = 0.0f;
    float m_progress = 0.0f;
    peTransition m_transition = peTransition_Inactive;
    bool m_transitionDirty = true;
};
