#pragma once

#include "PE_Input.h"
#include "PE_SerialSupport.h"
#include "PE_Transition.h"

#include <cstdint>

class peScreen;

/// The bits of an item's flags.
enum peItemFlag : int32_t
{
    peItemFlag_Visible = 1,
    peItemFlag_Active = 2,
    peItemFlag_Disabled = 4,
};

/// A visible element of a screen: flags, focus, the four-state transition cycle and a count of the users of its
/// resources. Items are made by the system's item factory, belong to one screen (which deletes them) and take
/// their data from a serialiser stream or from their database object.
///
/// SetTransition walks the cycle forward to the state asked for and runs the hook of each state it enters, so no
/// state is skipped; a hook may itself move the item on, and a state the item has reached that way is not
/// entered again. The item's screen is told of every change.
class peItem : public peSerialSupport
{
public:
    static const nuxString Type;  // "Item"
    static constexpr int c_version = 1;

    peItem() = default;
    virtual ~peItem() = default;
    peItem(const peItem&) = delete;
    peItem& operator=(const peItem&) = delete;

    /// The owning screen and the item's name, which the screen keeps.
    virtual void Initialise(peScreen* screen, const nuxString* name);
    virtual void SetFloat(float value);
    virtual void SetText(const char* text);
    virtual void SetText(const nuxString& text);
    virtual void SetTextLabel(const nuxString& label);
    virtual float GetFloat();
    /// Null for an item without text.
    virtual const nuxString* GetText();
    virtual const nuxString* GetTextLabel();
    /// Keeps the flags consistent: the active bit needs the visible bit and no disabled bit, and an active item is
    /// visible. An item that is not active loses the focus to its screen's default item.
    virtual void SetFlags(int flags);
    virtual int GetFlags() const;
    /// Focusing makes the item visible, active and not disabled.
    virtual void SetFocused(bool focused);
    virtual bool IsFocused() const;
    /// Counts a user; true for the first, which is when a derived item loads what it draws with.
    virtual bool LoadResources();
    /// Counts a user off; true for the last, which is when a derived item lets its resources go. The count has no
    /// floor: callers balance their loads and unloads.
    virtual bool UnloadResources();
    virtual void Update(float timeStep) = 0;
    virtual void Render() = 0;
    virtual void Render_AsFocused();
    virtual void Render_AsDisabled();
    /// The item's response to the input, or null for none. The screen and the system act on it: an item name
    /// moves the focus, "@push;" saves the screen's state first, "@pop" goes back, "@exit" moves the screen out,
    /// '$' and '%' switch screens at once or after the current one has moved out.
    virtual const char* ProcessInput(peInput input, pePlayer player);
    virtual peTransition GetTransition() const;
    virtual void ExecTransition_MoveIn();
    virtual void ExecTransition_Active();
    virtual void ExecTransition_MoveOut();
    virtual void ExecTransition_Inactive();

    const nuxString& GetName() const override;
    const nuxString& GetType() const override { return Type; }
    void GetVersion(nuxString& version) const override;
    tlObject* GetTlObject() const override { return m_tlObject; }
    void TapselToPellam() override;
    bool serialiseCheck(nuxString& version) override;
    void serialiseData(qlSerialiser& serialiser) override;

    /// The database object that TapselToPellam reads; the item does not own it.
    void SetTlobject(tlObject* object) { m_tlObject = object; }
    /// Walks the cycle to `transition`; a value outside the cycle changes nothing but the screen's dirty flag.
    void SetTransition(peTransition transition);
    /// A point in file coordinates: the system's offset added while it is serialised.
    void serialisePoint(qlSerialiser& serialiser, float& x, float& y);
    peScreen* GetParentScreen() const { return m_screen; }
    int GetResourceCount() const { return m_resourceCount; }

private:
    void EnterTransition(peTransition transition);
    void MarkScreenDirty();
    void SerialiseTextFlags(qlSerialiser& serialiser);

    tlObject* m_tlObject = nullptr;
    peScreen* m_screen = nullptr;
    const nuxString* m_name = nullptr;
    bool m_focused = false;
    int32_t m_flags = peItemFlag_Visible;
    peTransition m_transition = peTransition_Inactive;
    int32_t m_resourceCount = 0;
};
