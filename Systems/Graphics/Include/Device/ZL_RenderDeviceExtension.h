#pragma once

/// The base of the optional services a device hands out by id through `CreateExtension`, such as "ConsoleText".
class zlRenderDeviceExtension
{
public:
    zlRenderDeviceExtension() = default;
    zlRenderDeviceExtension(const zlRenderDeviceExtension&) = delete;
    zlRenderDeviceExtension& operator=(const zlRenderDeviceExtension&) = delete;
    virtual ~zlRenderDeviceExtension() = default;

    /// Ids compare byte for byte, so letter case counts.
    static bool CompareExtensionID(const char* a, const char* b);
};

/// The ids of the extensions the engine asks for.
inline constexpr const char* zlRenderDeviceExtensionID_ConsoleText = "ConsoleText";
inline constexpr const char* zlRenderDeviceExtensionID_Animation = "AnimationExtension";  ///< no device provides it
