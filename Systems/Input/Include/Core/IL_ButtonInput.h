#pragma once

#include "IL_NamedObject.h"
#include "IL_Types.h"

/// One physical button. Its mask, the bits it reports while down, is 0 until a configuration sets it, and a
/// button with mask 0 reaches no bit set. Several buttons may share a bit; one button may carry several.
class ilButtonInput : public ilNamedObject
{
public:
    explicit ilButtonInput(const nuxString& name) : ilNamedObject(name) {}
    virtual ~ilButtonInput() = default;
    ilButtonInput(const ilButtonInput&) = delete;
    ilButtonInput& operator=(const ilButtonInput&) = delete;

    /// True while the physical control is pressed.
    virtual bool IsDown() = 0;

    ilButtonBits Mask() const { return m_mask; }
    void SetMask(ilButtonBits mask) { m_mask = mask; }

private:
    friend class ilPeripheral;

    ilButtonBits m_mask = 0;
    bool m_heldThroughClear = false;  // down under a cleared bit: silent until seen released
};
