/*
 * Builds a menu of three screens from a description and an object database, drives it with inputs
 * on the console's device and judges the result by the pixels drawn. SetUp writes the font, logo
 * and database files to the disc, then starts the font manager and sets the string table and
 * device for drawing. Load reads the system and then binds the database to it, which gives the
 * items their places and labels. Frame sends one input, lets the moves finish and returns the
 * picture, which the helpers search by colour within a row's band.
 */
#include "AU_FontBaker.h"
#include "AU_TextureFile.h"
#include "GXFrame.h"
#include "GameCubeDeviceScope.h"
#include "PE_Descriptions.h"
#include "PE_MenuDatabase.h"
#include "PE_TestItems.h"
#include "QL_TestStreams.h"
#include "SceneTestSupport.h"
#include "TL_DictionaryManager.h"
#include "TestPictures.h"
#include "WS_StringTable.h"
#include "ZLX_Font.h"
#include "ZLX_FontManager.h"
#include "ZL_Immediate.h"
#include "ZL_TextureArchiveSimple.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace peDescription;

constexpr float c_fontHeight = 16.0f;
constexpr int c_fontImageSize = 256;
constexpr int c_left = 200;  // where the entries' text begins
constexpr int c_rowHeight = 40;

/// A row of the menu, c_rowHeight pixels from the top for each `row`.
int RowTop(int row)
{
    return 60 + row * c_rowHeight;
}

/// Three screens whose items are all placed and labelled by the database: the description leaves them at 0
/// with no text.
const std::string c_placeholder = "0 0 10 10 \"left\" 1 0 \"\" \"menu\"";
// Down leads round in a ring: Start, Options, Quit, Start. The default focus is left empty for the
// database to fill. The placeholder has to be defined above, as the globals of one source file are
// initialised in the order of their definitions.
const std::string c_menu = System(
    ScreenBlock("Main", "", "0 0",
                Text("Title", "visible", c_placeholder) + Image("Logo", "visible", "0 0 0 0 \"\" 0") +
                    Entry("Start", "visible", c_placeholder, "@push;%Options", "@exit", "Options") +
                    Entry("Options", "visible", c_placeholder, "@push;%Options", "@exit", "Quit") +
                    Entry("Quit", "visible", c_placeholder, "", "@exit", "Start")) +
    ScreenBlock("Options", "", "0 0",
                Text("Title", "visible", c_placeholder) +
                    Entry("Credits", "visible", c_placeholder, "$Credits", "@pop") +
                    Entry("Back", "visible", c_placeholder, "@pop", "@pop")) +
    ScreenBlock("Credits", "", "0 0",
                Text("Title", "visible", c_placeholder) + Entry("Back", "visible", c_placeholder, "@pop", "@pop")));

/// A text item's instance: name, flag code, place (from the top), database alignment, stored colour, label.
std::string TextInstance(int id, const std::string& name, int flag, int x, int y, int align, int64_t color,
                         const std::string& label)
{
    // The values carry no field names, so their order must be that of the UIText schema, with the
    // two UIItem fields first. Width, height, size and font are not in the schema and stay at the
    // dictionary's defaults.
    return peMenuDatabase::Instance("UIText", id,
                                    "NotDefault \"" + name + "\"|NotDefault " + std::to_string(flag) + "|NotDefault " +
                                        std::to_string(x) + "|NotDefault " + std::to_string(y) + "|NotDefault " +
                                        std::to_string(align) + "|NotDefault " + std::to_string(color) +
                                        "|NotDefault \"" + label + "\"");
}

std::string ScreenInstance(int id, const std::string& name, const std::string& focus, float in, float out)
{
    // The order is that of the UIScreen schema: name, default focus, speed in, speed out.
    return peMenuDatabase::Instance("UIScreen", id,
                                    "NotDefault \"" + name + "\"|NotDefault \"" + focus + "\"|NotDefault " +
                                        std::to_string(in) + "|NotDefault " + std::to_string(out));
}

// A code is the place of the name in the dictionary's list, counted from 0: "[Centre,Left,Right]"
// gives Centre 0 and Right 2.
constexpr int c_alignCentre = 0;  // the database's codes for the alignments
constexpr int c_alignLeft = 1;
constexpr int c_alignRight = 2;
// Must stay equal to m_Width in the dictionary, since the instances give no width.
constexpr int c_itemWidth = 400;  // the dictionary's default width of a text item
constexpr int c_active = 0;       // ... and for visible and active items
// Visible is the third name in "[Active,Disabled,Visible]", hence 2.
constexpr int c_visible = 2;
constexpr int64_t c_white = 0x7FFFFFFF;  // stored with the top bit inverted
// With the top bit inverted this is 0xFFFFFF00: full alpha, red and green, and no blue.
constexpr int64_t c_yellow = 0x7FFFFF00;

// The rows are chosen so that the screens can be told apart: Options leaves row 1 empty, and only
// Credits uses row 4. The logo spans 40 to 120 across and 60 to 140 down. Main and Options move at
// speed 4, a quarter of a second each way, while Credits changes at once.
const std::string c_database = peMenuDatabase::Database(
    ScreenInstance(1, "Main", "Start", 4.0f, 4.0f) + ScreenInstance(2, "Options", "Credits", 4.0f, 4.0f) +
    ScreenInstance(3, "Credits", "Back", 0.0f, 0.0f) +
    TextInstance(4, "Main.Title", c_active, c_left, RowTop(0), c_alignLeft, c_yellow, "MAIN_TITLE") +
    TextInstance(5, "Main.Start", c_active, c_left, RowTop(1), c_alignLeft, c_white, "MAIN_START") +
    TextInstance(6, "Main.Options", c_active, c_left, RowTop(2), c_alignLeft, c_white, "MAIN_OPTIONS") +
    TextInstance(7, "Main.Quit", c_visible, c_left, RowTop(3), c_alignLeft, c_white, "MAIN_QUIT") +
    peMenuDatabase::Instance("UIImage", 8,
                             "NotDefault \"Main.Logo\"|Default|NotDefault 40|NotDefault 60|NotDefault 120|"
                             "NotDefault 140|NotDefault \"logo\"") +
    TextInstance(9, "Options.Title", c_active, c_left, RowTop(0), c_alignLeft, c_yellow, "OPTIONS_TITLE") +
    TextInstance(10, "Options.Credits", c_active, c_left, RowTop(2), c_alignLeft, c_white, "OPTIONS_CREDITS") +
    TextInstance(11, "Options.Back", c_active, c_left, RowTop(3), c_alignLeft, c_white, "BACK") +
    TextInstance(12, "Credits.Title", c_active, c_left, RowTop(0), c_alignLeft, c_yellow, "CREDITS_TITLE") +
    TextInstance(13, "Credits.Back", c_active, c_left, RowTop(4), c_alignLeft, c_white, "BACK"));

/// The console's device, a disc with the menu's font, logo, dictionary and database, the font manager and a
/// texture archive on it, and the menu's string table.
class MenuPicture : public GameCubeTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_device.Get(), nullptr);
        auBakedFont baked;
        std::string error;
        // Bakes the printable ASCII characters from space to tilde, which cover all the labels
        // below.
        ASSERT_TRUE(auBakeFont(auDefaultFontFile(), c_fontHeight, ' ', '~', c_fontImageSize, &baked, &error)) << error;
        auTextureFile file;
        ASSERT_TRUE(file.Add(baked.image, &error)) << error;
        m_disc.disc.Write("menufont.tpl", file.Bytes());
        m_disc.disc.Write("logo.tpl", PlainTextureFile(0xFF0000FF));
        zlxFont font;
        // The font names its texture without the extension of the file written above.
        font.SetTextureName("menufont");
        // The glyph table is indexed by character code; only the baked codes are marked valid
        // here.
        for (const auBakedGlyph& glyph : baked.glyphs)
        {
            zlxFontGlyph& record = font.GetGlyphs()[glyph.code];
            record.m_isValid = true;
            record.m_textureFirst.Set(glyph.firstX, glyph.firstY);
            record.m_textureSecond.Set(glyph.secondX, glyph.secondY);
            record.m_offset.Set(glyph.offsetX, glyph.offsetY);
        }
        // The inner scope ends the serialiser before the text is taken from the output.
        qlTestOutput fontFile(false);
        {
            qlSerialiser serialiser(&fontFile.Stream());
            font.Serialise(serialiser);
        }
        // The file's name is the "menu" that the items' font field asks for, in the folder given
        // to the font manager below.
        m_disc.disc.Write("fonts/menu.ztx", fontFile.Text());
        m_disc.disc.Write("Menu/Menu.tmd", peMenuDatabase::c_dictionary);
        m_disc.disc.Write("Menu/Menu.tdb", c_database);
        zlxFontManager::Startup("fonts", false);

        const std::pair<const char*, const char*> texts[] = {
            {"MAIN_TITLE", "Main menu"},
            {"MAIN_START", "Start"},
            {"MAIN_OPTIONS", "Options"},
            {"MAIN_QUIT", "Quit"},
            {"OPTIONS_TITLE", "Options"},
            {"OPTIONS_CREDITS", "Credits"},
            {"BACK", "Back"},
            {"CREDITS_TITLE", "Made with care"},
        };
        for (const auto& [key, text] : texts)
        {
            m_table.Insert(key, text);
        }
        // The table and the device are handed over as pointers to globals, so TearDown has to
        // clear both before the fixture goes.
        wessun::stringtable::SetDefaultStringTable(&m_table);
        zlImmediate::SetDevice(m_device.Get());
        const zlDisplayModeInfo display = m_device->GetDisplayModeInfo(-1);
        // Frame reads a picture of this size, and the helpers use the width as the row length when
        // they index its pixels.
        m_width = display.width;
        m_height = display.height;
    }

    void TearDown() override
    {
        // The system goes first, while the font manager and the device that its items use are
        // still there.
        m_system.reset();
        zlxFontManager::Shutdown();
        // Starts the manager again, so that later tests find it running.
        zlxFontManager::Startup("", false);
        tlDictionaryManager::Shutdown();
        wessun::stringtable::SetDefaultStringTable(nullptr);
        zlImmediate::SetDevice(nullptr);
        m_device->SetTexture(0, nullptr);
    }

    /// A new system read from `description`, its screens and items given their database objects.
    void Load(const std::string& description, bool binary)
    {
        // Both factories are members declared before the system, so they outlive it.
        m_system = std::make_unique<peSystem>(&m_items, &m_screens);
        const std::unique_ptr<qlStream> stream = qlTestInput(binary, description);
        qlSerialiser serialiser(stream.get());
        ASSERT_TRUE(m_system->LoadFromSerialiser(serialiser));
        m_system->SetDevice(m_device.Get());
        ASSERT_TRUE(m_system->GetDatabase()->Open("Menu/Menu.tdb", false, true));
        // Binding looks the screens and items up by name, so the system has to be read and the
        // database open before it.
        peMenuDatabase::Bind(*m_system, *m_system->GetDatabase());
    }

    std::string Written(bool binary)
    {
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            m_system->WriteToSerialiser(serialiser);
        }
        const std::vector<unsigned char> bytes = output.Bytes();
        // Built from a range and not from a C string, so zero bytes in the binary form are kept.
        return std::string(bytes.begin(), bytes.end());
    }

    /// Gives the input, lets the moves finish, and draws a frame; its pixels, row by row.
    std::vector<uint32_t> Frame(peInput input, const std::string& picture)
    {
        if (input != peInput_None)
        {
            m_system->ProcessInput(input, 0);
        }
        // Eight steps of 0.125 make one second, twice what a move out and a move in at speed 4
        // take one after the other (0.25 + 0.25).
        for (int step = 0; step < 8; ++step)
        {
            m_system->Update(0.125f);
        }
        m_device->BeginFrame();
        m_device->ClearViewport(zlClear_Color | zlClear_Depth, 0xFF000000, 1.0f, 0);
        m_system->Render();
        std::vector<uint32_t> pixels = gxTest::Read(0, 0, m_width, m_height);
        m_device->EndFrame();
        SaveTestPicture(PictureFromPixels(pixels, m_width, m_height), "menu-" + picture);
        return pixels;
    }

    /// Pixels whose red, green and blue are all above mid-grey, in a rectangle of `pixels`.
    int Bright(const std::vector<uint32_t>& pixels, int left, int top, int width, int height) const
    {
        int count = 0;
        // Only the right and bottom edges are limited, so the caller must not pass a negative left
        // or top.
        for (int y = top; y < top + height && y < m_height; ++y)
        {
            for (int x = left; x < left + width && x < m_width; ++x)
            {
                const uint32_t rgba = pixels[size_t(y) * size_t(m_width) + size_t(x)];
                // Red is in the top byte, then green and blue; alpha is ignored. Yellow fails on
                // blue and the red logo on green, so neither counts as white.
                count += (rgba >> 24) > 128 && ((rgba >> 16) & 0xFF) > 128 && ((rgba >> 8) & 0xFF) > 128 ? 1 : 0;
            }
        }
        return count;
    }

    /// Pixels of strong red and green and little blue in the row's column: the yellow of the titles.
    int Yellow(const std::vector<uint32_t>& pixels, int row) const
    {
        int count = 0;
        for (int y = RowTop(row) - c_rowHeight / 2; y < RowTop(row) + c_rowHeight / 2; ++y)
        {
            for (int x = c_left; x < c_left + 300; ++x)
            {
                // There is no limit at the edges here: the picture must be at least 500 pixels
                // wide and reach the bottom of the row's band.
                const uint32_t rgba = pixels[size_t(y) * size_t(m_width) + size_t(x)];
                // White has full blue and fails the last test, so the entries' text is not taken
                // for a title.
                count += (rgba >> 24) > 128 && ((rgba >> 16) & 0xFF) > 128 && ((rgba >> 8) & 0xFF) < 64 ? 1 : 0;
            }
        }
        return count;
    }

    /// The first and last columns of the row's bright pixels across the whole picture; (-1, -1) when none.
    std::pair<int, int> BrightColumns(const std::vector<uint32_t>& pixels, int row) const
    {
        std::pair<int, int> columns{-1, -1};
        for (int x = 0; x < m_width; ++x)
        {
            // Tests a strip one pixel wide and one row high. The first hit is kept, and each later
            // one moves only the second value: hits at 210, 215 and 300 give (210, 300).
            if (Bright(pixels, x, RowTop(row) - c_rowHeight / 2, 1, c_rowHeight) > 0)
            {
                columns.first = columns.first < 0 ? x : columns.first;
                columns.second = x;
            }
        }
        return columns;
    }

    /// Whether the row shows white text in its column.
    bool HasText(const std::vector<uint32_t>& pixels, int row) const
    {
        // Asks for more than 20 pixels, so that a few stray bright ones do not pass as text.
        return Bright(pixels, c_left, RowTop(row) - c_rowHeight / 2, 300, c_rowHeight) > 20;
    }

    /// Whether the row shows a marker ("+ " or "- ") just left of its text.
    bool HasMarker(const std::vector<uint32_t>& pixels, int row) const
    {
        // Covers columns 176 to 197 and stops two short of the text, so that the edge of its first
        // glyph is not taken for a marker.
        return Bright(pixels, c_left - 24, RowTop(row) - c_rowHeight / 2, 22, c_rowHeight) > 0;
    }

    wessun::stringtable::StringTable m_table;
    zlTextureArchiveSimple m_archive;
    peTestItemFactory m_items;
    peScreenFactory m_screens;
    std::unique_ptr<peSystem> m_system;
    int m_width = 0;
    int m_height = 0;
};
}  // namespace

TEST_F(MenuPicture, AMenuOfThreeScreensIsDrivenByItsResponses)
{
    Load(c_menu, false);
    // The binary form is written from the system just read from text, so one description serves
    // both passes.
    const std::string binary = Written(true);
    std::vector<std::vector<uint32_t>> pictures[2];
    for (const bool fromBinary : {false, true})
    {
        Load(fromBinary ? binary : c_menu, fromBinary);
        const std::string form = fromBinary ? "binary-" : "text-";
        std::vector<std::vector<uint32_t>>& frames = pictures[fromBinary ? 1 : 0];
        // The game greys out what cannot be chosen yet.
        m_system->GetScreen("Main")->GetItem("Quit")->SetFlags(peItemFlag_Visible | peItemFlag_Disabled);
        ASSERT_TRUE(m_system->GoToScreen("Main", false));

        frames.push_back(Frame(peInput_None, form + "main"));
        // Points into a vector whose elements may move on push_back, so it must be set again after
        // a push before it is next used.
        const std::vector<uint32_t>* frame = &frames.back();
        EXPECT_GT(Yellow(*frame, 0), 20);
        for (int row = 1; row < 4; ++row)
        {
            EXPECT_TRUE(HasText(*frame, row)) << form << row;
        }
        EXPECT_TRUE(HasMarker(*frame, 1));  // Start is focused
        EXPECT_FALSE(HasMarker(*frame, 2));
        EXPECT_TRUE(HasMarker(*frame, 3));                                                 // Quit is disabled
        EXPECT_EQ(gxTest::Rgb(0xFF, 0, 0), (*frame)[size_t(100) * size_t(m_width) + 80]);  // the logo
        EXPECT_EQ(gxTest::Rgb(0, 0, 0), (*frame)[size_t(100) * size_t(m_width) + 20]);
        // The title is yellow, which Bright does not count, so this shows that the database's
        // colour reached the text.
        EXPECT_EQ(Bright(*frame, c_left, RowTop(0) - c_rowHeight / 2, 300, c_rowHeight), 0);  // no white

        // Down goes from Start to Options; from there past the disabled Quit, which hands on to Start.
        m_system->ProcessInput(peInput_Down, 0);
        m_system->ProcessInput(peInput_Down, 0);
        EXPECT_STREQ(m_system->GetCurrentScreen()->GetFocusedItem()->GetName().c_str(), "Start");
        frames.push_back(Frame(peInput_Down, form + "main-options"));
        EXPECT_FALSE(HasMarker(frames.back(), 1));
        EXPECT_TRUE(HasMarker(frames.back(), 2));

        // The push keeps Main with Options focused, for the pop further down to restore.
        frames.push_back(Frame(peInput_Select, form + "options"));  // "@push;%Options"
        frame = &frames.back();
        EXPECT_EQ(m_system->GetCurrentScreen(), m_system->GetScreen("Options"));
        EXPECT_GT(Yellow(*frame, 0), 20);
        EXPECT_FALSE(HasText(*frame, 1));   // Main's Start has gone
        EXPECT_TRUE(HasMarker(*frame, 2));  // Credits, the default
        EXPECT_TRUE(HasText(*frame, 3));
        // The place where Main's logo was is black again.
        EXPECT_EQ(gxTest::Rgb(0, 0, 0), (*frame)[size_t(100) * size_t(m_width) + 80]);

        // This response changes the screen without keeping a state, so the stack still holds only
        // Main.
        frames.push_back(Frame(peInput_Select, form + "credits"));  // "$Credits"
        frame = &frames.back();
        EXPECT_EQ(m_system->GetCurrentScreen(), m_system->GetScreen("Credits"));
        EXPECT_FALSE(HasText(*frame, 2));
        EXPECT_FALSE(HasText(*frame, 3));
        EXPECT_TRUE(HasMarker(*frame, 4));

        // The pop leads to Main and not to the Options screen, since only Main was pushed, and it
        // leaves the stack empty.
        frames.push_back(Frame(peInput_Select, form + "back"));  // "@pop": back to Main, at Options
        frame = &frames.back();
        EXPECT_EQ(m_system->GetCurrentScreen(), m_system->GetScreen("Main"));
        EXPECT_TRUE(m_system->GetStates().empty());
        EXPECT_FALSE(HasMarker(*frame, 1));
        EXPECT_TRUE(HasMarker(*frame, 2));
        EXPECT_FALSE(HasText(*frame, 4));

        frames.push_back(Frame(peInput_Back, form + "exit"));  // "@exit"
        EXPECT_TRUE(m_system->IsInactive());
        EXPECT_EQ(Bright(frames.back(), 0, 0, m_width, m_height), 0);
        m_system->Shutdown(true);
    }
    // Compares each pixel of the six frames, so a value lost in the binary form shows up if it
    // affects the drawing.
    EXPECT_TRUE(pictures[0] == pictures[1]);  // both forms draw the same
}

TEST_F(MenuPicture, CentredAndRightAlignedTextSitsInItsRectangle)
{
    constexpr int c_itemLeft = 100;
    constexpr int c_slack = 4;  // pixels: a glyph's ink falls a little short of its advance
    // Replaces the file from SetUp and must come before Load, which opens it. Only Credits has
    // instances here, so the other two screens are not bound to any object.
    m_disc.disc.Write(
        "Menu/Menu.tdb",
        peMenuDatabase::Database(
            ScreenInstance(1, "Credits", "Back", 0.0f, 0.0f) +
            TextInstance(2, "Credits.Title", c_active, c_itemLeft, RowTop(0), c_alignCentre, c_white, "CREDITS_TITLE") +
            TextInstance(3, "Credits.Back", c_visible, c_itemLeft, RowTop(2), c_alignRight, c_white, "BACK")));
    Load(c_menu, false);
    ASSERT_TRUE(m_system->GoToScreen("Credits", false));
    const std::vector<uint32_t> frame = Frame(peInput_None, "aligned");

    const auto [titleFirst, titleLast] = BrightColumns(frame, 0);
    ASSERT_GE(titleFirst, 0);
    // The rectangle runs from 100 to 500, so centred text that begins beyond 200 is less than half
    // as wide.
    EXPECT_GT(titleFirst, c_itemLeft + 100);  // "Made with care" is far narrower than its rectangle
    // The middle of the ink should be at 100 + 400 / 2 = 300, give or take the slack.
    EXPECT_NEAR((titleFirst + titleLast) / 2, c_itemLeft + c_itemWidth / 2, c_slack);
    const auto [backFirst, backLast] = BrightColumns(frame, 2);
    ASSERT_GE(backFirst, 0);
    // Back is the focused item and has a marker on its left, so only its last column is compared,
    // with 100 + 400 = 500.
    EXPECT_NEAR(backLast, c_itemLeft + c_itemWidth, c_slack);
    m_system->Shutdown(true);
}

TEST_F(MenuPicture, AMenuStandingOnScreenDrawsFramesWithoutAllocating)
{
    Load(c_menu, false);
    ASSERT_TRUE(m_system->GoToScreen("Main", false));
    // This frame is drawn before the counter exists, so what is loaded or built on coming in is
    // not counted. The loop below does without Frame, which allocates the pixels it returns.
    Frame(peInput_None, "still");
    const AllocationCounter counter;
    for (int frame = 0; frame < 3; ++frame)
    {
        m_system->Update(1.0f / 60.0f);
        m_device->BeginFrame();
        m_system->Render();
        m_device->EndFrame();
    }
    EXPECT_EQ(AllocationCounter::Count(), 0);
    m_system->Shutdown(true);
}
