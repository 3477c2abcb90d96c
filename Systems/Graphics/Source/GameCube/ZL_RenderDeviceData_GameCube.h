#pragma once

#include "GX.h"
#include "NUX_MemoryAlignedBlock.h"
#include "ZL_RenderDevice_GameCube.h"

#include <memory>

class zlRenderDevicePrimitive_GameCube;
class zlTextureNative_GameCube;

/// The device's own fields; the state its shaders read is in `GCNDeviceState`.
struct zlRenderDevice_GameCube::Data
{
    static constexpr int c_firstFifoSize = 65536;

    zlRenderDeviceExtension* consoleText = nullptr;
    GXRenderModeObj renderMode;
    std::unique_ptr<nuxMemoryAlignedBlock> firstFifoBlock;  ///< null once the large FIFO is in place
    void* firstFifoMemory = nullptr;
    GXFifoObj* firstFifo = nullptr;
    nuxMemoryAlignedBlock mainFifoBlock;
    GXFifoObj mainFifo;
    void* currentFrameBuffer = nullptr;  ///< what the next copy writes
    void* frameBuffer1 = nullptr;
    void* frameBuffer2 = nullptr;
    bool firstFrame = false;
    bool inFrame = false;
    uint32_t lastRetrace = 0;
    uint32_t minimumRetraces = 2;
    std::unique_ptr<zlRenderDevicePrimitive_GameCube> primitiveRenderer;
    zlTextureNative_GameCube* whiteTexture = nullptr;  ///< owned
    bool started = false;
};
