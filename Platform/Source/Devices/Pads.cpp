// The four controller ports. A pad's state is what the script, the tests and the window's keyboard and
// game controllers have posted as pad events (platform::PostPadEvent); PADRead takes the events that are
// due and reports the result. Power-on finds a pad in port 0 only. A pad plugged in later answers "no
// controller" until its channel is reset, as the console's ports do; every pad has a motor.

#include <algorithm>

#include "PAD.h"
#include "PlatformControl.h"

namespace
{

// `plugged` follows the events at once, while `found` is what PADRead goes by and changes to match
// only in PADInit and PADReset; unplugging clears both.
struct Channel
{
    bool plugged = false;
    bool found = false;  // plugged and reset since, or there at PADInit
    // Reported by one PADRead in place of the state, and kept until the channel is found.
    int8_t pendingError = PADError_None;
    PADStatus state;
    uint32_t motor = PADMotor_Stop;
};

struct Pads
{
    bool started = false;
    Channel channels[PADChannelCount];
};

constexpr int32_t c_powerOnChannel = 0;

// Being constexpr, it can initialise the constinit g_pads before any code runs, and ResetPads uses
// it again. The pad in port 0 is plugged but not yet found; PADInit sees to that.
constexpr Pads PowerOn()
{
    Pads pads;
    pads.channels[c_powerOnChannel].plugged = true;
    return pads;
}

constinit Pads g_pads = PowerOn();

// The range is the same on both sides: with a limit of 50, -128 becomes -50.
int8_t ClampSigned(int32_t value, int8_t limit)
{
    return static_cast<int8_t>(std::clamp<int32_t>(value, -limit, limit));
}

// Saturates where a bare cast would wrap: 200 becomes 127, not -56.
int8_t ToStick(int32_t value)
{
    return static_cast<int8_t>(std::clamp<int32_t>(value, INT8_MIN, INT8_MAX));
}

uint8_t ToTrigger(int32_t value)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(value, 0, UINT8_MAX));
}

// Folds one event into its channel; ports out of range are ignored. State builds up over events,
// so a button stays down until its release arrives.
void Apply(const platform::PadEvent& event)
{
    using platform::PadEventKind;
    if (event.port < 0 || event.port >= PADChannelCount)
    {
        return;
    }
    Channel& channel = g_pads.channels[event.port];
    PADStatus& state = channel.state;
    switch (event.kind)
    {
    case PadEventKind::Press:
        state.buttons = static_cast<uint16_t>(state.buttons | event.button);
        break;
    case PadEventKind::Release:
        state.buttons = static_cast<uint16_t>(state.buttons & ~event.button);
        break;
    case PadEventKind::Stick:
        state.stickX = ToStick(event.x);
        state.stickY = ToStick(event.y);
        break;
    case PadEventKind::CStick:
        state.cStickX = ToStick(event.x);
        state.cStickY = ToStick(event.y);
        break;
    case PadEventKind::TriggerLeft:
        state.leftTrigger = ToTrigger(event.x);
        break;
    case PadEventKind::TriggerRight:
        state.rightTrigger = ToTrigger(event.x);
        break;
    case PadEventKind::Connect:
        // A pad already plugged in keeps its state. A new one starts blank with `found` false, so
        // it reads as no controller until PADReset or PADInit.
        if (!channel.plugged)
        {
            channel = Channel{};
            channel.plugged = true;
        }
        break;
    case PadEventKind::Disconnect:
        // Also drops held buttons, a pending error and the motor command.
        channel = Channel{};
        break;
    }
}

}  // namespace

bool PADInit()
{
    g_pads.started = true;
    for (Channel& channel : g_pads.channels)
    {
        channel.found = channel.plugged;
    }
    return true;
}

// Fills PADChannelCount entries, so `status` must have room for them. The result has a bit for
// each channel that gave a real state; a channel reporting an error has none for that read.
uint32_t PADRead(PADStatus* status)
{
    // Events are applied even before PADInit, so a pad connected by then is found by it.
    for (const platform::PadEvent& event : platform::TakeDuePadEvents())
    {
        Apply(event);
    }
    uint32_t motors = 0;
    for (int32_t number = 0; number < PADChannelCount; ++number)
    {
        Channel& channel = g_pads.channels[number];
        status[number] = PADStatus{};
        if (!g_pads.started || !channel.found)
        {
            status[number].error = PADError_NoController;
        }
        else if (channel.pendingError != PADError_None)
        {
            status[number].error = channel.pendingError;
            // Cleared once told, so the next read gives the state again.
            channel.pendingError = PADError_None;
        }
        else
        {
            status[number] = channel.state;
            motors |= PADChannelBit(number);
        }
    }
    return motors;
}

// Works in place on PADChannelCount entries, whatever their error. Triggers cannot go below zero,
// so they need only an upper limit.
void PADClamp(PADStatus* status)
{
    for (int32_t number = 0; number < PADChannelCount; ++number)
    {
        PADStatus& pad = status[number];
        pad.stickX = ClampSigned(pad.stickX, PADStickLimit);
        pad.stickY = ClampSigned(pad.stickY, PADStickLimit);
        pad.cStickX = ClampSigned(pad.cStickX, PADCStickLimit);
        pad.cStickY = ClampSigned(pad.cStickY, PADCStickLimit);
        pad.leftTrigger = std::min(pad.leftTrigger, PADTriggerLimit);
        pad.rightTrigger = std::min(pad.rightTrigger, PADTriggerLimit);
    }
}

bool PADReset(uint32_t mask)
{
    platform::LogCall("PADReset(0x%08X)", mask);
    for (int32_t number = 0; number < PADChannelCount; ++number)
    {
        Channel& channel = g_pads.channels[number];
        // Before PADInit the mask has no effect and the call returns false.
        if ((mask & PADChannelBit(number)) != 0 && g_pads.started)
        {
            channel.found = channel.plugged;
            channel.motor = PADMotor_Stop;
        }
    }
    return g_pads.started;
}

// Stick positions are absolute values from the events, so there is no centre to measure anew; the
// result only tells whether PADInit has run.
bool PADRecalibrate(uint32_t mask)
{
    platform::LogCall("PADRecalibrate(0x%08X)", mask);
    return g_pads.started;
}

void PADControlMotor(int32_t channel, uint32_t command)
{
    if (channel >= 0 && channel < PADChannelCount)
    {
        g_pads.channels[channel].motor = command;
    }
}

void PADControlAllMotors(const uint32_t* commands)
{
    platform::LogCall("PADControlAllMotors(%u, %u, %u, %u)", commands[0], commands[1], commands[2], commands[3]);
    for (int32_t channel = 0; channel < PADChannelCount; ++channel)
    {
        g_pads.channels[channel].motor = commands[channel];
    }
}

namespace platform
{

// Another call before the error is read replaces it, and PADError_None takes it back.
void FailNextPadRead(int32_t port, int8_t error)
{
    if (port >= 0 && port < PADChannelCount)
    {
        g_pads.channels[port].pendingError = error;
    }
}

uint32_t GetPadMotor(int32_t port)
{
    return port >= 0 && port < PADChannelCount ? g_pads.channels[port].motor : PADMotor_Stop;
}

void ResetPads()
{
    // Taken and dropped, so that events already due do not reach the fresh pads at the next
    // PADRead.
    TakeDuePadEvents();
    const bool started = g_pads.started;
    g_pads = PowerOn();
    if (started)
    {
        // PowerOn leaves `started` false, so a program that had called PADInit gets it done again
        // and finds port 0 without a call of its own.
        PADInit();
    }
}

}  // namespace platform
