/*
 * Checks what screen items do by themselves and with their screen: how flags are narrowed, how
 * focus and transitions pass between item and screen, how a text item holds its font and lays out
 * its text, and how items are written and read. The focus and transition tests share a screen of
 * three recording items. The file tests pass an item through WrittenItem and ReadItem, or feed
 * ReadItem text written by hand, so that the exact form is pinned down as well as the way there
 * and back.
 */
#include "PE_ItemImage.h"
#include "PE_ItemText.h"
#include "PE_Screen.h"
#include "PE_TestItems.h"
#include "PE_TestSystem.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RecordingDevice.h"
#include "TL_FatalLog.h"
#include "WS_StringTable.h"
#include "ZLX_Text2D.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
/// A screen of three recording items, "A" (the default focus), "B" and "C".
class ScreenOfThree : public ::testing::Test
{
protected:
    // The items stand in m_items in the order they are added, so index 0 is "A", the default
    // focus. The fixture keeps the pointers only to look at the items and never deletes them.
    void SetUp() override
    {
        m_screen.SetDefaultFocusedItemName("A");
        for (const char* name : {"A", "B", "C"})
        {
            auto* item = new peRecordingItem;
            m_items.push_back(item);
            ASSERT_TRUE(m_screen.AddItem(name, item));
        }
    }

    peScreen m_screen;
    std::vector<peRecordingItem*> m_items;
};

/// A game's item with a text of its own after the item's flags.
class peLabelledItem : public peRecordingItem
{
public:
    // The base fields go first, which puts the label after the flags in the file. The same code
    // reads and writes, so the order of these two calls is the file's format.
    void serialiseData(qlSerialiser& serialiser) override
    {
        peItem::serialiseData(serialiser);
        serialiser.StringData(m_label);
    }

    nuxString m_label;
};

/// A text item written alone in one form.
std::string WrittenItem(peItem& item, bool binary)
{
    return qlTestWritten(binary, [&](qlSerialiser& serialiser) { item.Serialise(serialiser); });
}

// The text or binary form must match the one the bytes were written in. A serialiser that is no
// longer good fails the test but does not stop it.
void ReadItem(peItem& item, const std::string& bytes, bool binary)
{
    const auto stream = qlTestInput(binary, bytes);
    qlSerialiser serialiser(stream.get());
    item.Serialise(serialiser);
    EXPECT_TRUE(serialiser.Good());
}
}  // namespace

// Visible is 1, active 2 and disabled 4. Active alone is dropped (2 gives 0), and disabled takes
// active away but leaves visible, so 7 gives 5.
TEST(Item, FlagsKeepActiveForVisibleItemsThatAreNotDisabled)
{
    const std::pair<int, int> cases[] = {{2, 0}, {6, 4}, {3, 3}, {1, 1}, {7, 5}, {0, 0}, {5, 5}};
    for (const auto& [flags, stored] : cases)
    {
        peRecordingItem item;
        item.SetFlags(flags);
        EXPECT_EQ(item.GetFlags(), stored) << flags;
    }
}

TEST_F(ScreenOfThree, AnItemThatStopsBeingActiveHandsTheFocusToTheDefault)
{
    m_screen.SetFocusedItem("C");
    ASSERT_EQ(m_screen.GetFocusedItem(), m_items[2]);
    // Leaving out the active flag is enough to lose the focus, even though the item stays visible.
    m_items[2]->SetFlags(peItemFlag_Visible);
    EXPECT_EQ(m_screen.GetFocusedItem(), m_items[0]);
    EXPECT_TRUE(m_items[0]->IsFocused());
    EXPECT_FALSE(m_items[2]->IsFocused());
    EXPECT_EQ(m_items[2]->GetFlags(), peItemFlag_Visible);

    // Focusing an item makes it visible, active and not disabled.
    m_items[1]->SetFlags(peItemFlag_Disabled);
    m_screen.SetFocusedItem("B");
    EXPECT_EQ(m_items[1]->GetFlags(), peItemFlag_Visible | peItemFlag_Active);
}

// The cycle is Inactive, MoveIn, Active, MoveOut and back to Inactive. Going from Active to MoveIn
// therefore passes MoveOut and Inactive first. Asking for the present state runs no hook, and a
// value outside the cycle is ignored.
TEST_F(ScreenOfThree, TransitionsWalkTheCycleForwardRunningEveryHook)
{
    using Hooks = std::vector<std::string>;
    const std::tuple<peTransition, peTransition, Hooks> cases[] = {
        {peTransition_Inactive, peTransition_Active, {"MoveIn", "Active"}},
        {peTransition_Active, peTransition_MoveIn, {"MoveOut", "Inactive", "MoveIn"}},
        {peTransition_MoveIn, peTransition_Inactive, {"Active", "MoveOut", "Inactive"}},
        {peTransition_MoveOut, peTransition_MoveOut, {}},
        {peTransition_Active, static_cast<peTransition>(7), {}},
    };
    peRecordingItem& item = *m_items[0];
    for (const auto& [from, to, hooks] : cases)
    {
        item.SetTransition(from);
        // Reaching the starting state may run hooks of its own, and these must not count.
        item.m_hooks.clear();
        m_screen.GetTransitionMode();  // clears the screen's dirty flag
        item.SetTransition(to);
        EXPECT_EQ(item.m_hooks, hooks) << from << " to " << to;
        EXPECT_EQ(item.GetTransition(), peIsTransition(to) ? to : from);
    }

    // Items tell their screen, which then reports what they agree on rather than its own state.
    m_screen.SetTransition(peTransition_Active);
    EXPECT_EQ(m_screen.GetTransitionMode(), peTransition_Active);
    for (peRecordingItem* each : m_items)
    {
        each->SetTransition(peTransition_Inactive);
    }
    // Only the items have moved, so the screen's own state is still Active while the mode follows
    // them to Inactive.
    EXPECT_EQ(m_screen.GetTransition(), peTransition_Active);
    EXPECT_EQ(m_screen.GetTransitionMode(), peTransition_Inactive);
}

// Loads are counted. Only the first load and the last unload return true, and the font stays with
// the manager in between.
TEST_F(peSystemTest, NestedLoadsOfATextItemKeepItsFontUntilTheLastUnload)
{
    peItemText item;
    item.SetFontFile("menu");
    EXPECT_TRUE(item.LoadResources());
    EXPECT_FALSE(item.LoadResources());
    ASSERT_NE(item.GetFont(), nullptr);
    item.Render_Setup();
    EXPECT_EQ(item.GetWriter().GetFont(), item.GetFont());
    EXPECT_FALSE(item.UnloadResources());
    EXPECT_EQ(zlxFontManager::GetFonts().size(), 1u);
    EXPECT_TRUE(item.UnloadResources());
    EXPECT_EQ(item.GetFont(), nullptr);
    EXPECT_EQ(item.GetWriter().GetFont(), nullptr);  // the writer keeps no font that has gone
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
    item.Render_Setup();  // nothing to measure with, and nothing read
    item.Render();
}

TEST_F(peSystemTest, TextIsAlignedInItsRectangleFromItsFirstLayout)
{
    // Glyphs 10 texels high on a texture 100 across, at size 1: lines 10 high, in a rectangle 100 high.
    constexpr float c_top = 200.0f;
    // One line of 10 leaves 90 of the height free. Bottom alignment uses all of it and centre
    // alignment half.
    constexpr float c_height = 100.0f;
    constexpr float c_room = c_height - 10.0f;
    // "Menu" in glyphs 8 wide, in a rectangle 300 wide at x = 10.
    constexpr float c_left = 10.0f;
    constexpr float c_width = 300.0f;
    // Four glyphs of 8 take 32 of the 300, which leaves 268 to share out on the left.
    constexpr float c_across = c_width - 4 * 8.0f;
    // Each case: horizontal and vertical alignment, the writer's alignment, and the text's move across and drop in
    // the rectangle.
    const std::tuple<int, int, zlxText2DStyle::TextStyleAlign, float, float> cases[] = {
        {peTextAlign_Left, peTextVerticalAlign_Top, zlxText2DStyle::TextStyleAlign_None, 0.0f, 0.0f},
        {peTextAlign_Centre, peTextVerticalAlign_Centre, zlxText2DStyle::TextStyleAlign_Centre, c_across * 0.5f,
         c_room * 0.5f},
        {peTextAlign_Right, peTextVerticalAlign_Bottom, zlxText2DStyle::TextStyleAlign_Right, c_across, c_room},
    };
    // Centred text starts at x = 10 + 134 = 144 and y = 200 - 45 = 155, and right-aligned text at
    // the bottom at 278 and 110. A new item for each case makes this its first layout.
    for (const auto& [horizontal, vertical, writerAlignment, across, drop] : cases)
    {
        peItemText item;
        item.SetFontFile("menu");
        item.SetSize(1.0f);
        item.SetRectangle(c_left, c_top, c_width, c_height);
        item.SetText("Menu");
        item.SetHorizontalAlignment(horizontal);
        item.SetVerticalAlignment(vertical);
        ASSERT_TRUE(item.LoadResources());
        // The font exists only once the resources are loaded, and its measures must be in place
        // before Render_Setup lays out the text.
        MakeFixedFont(*item.GetFont(), m_archive.GetTexture("glyphs"), 8.0f);
        // Given as a share of the texture: 0.1 of 100 texels is 10.
        item.GetFont()->m_maxGlyphHeight = 0.1f;
        item.Render_Setup();
        EXPECT_EQ(item.GetRenderPosition().x, c_left + across) << horizontal;
        EXPECT_EQ(item.GetRenderPosition().y, c_top - drop) << vertical;
        // The height left to the writer shrinks by the drop: 100, 55 and 10 in the three cases.
        EXPECT_EQ(item.GetWriter().GetContext().m_height, c_height - drop) << vertical;
        EXPECT_EQ(item.GetWriter().GetStyle().GetAlignment(), writerAlignment) << horizontal;
        EXPECT_TRUE(item.UnloadResources());
    }
}

TEST(ItemText, FlagsAreWrittenAsWordsInTheTextForm)
{
    peItemText item;
    item.SetFlags(peItemFlag_Visible | peItemFlag_Active);
    const std::string text = WrittenItem(item, false);
    // "active" comes before "visible" although its bit is the higher one. The spaces before the
    // line ends are part of the form.
    EXPECT_NE(text.find("Version = 1:2 \n\tactive visible  \n"), std::string::npos) << text;
}

TEST(ItemText, ReadsBackInBothFormsWhateverItsFlags)
{
    wessun::stringtable::StringTable table;
    table.Insert("PLAY", "Play the game");
    wessun::stringtable::SetDefaultStringTable(&table);
    for (const bool binary : {false, true})
    {
        // These are values that SetFlags keeps as they are. With 2, 6 or 7 the item would hold
        // something else before it was written.
        for (const int flags : {0, 1, 3, 4, 5})
        {
            peItemText written;
            written.SetFlags(flags);
            written.SetRectangle(10.0f, 20.5f, 300.0f, 24.0f);
            written.SetHorizontalAlignment(peTextAlign_Right);
            written.SetSize(1.5f);
            written.SetColor({1.0f, 0.2f, 0.4f, 0.6f});
            // Only the label is set. The text read back below comes from the string table.
            written.SetTextLabel("PLAY");
            written.SetFontFile("menu");
            peItemText read;
            ReadItem(read, WrittenItem(written, binary), binary);
            EXPECT_EQ(read.GetFlags(), flags) << binary;
            EXPECT_EQ(read.GetX(), 10.0f);
            EXPECT_EQ(read.GetY(), 20.5f);
            EXPECT_EQ(read.GetWidth(), 300.0f);
            EXPECT_EQ(read.GetHeight(), 24.0f);
            EXPECT_EQ(read.GetHorizontalAlignment(), peTextAlign_Right);
            EXPECT_EQ(read.GetSize(), 1.5f);
            // Each channel is a byte: 0.2 x 255 = 51 (truncated), read back as 51 x (1/255).
            constexpr float c_step = 1.0f / 255.0f;
            EXPECT_EQ(read.GetColor().a, 255.0f * c_step);
            EXPECT_EQ(read.GetColor().r, 51.0f * c_step);
            EXPECT_EQ(read.GetColor().g, 102.0f * c_step);
            EXPECT_EQ(read.GetColor().b, 153.0f * c_step);
            EXPECT_STREQ(read.GetTextLabel()->c_str(), "PLAY");
            EXPECT_STREQ(read.GetText()->c_str(), "Play the game");
            EXPECT_STREQ(read.GetFontFile().c_str(), "menu");
        }
    }
    // The table is a local of this test, so the shared pointer must not outlast it.
    wessun::stringtable::SetDefaultStringTable(nullptr);
}

// Writing gives 480 - 100 = 380 and reading turns it back, 480 - 380 = 100, so the device has to
// be there for both.
TEST(ItemText, FileHoldsYTurnedAboutTheDisplayHeight)
{
    RecordingDevice device(640, 480);
    peItemText item;
    item.SetRectangle(10.0f, 100.0f, 50.0f, 20.0f);
    const std::string text = WrittenItem(item, false);
    EXPECT_NE(text.find("\n\t10 380 50 20 \"left\" "), std::string::npos) << text;
    peItemText read;
    ReadItem(read, text, false);
    EXPECT_EQ(read.GetY(), 100.0f);
}

// This version of the text item writes 1:2. A file marked 1:3 causes exactly one message, and its
// fields are still read in the same order.
TEST(ItemText, AnotherVersionIsReportedAndReadAllTheSame)
{
    tlFatalLog log;
    peItemText item;
    const std::string text =
        "~ItemText \"Title\"\n{\n\tVersion = 1:3\n\tvisible\n\t1 2 3 4 \"cent\" 1 0 \"\" \"f\"\n}\n";
    ReadItem(item, text, false);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"peSerialSupport::Serialise - version number failure!\n"});
    EXPECT_EQ(item.GetFlags(), peItemFlag_Visible);
    EXPECT_EQ(item.GetHorizontalAlignment(), peTextAlign_Centre);
    EXPECT_STREQ(item.GetFontFile().c_str(), "f");
}

// The numbers after the flags are checked too: they come out right only if the flag reader takes
// its own line and no more.
TEST(ItemText, AFlagLineLeftBlankReadsAsNoFlags)
{
    // Written by hand: the flags on lines of their own, and a blank flag line before the point.
    const std::pair<const char*, int> cases[] = {
        {"\tactive visible disabled\n", 7},
        {"\tdisabled\n", 4},
        {"\t\n", 0},
        {"\n", 0},
    };
    for (const auto& [flags, expected] : cases)
    {
        peItemText item;
        ReadItem(item,
                 std::string("~ItemText \"T\"\n{\n\tVersion = 1:2\n") + flags +
                     "\t7 8 9 10 \"right\" 2 0 \"\" \"font\"\n}\n",
                 false);
        EXPECT_EQ(item.GetFlags(), expected) << flags;
        EXPECT_EQ(item.GetX(), 7.0f) << flags;
        EXPECT_EQ(item.GetHeight(), 10.0f) << flags;
        EXPECT_STREQ(item.GetFontFile().c_str(), "font") << flags;
    }
}

// The label after the flags holds flag words on purpose. "disabled for now" must not add the
// disabled flag, and with a blank flag line a label of "visible" must still give 0.
TEST(Item, FlagWordsEndWhereALaterFieldNamesAFlagInItsText)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"visible", "visible", peItemFlag_Visible},
        {"active visible", "disabled for now", peItemFlag_Active | peItemFlag_Visible},
        {"disabled", "inactive", peItemFlag_Disabled},
        {"", "visible", 0},
    };
    for (const auto& [flags, label, expected] : cases)
    {
        peLabelledItem item;
        ReadItem(item, std::string("~Item \"Labelled\"\n{\n\tVersion = 1\n\t") + flags + "\n\t\"" + label + "\"\n}\n",
                 false);
        EXPECT_EQ(item.GetFlags(), expected) << flags;
        // The label must also arrive whole, with no word taken from it as a flag.
        EXPECT_STREQ(item.m_label.c_str(), label) << flags;
    }
}

TEST(ItemImage, ReadsBackInBothForms)
{
    for (const bool binary : {false, true})
    {
        peItemImage written;
        written.SetFlags(0);
        written.SetRectangle(1.0f, 2.0f, 30.0f, 40.0f);
        written.SetTextureFile("logo");
        peItemImage read;
        ReadItem(read, WrittenItem(written, binary), binary);
        EXPECT_EQ(read.GetFlags(), 0);
        EXPECT_EQ(read.GetX1(), 1.0f);
        // An image's rectangle is two corners, not a corner and a size: the fourth number comes
        // back as Y2 itself, 40 and not 42.
        EXPECT_EQ(read.GetY2(), 40.0f);
        EXPECT_STREQ(read.GetTextureFile().c_str(), "logo");
    }
}

TEST(ItemImage, BinaryFormIsLittleEndianWordsOnEveryProcessor)
{
    peItemImage item;
    item.SetFlags(peItemFlag_Visible | peItemFlag_Active);
    item.SetRectangle(1.0f, 2.0f, 3.0f, 4.0f);
    item.SetTextureFile("t");
    const std::string bytes = WrittenItem(item, true);
    // The lengths are given because the literals hold zero bytes, at which a plain C string would
    // end. The block's size counts its own 4 bytes: 4 + 7 + 4 + 16 + 5 + 4 = 40, or 0x28. The
    // version's literal is split so that its digits are not drawn into the octal escape before
    // them.
    const std::string expected = std::string("QUIB~ItemImage\0\1\0\0\0\0", 20) +  // the name as comment: empty
                                 std::string("\x28\0\0\0", 4) +                   // the block's size
                                 std::string("\3\0\0\0"
                                             "1:1",
                                             7) +              // the version
                                 std::string("\3\0\0\0", 4) +  // the flags
                                 std::string("\0\0\x80\x3F\0\0\0\x40\0\0\x40\x40\0\0\x80\x40", 16) +
                                 std::string("\1\0\0\0t", 5) +  // the texture file
                                 std::string("\0\0\0\0", 4);    // the render depth
    EXPECT_EQ(bytes, expected);
}
