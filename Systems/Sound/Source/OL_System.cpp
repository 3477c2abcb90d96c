/*
 * Starts and stops the sound system, keeping the performance manager and the running flag in step,
 * and checks that client and library were built alike. It also supplies the warning helper and the
 * shared stream list.
 */
#include "OL_System.h"

#include "NUX_FatalError.h"
#include "NUX_PerformanceManager.h"
#include "OL_PerformanceManager.h"

constinit bool olSystemInternal::s_isRunning = false;

void olSystem::CheckVersion(unsigned int version, unsigned int configuration)
{
    // Both values must match; an equal version with another configuration still reaches the
    // fatal-error stream.
    if (version == c_version && configuration == c_configuration)
    {
        return;
    }
    nuxInternal::FatalErrorStream::s_instance
        << nuxInternal::FormatDebugString("olSystem::CheckBuildVersion() -- version/configuration mismatch\n"
                                          "   client:  version=%08x configuration=%08x\n"
                                          "   library: version=%08x configuration=%08x\n",
                                          version, configuration, c_version, c_configuration);
}

bool olSystem::StartupInternal()
{
    olPerformanceManager::Startup();
    olSystemInternal::s_isRunning = true;
    return true;
}

void olSystem::Shutdown()
{
    olPerformanceManager::Shutdown();
    olSystemInternal::s_isRunning = false;
}

void olSystem::ConnectAudioDevice(olAudioDeviceBase*) {}

void olSystem::DisconnectAudioDevice(olAudioDeviceBase*) {}

void olPerformanceManagerWarning(const char* operation)
{
    // Passing the name as an argument keeps any '%' in it from being read as a format.
    nuxPerformanceManagerWarning("%s\n", operation);
}

std::list<fmvStream*>& fmvSystem::Streams()
{
    // Built on the first call, so callers during static initialisation also get a constructed
    // list.
    static std::list<fmvStream*> s_streams;
    return s_streams;
}
