#pragma once

#include "ML_Quaternion.h"

/// The type names of the item classes that the game module builds on the library's items; the engine holds them
/// so that the game's factories and files agree on them.
inline constexpr char peItemActiveImage_Type[] = "ItemActiveImage";
inline constexpr char peItemActiveText_Type[] = "ItemActiveText";
inline constexpr char pexModelDisplay_Type[] = "DisplayModel";
inline constexpr char pexBkgrndImage_Type[] = "BackgroundImage";

/// For the game's model-display item: the turn by -pi/2 about Z times the turn by +pi/2 about X, which takes a
/// model's axes to the engine's Z-up world.
inline constexpr mlQuaternion peNorvakToZelvaneAxes{0.5f, 0.5f, -0.5f, -0.5f};
