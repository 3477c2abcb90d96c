/*
 * Checks how objects of a menu database overwrite the fields of screens and items that a text
 * description has already made. The first test goes the whole way: it writes dictionary, database
 * and description, loads and opens them, binds the objects by name and reads the fields back. The
 * second hands a single object straight to an item and a screen, to show that a field the object
 * lacks is left alone. The string table and the dictionaries are shared by the whole program, so
 * the fixture resets them after each test.
 */
#include "PE_ItemImage.h"
#include "PE_ItemText.h"
#include "PE_MenuDatabase.h"
#include "PE_TestSystem.h"
#include "RecordingDevice.h"
#include "TL_DictionaryManager.h"
#include "TL_Object.h"
#include "WS_StringTable.h"

#include <gtest/gtest.h>

namespace
{
class DatabaseFields : public peSystemTest
{
protected:
    void TearDown() override
    {
        // The default table is a local of the test and has gone by now, so the pointer is cleared
        // before anything else is torn down.
        wessun::stringtable::SetDefaultStringTable(nullptr);
        peSystemTest::TearDown();
        tlDictionaryManager::Shutdown();
    }
};

// The starting values differ from the database's, so a field that was not taken over shows up:
// Title starts visible, left-aligned and 10 wide, and has to end disabled, centred and 400 wide.
const std::string c_description = peDescription::System(
    peDescription::ScreenBlock("Main", "", "0 0",
                               peDescription::Text("Title", "visible", "0 0 10 10 \"left\" 1 0 \"\" \"menu\"") +
                                   peDescription::Text("Plain", "", "0 0 10 10 \"left\" 1 0 \"\" \"menu\"") +
                                   peDescription::Image("Logo", "", "0 0 0 0 \"\" 0")));
}  // namespace

TEST_F(DatabaseFields, ItemsAndScreensTakeTheirObjectsFields)
{
    m_disc.Write("Menu/Menu.tmd", peMenuDatabase::c_dictionary);
    // Fields are parted by bars and go by position. For UIText they begin with the item's name,
    // its state code, x and y, then alignment, colour and text label.
    m_disc.Write(
        "Menu/Menu.tdb",
        peMenuDatabase::Database(
            peMenuDatabase::Instance("UIScreen", 1, "NotDefault \"Main\"|NotDefault \"Title\"|NotDefault 2|Default") +
            peMenuDatabase::Instance("UIText", 2,
                                     "NotDefault \"Main.Title\"|NotDefault 1|NotDefault 12|NotDefault 100|"
                                     "NotDefault 0|NotDefault 2130706432|NotDefault \"PLAY\"") +
            peMenuDatabase::Instance(
                "UIText", 3, "NotDefault \"Main.Plain\"|Default|Default|Default|NotDefault 2|NotDefault 0|Default") +
            peMenuDatabase::Instance("UIImage", 4,
                                     "NotDefault \"Main.Logo\"|NotDefault 2|NotDefault 5|NotDefault 6|NotDefault 7|"
                                     "NotDefault 8|NotDefault \"logo\"")));
    wessun::stringtable::StringTable table;
    table.Insert("PLAY", "Play");
    wessun::stringtable::SetDefaultStringTable(&table);
    // Its height of 480 is what Title's y is turned about: 480 - 100 = 380.
    const RecordingDevice device(640, 480);
    ASSERT_TRUE(Load(c_description));
    ASSERT_TRUE(m_system->GetDatabase()->Open("Menu/Menu.tdb", false, true));
    // Binding comes last, because it needs both the items from the description and the objects
    // from the opened database.
    peMenuDatabase::Bind(*m_system, *m_system->GetDatabase());

    EXPECT_STREQ(Screen("Main").GetDefaultFocusedItemName().c_str(), "Title");
    EXPECT_EQ(Screen("Main").GetMoveInSpeed(), 2.0f);
    EXPECT_EQ(Screen("Main").GetMoveOutSpeed(), 0.0f);

    auto& title = ItemOf("Main", "Title");
    // The state codes are not the flags themselves: 0 gives visible and active, 1 disabled, and 2
    // visible only.
    EXPECT_EQ(title.GetFlags(), peItemFlag_Disabled);
    EXPECT_EQ(title.GetX(), 12.0f);
    EXPECT_EQ(title.GetY(), 380.0f);  // turned about the display's height
    EXPECT_EQ(title.GetWidth(), 400.0f);
    EXPECT_EQ(title.GetHorizontalAlignment(), peTextAlign_Centre);  // the database's 0
    // 0x7F000000 with its top bit inverted is opaque black.
    EXPECT_EQ(title.GetColor().a, 1.0f);
    EXPECT_EQ(title.GetColor().r + title.GetColor().g + title.GetColor().b, 0.0f);
    // The label keeps the key, while the text is what the string table holds for it.
    EXPECT_STREQ(title.GetTextLabel()->c_str(), "PLAY");
    EXPECT_STREQ(title.GetText()->c_str(), "Play");
    EXPECT_STREQ(title.GetFontFile().c_str(), "menu");

    auto& plain = ItemOf("Main", "Plain");
    EXPECT_EQ(plain.GetFlags(), peItemFlag_Visible | peItemFlag_Active);  // the database's 0
    EXPECT_EQ(plain.GetHorizontalAlignment(), peTextAlign_Right);
    // The top bit is inverted here too: 0 becomes 0x80000000, whose alpha byte is 128.
    EXPECT_EQ(plain.GetColor().a, 128.0f * (1.0f / 255.0f));  // a stored 0

    auto& logo = ItemOf<peItemImage>("Main", "Logo");
    EXPECT_EQ(logo.GetFlags(), peItemFlag_Visible);  // any code past 1
    EXPECT_EQ(logo.GetX1(), 5.0f);
    // An image's y is taken as stored, unlike a text's, which is turned about the display.
    EXPECT_EQ(logo.GetY2(), 8.0f);
    EXPECT_STREQ(logo.GetTextureFile().c_str(), "logo");
}

TEST_F(DatabaseFields, WhatTheObjectLacksStaysAsItWas)
{
    // Declared before the item and the screen that point to it, so it outlives both.
    tlObject object;
    object.AddData("m_X", 3.0f);
    peItemText item;
    item.SetFlags(peItemFlag_Disabled);
    item.SetRectangle(1.0f, 2.0f, 30.0f, 40.0f);
    item.SetFontFile("menu");
    item.TapselToPellam();  // no object at all
    item.SetTlobject(&object);
    item.TapselToPellam();
    // Only x is in the object: it goes from 1 to 3, and the rest keeps what the setters gave it.
    EXPECT_EQ(item.GetX(), 3.0f);
    EXPECT_EQ(item.GetY(), 2.0f);
    EXPECT_EQ(item.GetHeight(), 40.0f);
    EXPECT_EQ(item.GetFlags(), peItemFlag_Disabled);
    EXPECT_STREQ(item.GetFontFile().c_str(), "menu");
    EXPECT_TRUE(item.GetText()->empty());

    peScreen screen;
    screen.SetDefaultFocusedItemName("A");
    screen.SetMoveInSpeed(4.0f);
    // The same object holds none of a screen's fields, so both values must survive.
    screen.SetTlobject(&object);
    screen.TapselToPellam();
    EXPECT_STREQ(screen.GetDefaultFocusedItemName().c_str(), "A");
    EXPECT_EQ(screen.GetMoveInSpeed(), 4.0f);
}
