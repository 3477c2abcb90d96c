// The smallest complete game module: it starts each library in the order the engine expects, reads a greeting
// from the disc, runs a few frames that read the pads, tick the simulation and draw, and shuts everything down
// before it returns. Docs/WritingAGameModule.md quotes the marked regions of this file word for word.

// [guide:includes]
#include "IL_Port.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_String.h"
#include "NUX_Trace.h"
#include "OL_AudioDeviceBase.h"
#include "OL_System.h"
#include "PL_CollisionManager.h"
#include "QL_File.h"
#include "RU_AnimationManager.h"
#include "TL_DictionaryManager.h"
#include "ZLX_EffectManager.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_System.h"
// [guide:end]

namespace
{
// [guide:constants]
constexpr uint32_t c_plainTraceChannel = 0x1;  // bit 0 of the trace mask lets nuxTraceOutput print
constexpr uint32_t c_background = 0xFF203040;  // the clear colour, 0xAARRGGBB
constexpr int c_frames = 10;
constexpr float c_frameTime = 1.0f / 60.0f;
constexpr int c_maxEntities = 64;
constexpr int c_maxPairs = 256;
constexpr int c_maxEvents = 64;
constexpr int c_maxMaterials = 8;
// [guide:end]

// [guide:load]
/// The first line of a text file on the disc, or an empty string when the file cannot be opened.
nuxString ReadFirstLine(const nuxString& name)
{
    qlFile file;
    if (!file.Open(name, "r"))
    {
        return nuxString();
    }
    return file.Gets();
}
// [guide:end]
}  // namespace

// [guide:prolog]
extern "C" void _prolog()
{
    nuxSetTraceMask(nuxGetTraceMask() | c_plainTraceChannel);
    nuxTraceOutput("The guide module starts with %d bytes free\n",
                   static_cast<int>(nuxMemoryAllocator::GetTotalFree()));
    // [guide:end]

    // [guide:graphics]
    zlSystem::CheckVersion(zlSystem::c_version, zlSystem::c_configuration);
    zlSystem::StartupInternal();
    zlRenderDeviceBase* device = zlRenderDeviceManager::CreateDevice();
    if (device == nullptr)
    {
        nuxTraceOutput("No render device\n");
        zlSystem::Shutdown();
        return;
    }
    device->Startup();
    device->SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_background));
    zlxEffectManager::Startup();
    // [guide:end]

    // [guide:sound]
    olSystem::CheckVersion(olSystem::c_version, olSystem::c_configuration);
    olSystem::StartupInternal();
    olAudioDeviceBase* audio = olAudioDeviceManager::CreateDevice();
    audio->Startup();
    // [guide:end]

    // [guide:input]
    ilPort* pad = ilPort::Open(ilPortID_1, ilPeripheralType_Gamepad);
    // [guide:end]

    // [guide:rest]
    tlDictionaryManager::Startup();
    ruAnimationManager::Startup();
    plCollisionManager::Startup(c_maxEntities, c_maxPairs, c_maxEvents, c_maxMaterials);
    // [guide:end]

    // [guide:disc]
    const nuxString greeting = ReadFirstLine("Guide/Greeting.txt");
    nuxTraceOutput("From the disc: %s\n", greeting.empty() ? "(nothing)" : greeting.c_str());
    // [guide:end]

    // [guide:frame]
    for (int frame = 0; frame < c_frames; ++frame)
    {
        ilPort::UpdateAll(false);
        ruAnimationManager::Update(c_frameTime);
        plCollisionManager::Tick(c_frameTime);
        zlxEffectManager::Update(c_frameTime);

        audio->BeginFrame();
        device->BeginFrame();
        // Scene displays render here, then the effect display lists and the user interface.
        device->EndFrame();  // also acts on the reset button and the disc drive
        audio->EndFrame();
    }
    nuxTraceOutput("%d frames drawn\n", c_frames);
    // [guide:end]

    // [guide:shutdown]
    plCollisionManager::Shutdown();
    ruAnimationManager::Shutdown();
    tlDictionaryManager::Shutdown();
    delete pad;
    olAudioDeviceManager::DeleteDevice(audio);
    olSystem::Shutdown();
    zlxEffectManager::Shutdown();
    zlSystem::Shutdown();  // shuts the render device down and deletes it
    nuxTraceOutput("The guide module returns\n");
}
// [guide:end]
