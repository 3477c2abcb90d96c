// The demo game: a title menu over a view of the level, where a skinned robot walks about a ring of standing stones
// on a paved ground that goes off into the fog. Play hands the robot to the pad for a while (or to its autopilot,
// left alone) and comes back to the title; Quit shuts every library down and returns. Music streams from the disc
// throughout; everything else comes from a zip archive on the disc. Each frame ends with the console's reset and
// disc-drive watch, so that a reset or a disc error can be tried on any of it.

#include "DemoBodies.h"
#include "DemoFigure.h"
#include "DemoLevel.h"
#include "DemoPad.h"
#include "DemoTitle.h"
#include "ML_Scalar.h"
#include "ML_Trigonometry.h"
#include "NUX_Memory.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_String.h"
#include "NUX_Trace.h"
#include "OL_AudioDeviceBase.h"
#include "OL_MusicStream.h"
#include "OL_System.h"
#include "QL_FileStreams.h"
#include "QL_Serialiser.h"
#include "QL_ZipArchive.h"
#include "RU_AnimationManager.h"
#include "TL_DictionaryManager.h"
#include "WS_StringTable.h"
#include "ZLX_EffectManager.h"
#include "ZLX_FontManager.h"
#include "ZL_Camera.h"
#include "ZL_Immediate.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_System.h"
#include "ZL_TextureArchiveSimple.h"

#include "VI.h"

#include <functional>

namespace
{
constexpr uint32_t c_plainTraceChannel = 0x1;
constexpr int c_frameRate = 60;  ///< frames a second, as many as the television shows
constexpr int c_palFrameRate = 50;
constexpr int c_levelSeconds = 8;
constexpr int c_bytesInKilobyte = 1024;
constexpr const char* c_archiveName = "Demo.zip";
constexpr const char* c_fontFolder = "fonts";
constexpr const char* c_stringTableName = "Strings.txt";
constexpr const char* c_albumName = "music/demo.alb";  ///< on the disc itself, where the drive streams from
constexpr float c_musicLoudness = 1.0f;
constexpr float c_playView = -0.55f;           ///< radians round from behind the robot that the camera watches it from
constexpr float c_titleView = mlPi;            ///< where the title first watches from: in front of the robot
constexpr float c_titleOrbit = 0.35f;          ///< radians a second that the camera circles the robot under the title
constexpr uint32_t c_background = 0xFFA0B8FF;  ///< the sky: each frame starts cleared to it, and the fog meets it

/// Counts the heap requests of the engine and the game while it is installed, passing each on to the allocator
/// that it stands in front of.
class HeapRequestCounter
{
public:
    HeapRequestCounter() : m_passOn(nuxMemoryAllocateCallback)
    {
        s_counter = this;
        nuxMemoryAllocateCallback = &Count;
    }
    ~HeapRequestCounter()
    {
        nuxMemoryAllocateCallback = m_passOn;
        s_counter = nullptr;
    }
    HeapRequestCounter(const HeapRequestCounter&) = delete;
    HeapRequestCounter& operator=(const HeapRequestCounter&) = delete;

    int Requests() const { return m_requests; }

private:
    static void* Count(size_t size)
    {
        ++s_counter->m_requests;
        return s_counter->m_passOn(size);
    }

    static constinit inline HeapRequestCounter* s_counter = nullptr;
    nuxMemoryAllocateFunction m_passOn = nullptr;
    int m_requests = 0;
};

int FrameRate()
{
    return VIGetTvFormat() == VITvFormat_Pal ? c_palFrameRate : c_frameRate;
}

const char* TvFormatName()
{
    switch (VIGetTvFormat())
    {
    case VITvFormat_Pal:
        return "PAL";
    case VITvFormat_Mpal:
        return "MPAL";
    default:
        return "NTSC";
    }
}

/// The game after the title: the level steered by the pad until the time is up or the player presses Back. Its
/// frames make no heap request: it says how many they made when it ends.
void PlayLevel(zlRenderDeviceBase& device, DemoPad& pad, int frameRate, const std::function<void()>& drawLevel)
{
    int played = 0;
    int requests = 0;
    {
        const HeapRequestCounter counter;
        for (; played < c_levelSeconds * frameRate; ++played)
        {
            pad.Update();
            if ((pad.Pressed() & DemoPad::c_back) != 0)
            {
                break;
            }
            device.BeginFrame();
            drawLevel();
            device.EndFrame();
        }
        requests = counter.Requests();
    }
    nuxTraceOutput("The level ends after %d frames with %d heap requests\n", played, requests);
}
}  // namespace

extern "C" void _prolog()
{
    nuxSetTraceMask(nuxGetTraceMask() | c_plainTraceChannel);

    const nuxString greeting = nuxFormatString("NUX demo on a %s console", TvFormatName());
    nuxTraceOutput("%s, %d KB free\n", greeting.c_str(), nuxMemoryAllocator::GetTotalFree() / c_bytesInKilobyte);

    // While the archive is open, opening a file finds its entries before the disc's own files.
    const qlZipArchive archive(c_archiveName, nuxEmptyString);
    if (!archive.IsArchiveOpen())
    {
        nuxTraceOutput("Cannot read %s\n", c_archiveName);
        return;
    }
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
    device->Startup();  // the second start gives the device its large command FIFO
    device->SetRenderState(zlRenderState_ClearColor, static_cast<int>(c_background));
    zlImmediate::SetDevice(device);
    olSystem::CheckVersion(olSystem::c_version, olSystem::c_configuration);
    olSystem::StartupInternal();
    olAudioDeviceBase* sound = olAudioDeviceManager::CreateDevice();
    sound->Startup();
    olMusicStream* music = sound->CreateMusicStream(0);
    music->Open(c_albumName);
    music->SetLoudness(c_musicLoudness);
    music->Play();
    ruAnimationManager::Startup();
    zlxEffectManager::Startup();
    tlDictionaryManager::Startup();  // the menu's object database reads its types into it
    zlxFontManager::Startup(c_fontFolder, false);
    int frame = 0;
    {
        // The texture archive owns the textures it finds, the font manager the fonts; the level goes first.
        zlTextureArchiveSimple textures;
        wessun::stringtable::StringTable strings;
        {
            qlTextFileInputStream file(c_stringTableName);
            qlSerialiser serialiser(&file);
            strings.Serialise(serialiser);
        }
        wessun::stringtable::SetDefaultStringTable(&strings);
        DemoPad pad;
        DemoLevel level(*device);
        if (level.IsLoaded())
        {
            DemoFigure figure(level);
            DemoBodies bodies(level.Root(), *sound);
            const float timeStep = 1.0f / static_cast<float>(FrameRate());
            float titleView = c_titleView;
            level.FollowNow(figure.Position(), figure.Heading() + titleView);
            // Each frame of the level, steered as given and seen from `view` round from behind the robot, and the
            // sound's frame with it.
            const auto drawLevel = [&](const mlVector2D& steering, float view) {
                sound->BeginFrame();
                figure.Update(steering, timeStep);
                ruAnimationManager::Update(timeStep);
                level.Follow(figure.Position(), mlAngleNormalise(figure.Heading() + view), timeStep);
                bodies.Update(timeStep, level.Camera());
                zlxEffectManager::Update(timeStep);
                level.Render();
                sound->EndFrame();
                ++frame;
            };
            const std::function<void()> drawTitleView = [&] {
                titleView = mlAngleNormalise(titleView + c_titleOrbit * timeStep);
                drawLevel(mlVector2D(), titleView);
            };
            const std::function<void()> drawPlay = [&] { drawLevel(pad.Steering(), c_playView); };
            while (RunTitle(*device, pad, timeStep, drawTitleView) == DemoChoice::Play)
            {
                nuxTraceOutput("The level starts at frame %d with %d bytes free\n", frame,
                               nuxMemoryAllocator::GetTotalFree());
                PlayLevel(*device, pad, FrameRate(), drawPlay);
            }
        }
        wessun::stringtable::SetDefaultStringTable(nullptr);
        device->SetTexture(0, nullptr);
        zlxFontManager::Shutdown();
        tlDictionaryManager::Shutdown();
    }
    zlxEffectManager::Shutdown();
    ruAnimationManager::Shutdown();
    music->Close();
    sound->DeleteMusicStream(music);
    olAudioDeviceManager::DeleteDevice(sound);
    olSystem::Shutdown();
    zlImmediate::SetDevice(nullptr);
    zlSystem::Shutdown();  // shuts the render device down and deletes it
    nuxTraceOutput("The demo ends after %d frames\n", frame);
}
