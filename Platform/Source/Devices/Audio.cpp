/*
 * Keeps the audio interface's stream volumes and play state as plain values: the setters log and
 * store them, the getters return them unchanged. No sound is made here; the track mixer reads
 * these values for each frame and stays silent unless the play state is AIStream_Playing.
 */
#include "AI.h"
#include "PlatformControl.h"

namespace
{

constinit bool g_audioStarted = false;
constinit uint8_t g_streamVolumeLeft = 0;
constinit uint8_t g_streamVolumeRight = 0;
constinit uint32_t g_streamPlayState = AIStream_Stopped;

}  // namespace

void AIInit(uint8_t*)
{
    g_audioStarted = true;
}

bool AICheckInit()
{
    platform::LogCall("AICheckInit()");
    return g_audioStarted;
}

void AISetStreamVolLeft(uint8_t volume)
{
    platform::LogCall("AISetStreamVolLeft(%u)", volume);
    g_streamVolumeLeft = volume;
}

void AISetStreamVolRight(uint8_t volume)
{
    platform::LogCall("AISetStreamVolRight(%u)", volume);
    g_streamVolumeRight = volume;
}

uint8_t AIGetStreamVolLeft()
{
    return g_streamVolumeLeft;
}

uint8_t AIGetStreamVolRight()
{
    return g_streamVolumeRight;
}

void AISetStreamPlayState(uint32_t state)
{
    platform::LogCall("AISetStreamPlayState(%u)", state);
    g_streamPlayState = state;
}

uint32_t AIGetStreamPlayState()
{
    return g_streamPlayState;
}
