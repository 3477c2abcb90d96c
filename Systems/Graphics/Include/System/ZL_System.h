#pragma once

#include "NUX_String.h"

#include <cstdint>

class zlPrototypeArchive;
class zlRenderDeviceBase;

/// Starts and stops the graphics library, checks the game's build against it, and ties the render device to it:
/// while a device is connected, the scene manager runs and the prototype archive exists.
class zlSystem
{
public:
    /// The build identity of this library.
    static constexpr uint32_t c_version = 0x21110042;
    static constexpr uint32_t c_configuration = 0x716;

    /// Reports a mismatch through the fatal-error stream, then returns: start-up may go on.
    static void CheckVersion(unsigned version, unsigned configuration);

    /// Starts the managers and the node factory and registers the library's node classes. Always true.
    static bool StartupInternal();
    /// Stops the managers and deletes the render device, which disconnects a running one.
    static void Shutdown();
    static bool IsRunning();

    static void ConnectRenderDevice(zlRenderDeviceBase* device);
    static void DisconnectRenderDevice(zlRenderDeviceBase* device);

    /// "2.01.17.0066" for 0x21110042: major, minor, revision and build.
    static nuxString FormatVersion(uint32_t version);
    /// The words debug or release, profile, lean-and-mean and retail, each empty when its bit is clear.
    static nuxString FormatConfiguration(uint32_t configuration);
};

namespace zlSystemInternal
{
/// Has no data; its destruction at program end has no effect.
class zlSystemStartupShutdownChecker
{
};

extern bool s_isRunning;
extern zlPrototypeArchive* s_prototypeArchive;
extern zlSystemStartupShutdownChecker s_startupShutdownChecker;

/// Registers the graphics extensions' node classes, last of the library's own. The graphics extensions install
/// it before main; without them nothing more is registered.
using ExtensionClassRegistrar = void (*)();
extern ExtensionClassRegistrar g_registerExtensionClasses;
}  // namespace zlSystemInternal
