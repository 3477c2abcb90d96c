#include "PAD.h"
#include "PlatformControl.h"

namespace
{

constinit bool g_padsStarted = false;
constinit uint32_t g_motorCommands[PADChannelCount] = {};

}  // namespace

bool PADInit()
{
    g_padsStarted = true;
    return true;
}

bool PADReset(uint32_t mask)
{
    platform::LogCall("PADReset(0x%08X)", mask);
    return g_padsStarted;
}

bool PADRecalibrate(uint32_t mask)
{
    platform::LogCall("PADRecalibrate(0x%08X)", mask);
    return g_padsStarted;
}

void PADControlAllMotors(const uint32_t* commands)
{
    platform::LogCall("PADControlAllMotors(%u, %u, %u, %u)", commands[0], commands[1], commands[2], commands[3]);
    for (int32_t channel = 0; channel < PADChannelCount; ++channel)
    {
        g_motorCommands[channel] = commands[channel];
    }
}
