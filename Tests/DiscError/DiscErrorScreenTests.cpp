#include "DE_DiscErrorScreen.h"
#include "GXFrame.h"
#include "GameCubeDeviceScope.h"
#include "LitCube.h"
#include "ML_FloatToInteger.h"
#include "ML_Matrix4x4.h"
#include "NUX_DiscWatch.h"
#include "NUX_MemoryAllocator.h"
#include "NUX_RetraceSchedule.h"
#include "PlatformControl.h"
#include "PlatformPicture.h"
#include "SoundTestSupport.h"
#include "TestPictures.h"
#include "ZLX_ConsoleText_GameCube.h"
#include "ZL_DeviceLight.h"
#include "ZL_FaceSet.h"
#include "ZL_GeometrySet.h"
#include "ZL_Material.h"
#include "ZL_MatrixUtil.h"
#include "ZL_PerformanceGameCube.h"
#include "ZL_RenderDeviceManager.h"
#include "ZL_System.h"
#include "ZL_VertexSet.h"

#include "AU_SoundBank.h"
#include "OL_AudioDevice_GameCube.h"
#include "OL_Voice3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int c_rate = 32000;
constexpr float c_frequency = 400.0f;

/// The box as the shown picture has it: the columns of its border on the middle line and the rows of its border
/// just inside its left edge, -1 when none shows.
struct ShownBox
{
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    int brightInside = 0;  ///< text and border pixels
    bool red = false;      ///< the inside, away from the text, is dark red
};

bool IsBlack(const uint8_t* rgb)
{
    return rgb[0] < 8 && rgb[1] < 8 && rgb[2] < 8;
}

bool IsBright(const uint8_t* rgb)
{
    return rgb[0] > 160 && rgb[1] > 160 && rgb[2] > 160;
}

/// Finds the box on a black picture.
ShownBox FindBox(const platform::Picture& picture)
{
    ShownBox box;
    const int middle = picture.height / 2;
    const auto pixel = [&picture](int x, int y) {
        return &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
    };
    for (int x = 0; x < picture.width; ++x)
    {
        if (!IsBlack(pixel(x, middle)))
        {
            box.left = box.left < 0 ? x : box.left;
            box.right = x;
        }
    }
    if (box.left < 0)
    {
        return box;
    }
    for (int y = 0; y < picture.height; ++y)
    {
        if (!IsBlack(pixel(box.left + 2, y)))
        {
            box.top = box.top < 0 ? y : box.top;
            box.bottom = y;
        }
        for (int x = box.left + 2; x < box.right - 1; ++x)
        {
            box.brightInside += IsBright(pixel(x, y)) ? 1 : 0;
        }
    }
    const uint8_t* inside = pixel(box.left + 3, middle);
    box.red = inside[0] > 0x20 && inside[0] < 0x40 && inside[1] < 0x10 && inside[2] < 0x10;
    return box;
}

int CellWidth()
{
    int cellWidth = 0;
    int unused = 0;
    GetFontInfo(&cellWidth, &unused);
    return cellWidth;
}

/// The box's width by the layout's rule: the widest unformatted line and one cell width.
int ExpectedBoxWidth(const Message& message)
{
    int width = 0;
    for (const Line& line : message.m_lines)
    {
        width = std::max(width, GetMessageLength(line.m_text));
    }
    return width + CellWidth();
}

void ExpectBoxOf(const ShownBox& box, const Message& message, const std::string& what)
{
    EXPECT_NEAR(box.right - box.left, ExpectedBoxWidth(message), 2) << what;
    EXPECT_NEAR(box.left + box.right, rmode->fbWidth, 3) << what << ": centred";
    // Seven cell widths high, however many lines hold text, centred on the lines drawn.
    EXPECT_NEAR(box.bottom - box.top, 7 * CellWidth(), 2) << what;
    EXPECT_NEAR(box.top + box.bottom, rmode->efbHeight, 3) << what << ": centred";
    EXPECT_GT(box.brightInside, 200) << what;
    EXPECT_TRUE(box.red) << what;
}

/// The embedded frame buffer as drawn so far, 0xRRGGBBFF row by row.
std::vector<uint32_t> FramePixels()
{
    return gxTest::Read(0, 0, rmode->fbWidth, rmode->efbHeight);
}

/// The box of a message as the layout places it, in pixels of the embedded frame buffer.
struct BoxPlace
{
    explicit BoxPlace(const Message& message)
        : width(static_cast<float>(ExpectedBoxWidth(message))),
          left((static_cast<float>(rmode->fbWidth) - width) * 0.5f),
          top((static_cast<float>(rmode->efbHeight) - 7.0f * static_cast<float>(CellWidth())) * 0.5f),
          bottom(top + 7.0f * static_cast<float>(CellWidth()))
    {
    }

    float width;
    float left;
    float top;
    float bottom;
};

/// Pixels inside the box's border whose green differs between two frames. Neither the box nor the black behind
/// it has any green, so only the text counts.
int DifferentTextPixels(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& expected, const BoxPlace& box)
{
    const auto green = [](uint32_t pixel) { return (pixel >> 16) & 0xFF; };
    int different = 0;
    for (int y = mlFloatToInteger(box.top) + 2; y < mlFloatToInteger(box.bottom) - 1; ++y)
    {
        for (int x = mlFloatToInteger(box.left) + 2; x < mlFloatToInteger(box.left + box.width) - 1; ++x)
        {
            const size_t index = size_t(y) * size_t(rmode->fbWidth) + size_t(x);
            different += green(drawn[index]) != green(expected[index]) ? 1 : 0;
        }
    }
    return different;
}

/// What the schedule saw while the drive was in trouble.
struct Seen
{
    platform::Picture open;
    platform::Picture closedButBusy;
    zlRenderDeviceBase* screenDevice = nullptr;
    zlRenderDeviceBase* current = nullptr;
    int errorState = -1;
    bool graphicsConnected = false;
    SoundSamples sound;
};
Seen s_seen;

void LookWhileOpen()
{
    s_seen.open = platform::GetShownPicture();
    s_seen.screenDevice = error_renderDevice;
    s_seen.current = zlRenderDeviceBase::s_instance;
    s_seen.errorState = g_zlRenderDevice_error;
    s_seen.graphicsConnected = zlSystemInternal::s_prototypeArchive != nullptr;
    s_seen.sound = platform::TakeSound();
    platform::CloseCover();
}

void LookWhileBusy()
{
    s_seen.closedButBusy = platform::GetShownPicture();
}

class DiscErrorScreen : public SoundTest
{
protected:
    void SetUp() override
    {
        nuxStartupPlatformEnvironment();
        SoundTest::SetUp();
        m_disc.Write("blankwhite_8x8.tpl", PlainTextureFile(0xFFFFFFFF));
        m_saved = ErrorMessages;
        ErrorMessages = ErrorMessagesEnglish;
        s_seen = Seen();
    }

    void TearDown() override
    {
        ErrorMessages = m_saved;
        SoundTest::TearDown();
    }

    /// A looping tone, playing.
    void PlayHum()
    {
        auSoundBank bank;
        bank.Add({auSineTone(c_frequency, c_rate / 2, c_rate / 2, 8000), c_rate / 2, true, 0});
        LoadBank(bank, {"Hum"});
        olVoice3D* voice = m_device->CreateVoice(0);
        voice->SetTone("Hum");
        voice->Play();
        RunFrames(10);
        TakeSound();
    }

    /// Reads a file with the cover open: looked at and closed 40 retraces later, and looked at again while the
    /// drive starts over. Expects every byte.
    void ReadWithTheCoverOpened()
    {
        const std::vector<uint8_t> bytes = CountingBytes(32768);
        m_disc.Write("Level.bin", bytes);
        DVDFileInfo file;
        ASSERT_TRUE(DVDOpen("Level.bin", &file));
        alignas(32) static uint8_t buffer[32768];
        nuxRetraceSchedule schedule;
        schedule.At(40, LookWhileOpen);
        schedule.At(45, LookWhileBusy);
        platform::OpenCover();
        EXPECT_EQ(nuxDVDRead(&file, buffer, sizeof(buffer), 0), int32_t(sizeof(buffer)));
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer));
        DVDClose(&file);
    }

    const Message* m_saved = nullptr;
};

}  // namespace

TEST_F(DiscErrorScreen, AFirstScreenWithNoErrorToNameShowsUnknownError)
{
    // The message shown last lives as long as the program: this comes first, and keeps what it shows to itself.
    EXPECT_EXIT(
        {
            DisplayDVDError(1);  // the drive reports nothing
            const ShownBox box = FindBox(platform::GetShownPicture());
            DisplayDVDError(0);
            std::exit(box.right - box.left == ExpectedBoxWidth(ErrorMessageUnknown) ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(DiscErrorScreen, EveryMessageOfEveryLanguageFitsTheScreen)
{
    struct Language
    {
        const char* name;
        const Message* table;
    };
    const Language languages[] = {
        {"english", ErrorMessagesEnglish}, {"german", ErrorMessagesGerman},   {"french", ErrorMessagesFrench},
        {"spanish", ErrorMessagesSpanish}, {"italian", ErrorMessagesItalian},
    };
    const char* const errors[] = {"cover-open", "no-disc", "wrong-disc", "unreadable", "fatal"};

    GameCubeDeviceScope device;
    ASSERT_NE(device.Get(), nullptr);
    const auto show = [](const Message& message, const std::string& name) {
        __DEMOBeforeRender();
        RenderErrorBox(&message);
        __DEMODoneRender();
        const platform::Picture picture = platform::GetShownPicture();
        SaveTestPicture(picture, "disc-error-" + name);
        const ShownBox box = FindBox(picture);
        ExpectBoxOf(box, message, name);
        EXPECT_GT(box.left, 0) << name;
        EXPECT_LT(box.right, picture.width - 1) << name;
    };
    for (const Language& language : languages)
    {
        for (int number = 0; number < nuxDVDErrorMessage_Empty; ++number)
        {
            show(language.table[number], std::string(language.name) + "-" + errors[number]);
        }
    }
    show(ErrorMessageUnknown, "unknown");
}

TEST_F(DiscErrorScreen, CoverOpenedDuringALoadShowsTheBoxOnADeviceOfItsOwnAndLosesNothing)
{
    PlayHum();
    zlPerformanceGameCube* const perfCounter = g_perfCounter;
    const uint64_t bytesRead = platform::GetBytesRead();
    ReadWithTheCoverOpened();
    EXPECT_EQ(platform::GetBytesRead() - bytesRead, 32768u);  // the screen's device reads nothing of its own

    ExpectBoxOf(FindBox(s_seen.open), ErrorMessagesEnglish[nuxDVDErrorMessage_CoverOpen], "open");
    // Closed, the drive is busy starting over: the screen stays.
    ExpectBoxOf(FindBox(s_seen.closedButBusy), ErrorMessagesEnglish[nuxDVDErrorMessage_CoverOpen], "busy");
    SaveTestPicture(s_seen.open, "disc-error-during-load");
    ASSERT_NE(s_seen.screenDevice, nullptr);
    EXPECT_EQ(s_seen.current, s_seen.screenDevice);
    EXPECT_EQ(s_seen.errorState, zlRenderDeviceError_Running);
    EXPECT_FALSE(s_seen.graphicsConnected);  // the game's scenes are none of its business

    // Voices are held while the screen is up: the same sample over and over.
    ASSERT_GT(s_seen.sound.size(), 4000u);
    const size_t held = s_seen.sound.size() / 2;
    EXPECT_TRUE(std::all_of(s_seen.sound.begin() + std::ptrdiff_t(held), s_seen.sound.end(),
                            [&](int16_t sample) { return sample == s_seen.sound[held]; }));

    // Gone, with everything as it was.
    EXPECT_EQ(error_renderDevice, nullptr);
    EXPECT_EQ(g_zlRenderDevice_error, zlRenderDeviceError_None);
    EXPECT_EQ(g_zlRenderDevice_active, 0);
    EXPECT_EQ(zlRenderDeviceBase::s_instance, nullptr);
    EXPECT_EQ(g_perfCounter, perfCounter);
    // The voices go on at the audio device's next end of frame.
    RunFrames(30);
    const SoundSamples resumed = TakeSound();
    EXPECT_NEAR(SideFrequency(resumed, 0, resumed.size() / 4, resumed.size() / 4), c_frequency, 5.0);
}

TEST_F(DiscErrorScreen, AScreenOnADeviceOfItsOwnGivesBackAllItTook)
{
    const platform::ConsoleCodeScope charged;  // the screen's device on the console's heap
    ReadWithTheCoverOpened();                  // the first also builds what lives on, such as the console text
    const int32_t freeBytes = nuxMemoryAllocator::GetTotalFree();
    ReadWithTheCoverOpened();
    EXPECT_EQ(nuxMemoryAllocator::GetTotalFree(), freeBytes);
}

TEST_F(DiscErrorScreen, ADeviceTheGameHasNotStartedYetIsItsOwnAgainAfterwards)
{
    zlRenderDeviceBase* const game = zlRenderDeviceManager::CreateDevice();
    ASSERT_NE(game, nullptr);
    zlPerformanceGameCube* const perfCounter = g_perfCounter;
    ReadWithTheCoverOpened();

    ASSERT_NE(s_seen.screenDevice, nullptr);
    EXPECT_NE(s_seen.screenDevice, game);
    EXPECT_EQ(zlRenderDeviceBase::s_instance, game);
    EXPECT_EQ(g_perfCounter, perfCounter);
    // Started now, it finds the state clear, and draws.
    game->Startup();
    EXPECT_EQ(g_zlRenderDevice_active, 1);
    game->BeginFrame();
    game->EndFrame();
    zlRenderDeviceManager::DeleteDevice(game);
}

TEST_F(DiscErrorScreen, InPlayTheBoxIsDrawnOnTheGamesDevice)
{
    GameCubeDeviceScope game;
    ASSERT_NE(game.Get(), nullptr);
    game->BeginFrame();
    ReadWithTheCoverOpened();  // in the middle of the game's frame
    game->EndFrame();

    EXPECT_EQ(s_seen.screenDevice, nullptr);
    EXPECT_EQ(s_seen.current, game.Get());
    EXPECT_EQ(s_seen.errorState, zlRenderDeviceError_Starting);
    ExpectBoxOf(FindBox(s_seen.open), ErrorMessagesEnglish[nuxDVDErrorMessage_CoverOpen], "open");
    EXPECT_EQ(g_zlRenderDevice_error, zlRenderDeviceError_None);
    EXPECT_EQ(zlRenderDeviceBase::s_instance, game.Get());
    EXPECT_EQ(g_zlRenderDevice_active, 1);
}

TEST_F(DiscErrorScreen, ResetOnTheScreenIsAHotReset)
{
    EXPECT_EXIT(
        {
            const std::vector<uint8_t> bytes = CountingBytes(4096);
            m_disc.Write("Level.bin", bytes);
            DVDFileInfo file;
            DVDOpen("Level.bin", &file);
            alignas(32) static uint8_t buffer[4096];
            nuxRetraceSchedule schedule;
            platform::OpenCover();
            schedule.At(20, platform::PressResetButton);
            schedule.At(24, platform::ReleaseResetButton);
            nuxDVDRead(&file, buffer, sizeof(buffer), 0);
        },
        testing::ExitedWithCode(0), "hot reset");
}

TEST_F(DiscErrorScreen, EachLineStandsCentredOnItsPlaceWithItsCharactersFilledIn)
{
    // The lines as they must read, Windows-1252 bytes by hand: each is drawn alone on black at the place the
    // layout gives it (centred by its formatted width, its baseline half a step below its step) and compared
    // with the text of the box.
    struct Case
    {
        const char* name;
        const Message& message;
        const char* lines[Message::c_lineCount];
    };
    const Case cases[] = {
        {"a single line stands on the first place",
         ErrorMessagesEnglish[nuxDVDErrorMessage_NoDisc],
         {"Please insert the QORR:DUSK RELAY Game Disc.", "", "", "", "", ""}},
        {"the trade-mark sign from the line's own character",
         ErrorMessagesEnglish[nuxDVDErrorMessage_Retry],
         {"The Game Disc could not be read.", "", "Please read the NINTENDO GAMECUBE\x99",
          "Instruction Booklet for more information.", "", ""}},
        {"the trade-mark sign from a line without characters",
         ErrorMessagesEnglish[nuxDVDErrorMessage_Fatal],
         {"An error has occurred.", "", "Turn the power OFF and check", "the NINTENDO GAMECUBE\x99",
          "Instruction Booklet for", "more information."}},
        {"an umlaut from the line's character",
         ErrorMessagesGerman[nuxDVDErrorMessage_CoverOpen],
         {"Der Disc-Deckel ist ge\xF6"
          "ffnet.",
          "Bitte den Disc-Deckel schlie\xDF"
          "en,",
          "um mit QORR:DUSK RELAY fortzufahren.", "", "", ""}},
        {"an empty line keeps its place",
         ErrorMessagesFrench[nuxDVDErrorMessage_CoverOpen],
         {"Le couvercle est ouvert.", "", "Pour continuer \xE0 jouer \xE0", "QORR:DUSK RELAY",
          "veuillez fermer le couvercle.", ""}},
        {"a trailing space counts in the centring",
         ErrorMessagesSpanish[nuxDVDErrorMessage_Retry],
         {"No se puede leer el disco.", "", "Consulta el manual de instrucciones", "de NINTENDO GAMECUBE\x99 ",
          "para obtener m\xE1s informaci\xF3n.", ""}},
    };

    GameCubeDeviceScope device;
    ASSERT_NE(device.Get(), nullptr);
    const int step = CellWidth();
    for (const Case& check : cases)
    {
        device->BeginFrame();
        __DEMOBeforeRender();
        RenderErrorBox(&check.message);
        const std::vector<uint32_t> drawn = FramePixels();
        device->EndFrame();

        const BoxPlace box(check.message);
        device->BeginFrame();
        ErrorFontSetScale(1.0f);
        for (int index = 0; index < Message::c_lineCount; ++index)
        {
            const float x = box.left + (box.width - static_cast<float>(GetMessageLength(check.lines[index]))) * 0.5f;
            const float y = box.top + static_cast<float>((index + 1) * step + step / 2);
            PrintErrorMessage(mlFloatToInteger(x), mlFloatToInteger(y), check.lines[index]);
        }
        const std::vector<uint32_t> expected = FramePixels();
        device->EndFrame();

        EXPECT_GT(DifferentTextPixels(expected, std::vector<uint32_t>(expected.size(), 0), box), 200) << check.name;
        EXPECT_EQ(DifferentTextPixels(drawn, expected, box), 0) << check.name;
    }
}

TEST_F(DiscErrorScreen, TheLatchedErrorChoosesTheMessageAndCodesWithoutOneKeepIt)
{
    const std::pair<int, int> cases[] = {
        {nuxDVDError_CoverOpen, nuxDVDErrorMessage_CoverOpen},
        {nuxDVDError_NoDisc, nuxDVDErrorMessage_NoDisc},
        {nuxDVDError_WrongDisc, nuxDVDErrorMessage_WrongDisc},
        {nuxDVDError_Retry, nuxDVDErrorMessage_Retry},
        {nuxDVDError_Fatal, nuxDVDErrorMessage_Fatal},
        // A reset pressed, then a drive still busy: the message stays.
        {nuxDVDError_Reset, nuxDVDErrorMessage_Fatal},
        {nuxDVDError_None, nuxDVDErrorMessage_Fatal},
        {nuxDVDError_WrongDisc, nuxDVDErrorMessage_WrongDisc},
        {nuxDVDError_Count, nuxDVDErrorMessage_WrongDisc},
    };
    GameCubeDeviceScope game;
    ASSERT_NE(game.Get(), nullptr);
    for (const auto& [error, number] : cases)
    {
        g_currentDVDError = error;  // latched as the watch would; read before the screen waits for a retrace
        DisplayDVDError(1);
        const platform::Picture shown = platform::GetShownPicture();
        __DEMOBeforeRender();
        RenderErrorBox(&ErrorMessagesEnglish[number]);
        __DEMODoneRender();
        EXPECT_TRUE(shown.rgb == platform::GetShownPicture().rgb) << "error " << error << ", message " << number;
    }
    g_currentDVDError = nuxDVDError_None;
    DisplayDVDError(0);
}

TEST_F(DiscErrorScreen, TheBoxIsTheSameWhateverTheGameLeftSetForItsOwnDrawing)
{
    // In play the screen draws on the game's device in the middle of its frame or at its end, after whatever the
    // game drew last.
    GameCubeDeviceScope device;
    ASSERT_NE(device.Get(), nullptr);
    zlVertexSet* vertices = litCube::MakeVertexSet(*device);
    const std::vector<unsigned short> indices = litCube::MakeIndices(-1, litCube::Turn_Anticlockwise);
    zlFaceSet faces(zlFaceSet::PrimitiveType_TriangleList, indices.data(), static_cast<int>(indices.size()));
    zlGeometrySet* cube = device->CreateGeometrySet(*vertices, faces, zlGeometrySetInfo{});
    ASSERT_NE(cube, nullptr);

    const auto fullFrame = [&device] {
        zlDeviceViewport viewport;
        viewport.width = rmode->fbWidth;
        viewport.height = rmode->efbHeight;
        viewport.maxDepth = 1.0f;
        device->SetViewport(viewport);
    };
    const auto litMesh = [&device, cube, &fullFrame] {
        fullFrame();
        mlMatrix4x4 projection;
        zlMatrixUtil::SetProjectionMatrixPerspective(projection, 1.0f, 100.0f, 1.0f, 0.8f);
        device->SetTransform(zlRenderTransform_Projection, projection);
        device->SetTransform(zlRenderTransform_View, mlMatrix4x4Identity);
        mlMatrix3x4 behindTheCamera;
        behindTheCamera.SetTranslation(mlVector3D(0.0f, 0.0f, -10.0f));  // its state set, none of its pixels
        device->SetTransform(zlRenderTransform_Model, mlMatrix4x4(behindTheCamera));
        device->SetLight(0, zlDeviceLight{});
        device->SetLightEnabled(0, true);
        device->SetMaterial(zlMaterial{});
        device->SetTexture(0, nullptr);
        device->RenderGeometrySet(*cube, nullptr);
        device->SetLightEnabled(0, false);
    };
    const auto splitScreen = [&device] {
        zlDeviceViewport viewport;
        viewport.width = rmode->fbWidth / 2;
        viewport.height = rmode->efbHeight / 2;
        viewport.maxDepth = 1.0f;
        device->SetViewport(viewport);
    };
    const auto boxAfter = [&device](const std::function<void()>& gameDrawing) {
        device->BeginFrame();
        gameDrawing();
        __DEMOBeforeRender();
        RenderErrorBox(&ErrorMessagesEnglish[nuxDVDErrorMessage_WrongDisc]);
        const std::vector<uint32_t> pixels = FramePixels();
        device->EndFrame();
        return pixels;
    };

    const std::vector<uint32_t> clean = boxAfter(fullFrame);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a mesh lit with the material's colour", litMesh},
        {"a viewport over a quarter of the screen", splitScreen},
    };
    for (const auto& [name, gameDrawing] : cases)
    {
        EXPECT_TRUE(boxAfter(gameDrawing) == clean) << name;
    }
    cube->Release();
}
