#pragma once

#include <list>

class olAudioDeviceBase;

/// The sound library's entry: the build check, start and stop, and the device hooks.
class olSystem
{
public:
    static constexpr unsigned int c_version = 0x30100016;
    static constexpr unsigned int c_configuration = 6;

    /// Reports, through the fatal-error stream, a build whose version or configuration differs from the library's.
    static void CheckVersion(unsigned int version, unsigned int configuration);
    static bool StartupInternal();
    static void Shutdown();
    static void ConnectAudioDevice(olAudioDeviceBase* device);
    static void DisconnectAudioDevice(olAudioDeviceBase* device);
};

/// Whether the library is started: set by StartupInternal, cleared by Shutdown.
class olSystemInternal
{
public:
    static constinit bool s_isRunning;
};

/// Announces a set-up operation that does not belong in a running frame.
void olPerformanceManagerWarning(const char* operation);

class fmvStream;

/// The movie player's streams, which the game module's player keeps.
class fmvSystem
{
public:
    static std::list<fmvStream*>& Streams();
};
