#pragma once

#include "IL_AxisInput.h"
#include "IL_ButtonInput.h"

#include <map>
#include <memory>
#include <vector>

class ilPeripheralConfig;
class qlSerialiser;

/// A device on a port: its buttons and axes, and three button bit sets rebuilt by every Update(). Buttons
/// and axes report only through a configuration (Configure), which gives buttons their masks and maps
/// axes to indices; an unconfigured peripheral reports no bits and every AxisValue is 0.
///
/// Between two updates the bit sets are stable. ButtonClear() hides bits until their buttons have been
/// seen released, so that a press that opened a menu does not also act inside it.
class ilPeripheral : public ilNamedObject
{
public:
    /// Name to control, as a configuration is applied.
    using ButtonsByName = std::map<nuxString, ilButtonInput*>;
    using AxesByName = std::map<nuxString, ilAxisInput*>;
    using MappedAxes = std::map<unsigned int, ilAxisInput*>;

    ilPeripheral(ilPeripheralType type, const nuxString& name) : ilNamedObject(name), m_type(type) {}
    virtual ~ilPeripheral();
    ilPeripheral(const ilPeripheral&) = delete;
    ilPeripheral& operator=(const ilPeripheral&) = delete;

    /// True when the configuration is of this peripheral's type.
    virtual bool AcceptsConfig(ilPeripheralConfig* config) const;
    virtual void Vibrate(float, float, int) {}
    virtual void VibrateSlowMotor(float) {}
    virtual void VibrateQuickMotor(float) {}
    virtual void StopVibration() {}
    virtual void ApplyForceFeedback(int, void*) {}
    virtual void StopForceFeedback() {}
    virtual bool RenderToDisplay(void*, bool) { return false; }
    virtual bool GetAnalogState() const { return true; }
    virtual void SetAnalogState(bool, bool) {}
    virtual int DebugKeyDownTransit(int) { return 0; }
    /// The device's hook, called at the start of every Update().
    virtual void UpdateInternal() {}
    virtual qlSerialiser& SerialiseRawData(qlSerialiser& serialiser) { return serialiser; }

    ilPeripheralType Type() const { return m_type; }
    bool IsConfigured() const { return m_configured; }
    /// What kind of device this is beyond its type, for the game: 0 for a plain peripheral.
    int DeviceWord() const { return m_deviceWord; }

    /// Take ownership. Buttons go to the front of the list; axes get the ordinals 0, 1, 2 ... in turn.
    void AddButton(ilButtonInput* button);
    void AddAxis(ilAxisInput* axis);

    /// Once a frame: previous takes current, and current is rebuilt from the buttons down. With
    /// `trackDown`, LastButtonDown() becomes the first-added button that is down, whether it has a mask or not.
    void Update(bool trackDown);

    /// Went down this frame, went up this frame, and down now.
    ilButtonBits ButtonDown() const { return m_currentButtons & ~m_previousButtons; }
    ilButtonBits ButtonUp() const { return m_previousButtons & ~m_currentButtons; }
    ilButtonBits ButtonCurrent() const { return m_currentButtons; }
    /// Makes the bits read as up, with no up-transition, until their buttons have been seen released.
    void ButtonClear(ilButtonBits mask);

    /// The value of the axis mapped to `index`; 0 when none is.
    float AxisValue(unsigned int index);

    /// Applies a configuration that AcceptsConfig takes (else false, and nothing changes). Without
    /// `keepPrevious` every mask and axis mapping is cleared first; with it, what the configuration does not
    /// name stays.
    bool Configure(ilPeripheralConfig* config, bool keepPrevious);

    /// The button found down by the last Update(true), null when none was.
    ilButtonInput* LastButtonDown() const { return m_lastButtonDown; }
    /// The buttons, newest first, and the axes by ordinal.
    const std::vector<std::unique_ptr<ilButtonInput>>& Buttons() const { return m_buttons; }
    const std::map<int, std::unique_ptr<ilAxisInput>>& Axes() const { return m_axes; }

protected:
    void SetDeviceWord(int deviceWord) { m_deviceWord = deviceWord; }

private:
    ilPeripheralType m_type;
    int m_deviceWord = 0;
    bool m_configured = false;
    std::vector<std::unique_ptr<ilButtonInput>> m_buttons;  // newest first
    ilButtonInput* m_lastButtonDown = nullptr;
    ilButtonBits m_currentButtons = 0;
    ilButtonBits m_previousButtons = 0;
    ilButtonBits m_clearedButtons = 0;
    std::map<int, std::unique_ptr<ilAxisInput>> m_axes;
    int m_axisCount = 0;
    MappedAxes m_mappedAxes;
};
