#include "IL_PortGameCube.h"

#include "IL_GamepadGameCube.h"

constinit PADStatus ilPortGameCube::s_allDevicesState[PADChannelCount] = {};
constinit uint32_t ilPortGameCube::s_rumbleSupport = 0;
constinit uint32_t ilPortGameCube::s_avail = 0;
constinit uint32_t ilPortGameCube::s_prevAvail = 0;
constinit int ilPortGameCube::s_init = 0;

namespace
{

constexpr const char c_gamepadName[] = "Gamepad";

/// The channels whose ports are open: their availability is theirs to follow.
uint32_t OpenChannels()
{
    uint32_t channels = 0;
    for (int32_t channel = 0; channel < PADChannelCount; ++channel)
    {
        if (ilPort::m_Ports.contains(static_cast<ilPortID>(channel)))
        {
            channels |= PADChannelBit(channel);
        }
    }
    return channels;
}

}  // namespace

ilPortGameCube::ilPortGameCube(ilPortID id, const nuxString& name, ilPeripheralType type) : ilPort(id, name, type)
{
    if (id >= 0 && id < PADChannelCount)
    {
        m_channel = id;
        m_channelMask = PADChannelBit(m_channel);
    }
    s_rumbleSupport = PADRead(s_allDevicesState);
    if (s_init == 0)
    {
        // Channels of ports already open keep their bits, or those ports could miss their pad or get a
        // second one at the next update.
        s_init = 1;
        const uint32_t kept = OpenChannels();
        uint32_t present = 0;
        for (int32_t channel = 0; channel < PADChannelCount; ++channel)
        {
            if (s_allDevicesState[channel].error == PADError_None)
            {
                present |= PADChannelBit(channel);
            }
        }
        s_prevAvail &= kept;
        s_avail = (s_avail & kept) | (present & ~kept);
    }
    if ((s_avail & m_channelMask) != 0)
    {
        AttachGamepad();
    }
}

ilPortGameCube::~ilPortGameCube()
{
    RemoveAllPeripherals();
    s_init = 0;
}

void ilPortGameCube::ReadDevices()
{
    s_prevAvail = s_avail;
    PADStatus read[PADChannelCount];
    s_rumbleSupport = PADRead(read);
    PADClamp(read);
    uint32_t resetMask = 0;
    for (int32_t channel = 0; channel < PADChannelCount; ++channel)
    {
        const uint32_t bit = PADChannelBit(channel);
        if (read[channel].error == PADError_None)
        {
            s_allDevicesState[channel] = read[channel];
            s_avail |= bit;
        }
        else if (read[channel].error == PADError_NoController)
        {
            s_avail &= ~bit;
            resetMask |= bit;
        }
        // A transient error keeps the last good record and the channel's state.
    }
    if (resetMask != 0)
    {
        PADReset(resetMask);  // every frame for every absent channel, so that a pad plugged in is found
    }
}

void ilPortGameCube::UpdateInternal(bool readDevices)
{
    if (readDevices)
    {
        ReadDevices();
    }
    const bool present = (s_avail & m_channelMask) != 0;
    const bool wasPresent = (s_prevAvail & m_channelMask) != 0;
    if (present && !wasPresent)
    {
        AttachGamepad();
    }
    else if (!present && wasPresent)
    {
        RemoveAllPeripherals();
        s_init = 0;
    }
}

void ilPortGameCube::AttachGamepad()
{
    AddPeripheral(
        new ilGamepadGameCube(ilPeripheralType_Gamepad, c_gamepadName, &s_allDevicesState[m_channel], m_channel));
}

void ilPort::RegisterBuiltInPortCreators()
{
    // Built on first use and kept to the end of the run, as the ports they make may be.
    using Creator = ilPortCreator<ilPortGameCube>;
    static Creator* const PortCreator1 = new Creator("Controller Port 1");
    static Creator* const PortCreator2 = new Creator("Controller Port 2");
    static Creator* const PortCreator3 = new Creator("Controller Port 3");
    static Creator* const PortCreator4 = new Creator("Controller Port 4");
    RegisterCreator(ilPortID_1, PortCreator1);
    RegisterCreator(ilPortID_2, PortCreator2);
    RegisterCreator(ilPortID_3, PortCreator3);
    RegisterCreator(ilPortID_4, PortCreator4);
}
