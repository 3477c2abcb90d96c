#pragma once

#include "GX.h"

#include <cstdint>

/// The console's one-time start: disc, video and pads, the render mode chosen by the television format, one
/// external frame buffer and one heap over the rest of the arena, and the disc-error checking. The first heap
/// request of a static initialiser runs it, so the console is up before `main`.

/// The render mode in use; after the start it points at `rmodeobj`, the overscan-adjusted copy.
extern constinit GXRenderModeObj* rmode;
extern constinit GXRenderModeObj rmodeobj;

/// PAL drawn 480 lines high and scaled to the full 574 lines when copied out, so that drawing costs what it does
/// on NTSC.
extern constinit GXRenderModeObj Pal574IntDfScale;

/// The one external frame buffer: all three hold the same address, so the device always shows the same buffer.
extern constinit void* DemoFrameBuffer1;
extern constinit void* DemoFrameBuffer2;
extern constinit void* DemoCurrentBuffer;

/// Bounds of the console heap laid out at the start.
extern constinit void* nuxMemoryHeap_StartAddress;
extern constinit void* nuxMemoryHeap_EndAddress;

extern constinit bool platformStarted;
extern constinit int IsHeapInitialized;  // the frame buffer and the heap have been laid out

/// 1 while the game module loads: a reset requested then is carried out at once.
extern constinit volatile int nux_initial_load;

/// Starts the console once; true, also when it had already run.
bool nuxStartupPlatformEnvironment();

/// Marks the console stopped; reports a shutdown that has no start before it.
void nuxShutdownPlatformEnvironment();

/// With a mode, uses it as it is; with null, chooses by the television format and adjusts it for overscan into
/// `rmodeobj`. An unknown format stops the console.
void __DEMOInitRenderMode(GXRenderModeObj* mode);

/// Lays out the frame buffer and the heap over the arena.
void __DEMOInitMem();

/// Copies the render mode in use and the three frame-buffer addresses through each pointer that is not null.
void nuxGetPrestartOptions(GXRenderModeObj* mode, void** current, void** buffer1, void** buffer2);

/// Frame-buffer width and drawn height of the television format's unadjusted mode: 640 and 480 for all three.
uint16_t getfbWidth();
uint16_t getefbHeight();
