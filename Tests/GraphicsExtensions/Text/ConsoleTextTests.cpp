#include "GameCubeDeviceScope.h"
#include "OSFont.h"
#include "TestPictures.h"
#include "ZLX_ConsoleText_GameCube.h"
#include "ZL_GCNDeviceState.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

/// The font's own width of a character, asked of the boot ROM directly.
int FontWidth(char code)
{
    static unsigned char image[288];
    const char text[2] = {code, '\0'};
    int32_t width = 0;
    OSGetFontTexel(text, image, 0, 6, &width);
    return width;
}

/// Pixels brighter than mid-grey in a rectangle of the shown picture.
}  // namespace

TEST(ConsoleText, MeasuresWithTheFontsOwnWidths)
{
    zlxConsoleText_GameCube* console = zlxConsoleText_GameCube::GetInstance();
    const auto [cellWidth, cellHeight] = console->GetFontInfo();
    int width = 0;
    int height = 0;
    GetFontInfo(&width, &height);
    EXPECT_EQ(width, cellWidth);
    EXPECT_EQ(height, cellWidth);  // the cell width twice, as the disc-error screen's layout expects
    EXPECT_GT(cellHeight, 0);

    // Each character advances by its width less one pixel.
    EXPECT_EQ(GetMessageLength("Wi"), FontWidth('W') - 1 + FontWidth('i') - 1);
    EXPECT_EQ(GetMessageLength(""), 0);
    // Codes the font does not hold, a tab among them, count as spaces.
    const int space = FontWidth(' ') - 1;
    EXPECT_EQ(GetMessageLength("\t"), space);
    EXPECT_EQ(GetMessageLength("\xFF"), space);
}

using ConsoleTextScreen = GameCubeTest;

TEST_F(ConsoleTextScreen, AFatalErrorIsReadableOnScreen)
{
    ASSERT_NE(m_device.Get(), nullptr);
    // Longer than any buffer of the text, and with a format character that must show as it stands.
    const std::string message = "Cannot read harbour.zbin at 100%s" + std::string(5000, '.');
    zlGCN_RenderFatalErrorScreen(message.c_str());
    m_device->BeginFrame();  // shows the last frame the screen drew
    const platform::Picture picture = platform::GetShownPicture();
    ASSERT_GT(picture.width, 0);
    SaveTestPicture(picture, "fatal-error");

    // At scale 0.7 "Fatal Error:" stands on the baseline of row 4, the message on that of row 6.
    const auto [cellWidth, cellHeight] = zlxConsoleText_GameCube::GetInstance()->GetFontInfo();
    const int left = static_cast<int>(2 * cellWidth * 0.7f);
    const int title = static_cast<int>(5 * cellHeight * 0.7f);
    const int text = static_cast<int>(7 * cellHeight * 0.7f);
    const int band = cellHeight / 2;
    // Laid out on the television format's 480 lines, whatever the mode draws.
    const int scaleToPicture = picture.height * 1000 / getefbHeight();
    const auto shown = [scaleToPicture](int y) { return y * scaleToPicture / 1000; };
    EXPECT_GT(CountBrightPixels(picture, left, shown(title - band), 120, shown(band)), 40);
    EXPECT_GT(CountBrightPixels(picture, left, shown(text - band), 300, shown(band)), 100);
    EXPECT_EQ(CountBrightPixels(picture, 0, 0, picture.width, shown(title - band) - 4), 0);
    EXPECT_EQ(CountBrightPixels(picture, 0, 0, left - 2, picture.height), 0);
    m_device->EndFrame();
}

TEST_F(ConsoleTextScreen, TextIsLaidOutOnTheTelevisionFormatsWholeFrame)
{
    ASSERT_NE(m_device.Get(), nullptr);
    // The mode drawn is the format's less the overscan, so a baseline at half of the format's height falls at
    // half of the picture.
    const int baseline = getefbHeight() / 2;
    ASSERT_LT(rmode->efbHeight, getefbHeight());
    m_device->BeginFrame();
    ErrorFontSetScale(1.0f);
    PrintErrorMessage(100, baseline, "HH");
    m_device->EndFrame();
    m_device->BeginFrame();
    const platform::Picture picture = platform::GetShownPicture();
    int lowest = -1;
    for (int y = 0; y < picture.height; ++y)
    {
        lowest = CountBrightPixels(picture, 90, y, 100, 1) > 0 ? y : lowest;
    }
    EXPECT_NEAR(lowest, picture.height / 2, 1);
    m_device->EndFrame();
    ErrorFontSetScale(0.7f);
}

TEST_F(ConsoleTextScreen, PrintingAtAPixelPutsTheTopOfTheCellThere)
{
    ASSERT_NE(m_device.Get(), nullptr);
    zlxConsoleText_GameCube* text = zlxConsoleText_GameCube::GetInstance();
    ASSERT_NE(text, nullptr);
    const int cellHeight = text->GetFontInfo().second;
    m_device->BeginFrame();
    ErrorFontSetScale(1.0f);
    text->SetColor(0xFFFFFFFF);
    // The baseline falls one cell below the top given: at half of the format's height.
    text->PrintAtPixel(100, getefbHeight() / 2 - cellHeight, "H%c", 'H');
    m_device->EndFrame();
    m_device->BeginFrame();
    const platform::Picture picture = platform::GetShownPicture();
    int lowest = -1;
    for (int y = 0; y < picture.height; ++y)
    {
        lowest = CountBrightPixels(picture, 90, y, 100, 1) > 0 ? y : lowest;
    }
    EXPECT_NEAR(lowest, picture.height / 2, 1);
    EXPECT_EQ(CountBrightPixels(picture, 0, 0, 98 * picture.width / 640, picture.height), 0) << "nothing left of x";
    m_device->EndFrame();
    ErrorFontSetScale(0.7f);
}
