#pragma once

// The title menu: "Title.ui" describes its screen and items, "Menu.tdb" places, colours and labels them, and
// the string table gives the labels their texts.

#include <functional>

class DemoPad;
class zlRenderDeviceBase;

enum class DemoChoice
{
    Play,
    Quit,
};

/// Shows the title over what `drawScene` draws each frame, `timeStep` seconds a frame, until the player chooses an
/// entry. Left alone, it chooses Play by itself.
DemoChoice RunTitle(zlRenderDeviceBase& device, DemoPad& pad, float timeStep, const std::function<void()>& drawScene);
