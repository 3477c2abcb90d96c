#pragma once

#include "IL_Port.h"
#include "PAD.h"

/// The console's four controller ports, "Controller Port 1" to "Controller Port 4" for IDs 0 to 3. The
/// first port updated each frame reads all four pads for every port; a port attaches a fresh "Gamepad"
/// when its controller appears and deletes it when the controller goes. A port of another ID never sees one.
class ilPortGameCube : public ilPort
{
public:
    ilPortGameCube(ilPortID id, const nuxString& name, ilPeripheralType type);
    ~ilPortGameCube() override;

    /// The pads' records as last read well, one per channel; the pads read their controls from here.
    static PADStatus s_allDevicesState[PADChannelCount];
    /// What the last read returned: the channels whose pad has a motor. For the game; the library ignores it.
    static uint32_t s_rumbleSupport;
    /// Channels with a pad now and at the read before (PADChannelBit).
    static uint32_t s_avail;
    static uint32_t s_prevAvail;
    /// 0 until a port has taken the first availability; 0 again when a pad goes or a port is deleted.
    static int s_init;

    int Channel() const { return m_channel; }

protected:
    void UpdateInternal(bool readDevices) override;

private:
    static void ReadDevices();
    void AttachGamepad();

    int m_channel = 0;
    uint32_t m_channelMask = 0;
};
