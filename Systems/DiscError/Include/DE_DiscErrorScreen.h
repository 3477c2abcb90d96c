#pragma once

#include "NUX_DiscErrorScreen.h"

/// The screen that the disc watch shows while the drive reports a problem: a half-transparent dark red box with a
/// white border in the middle of the picture, holding the six lines of the error's message in the console's
/// language, drawn with the boot-ROM font. Linking this library in makes `DisplayDVDError` (NUX_DiscErrorScreen.h)
/// draw it and fills the message tables.
///
/// `DisplayDVDError(1)` pauses every voice (they resume at the audio device's next end of frame), starts a render
/// device of its own when none is active, and draws and shows one frame in a pass of its own, waiting for one
/// retrace; so it works during the initial load as well as in the middle of the game's frame. Error codes without
/// a message (a drive still busy, a reset) keep the message shown last, "UNKNOWN ERROR" before the first.
/// `DisplayDVDError(0)` takes the screen down: its own device is shut down and deleted, and the current device and
/// performance counter are again those it found.

/// What a line's "%c" shows when the line gives no character of its own, and what most lines give: the trade-mark
/// sign in the boot-ROM font's Windows-1252.
inline constexpr unsigned char c_trademarkSign = 0231;

/// The message of an error screen that has no error to name yet.
extern constinit const Message ErrorMessageUnknown;

/// Draws the box and the six lines of `message` into the frame in progress, with every GX state it uses set
/// here. The box is centred on the render mode's adjusted frame; the text is laid out on the unadjusted one.
void RenderErrorBox(const Message* message);

/// The screen's render pass: the viewport and scissor over the whole frame and fresh vertex and texture caches.
void __DEMOBeforeRender();
/// Depth test and colour writes back on, waits for the drawing and swaps buffers.
void __DEMODoneRender();
/// Shows the console's one frame buffer from the next retrace, waits for it and copies the picture in, clearing
/// the embedded frame buffer.
void __DEMOSwapBuffers();
