/*
 * Takes an image, a text and a menu entry through each ordered pair of the four transitions and
 * checks that what an item loads on coming in is let go once it is out. One system is built for
 * each kind and speed, and the 16 pairs run on it twice, first through the screen and then on the
 * item alone. The font cache is a second witness beside the item's own resource count. The second
 * test leaves transitions out and calls the system's own load and unload, which nest.
 */
#include "PE_Item.h"
#include "PE_Screen.h"
#include "PE_TestSystem.h"
#include "ZLX_Font.h"
#include "ZLX_FontManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr peTransition c_transitions[] = {peTransition_Inactive, peTransition_MoveIn, peTransition_Active,
                                          peTransition_MoveOut};
constexpr float c_frame = 0.25f;
constexpr int c_framesToSettle = 8;  // two seconds: a move at speed 2 takes half of one

struct ItemKind
{
    const char* name;
    std::string block;
    bool usesFont;
};
}  // namespace

TEST_F(peSystemTest, EveryPairOfTransitionsLeavesNothingLoaded)
{
    const std::string fields = "0 0 10 10 \"left\" 1 0 \"\" \"menu\"";
    const ItemKind kinds[] = {
        {"image", peDescription::Image("I", "visible active", "0 0 8 8 \"logo\" 0"), false},
        {"text", peDescription::Text("I", "visible active", fields), true},
        {"game's text", peDescription::Entry("I", "visible active", fields, "@exit", ""), true},
    };
    for (const ItemKind& kind : kinds)
    {
        for (const char* speed : {"0 0", "2 2"})
        {
            // The system is not rebuilt for each pair, so the pairs rely on the one before having
            // ended with the item out and the cache empty.
            ASSERT_TRUE(Load(peDescription::System(peDescription::ScreenBlock("S", "I", speed, kind.block))));
            peScreen& screen = Screen("S");
            peItem* item = screen.GetItem("I");
            ASSERT_NE(item, nullptr);
            // The screen passes its changes down; a game may also move an item by itself.
            for (const bool byScreen : {true, false})
            {
                const auto go = [&](peTransition transition) {
                    if (byScreen)
                    {
                        screen.SetTransition(transition);
                    }
                    else
                    {
                        item->SetTransition(transition);
                    }
                };
                for (const peTransition from : c_transitions)
                {
                    for (const peTransition to : c_transitions)
                    {
                        const std::string where = std::string(kind.name) + " at speed " + speed +
                                                  (byScreen ? " by screen" : " by itself") + " from " +
                                                  std::to_string(from) + " to " + std::to_string(to);
                        // One frame separates the two changes: at speed 2 the screen's move in has
                        // then reached 0.25 * 2 = 0.5, so the second change interrupts it halfway.
                        go(from);
                        m_system->Update(c_frame);
                        go(to);
                        for (int frame = 0; frame < c_framesToSettle; ++frame)
                        {
                            m_system->Update(c_frame);
                        }
                        // Whatever the way there, an item that has come in holds its resources once.
                        const bool in = item->GetTransition() != peTransition_Inactive;
                        EXPECT_EQ(item->GetResourceCount(), in ? 1 : 0) << where;
                        if (kind.usesFont)
                        {
                            // Stops the test on a mismatch, since begin() below must not be
                            // dereferenced on an empty cache.
                            ASSERT_EQ(zlxFontManager::GetFonts().size(), in ? 1u : 0u) << where;
                            if (in)
                            {
                                // The cache has one entry for a font however often it is loaded,
                                // so only the reference count would show a second load.
                                EXPECT_EQ(zlxFontManager::GetFonts().begin()->second->GetReferenceCount(), 1) << where;
                            }
                        }
                        go(peTransition_Inactive);
                        m_system->Update(c_frame);
                        EXPECT_EQ(item->GetResourceCount(), 0) << where;
                        EXPECT_TRUE(zlxFontManager::GetFonts().empty()) << where;
                    }
                }
            }
        }
    }
}

TEST_F(peSystemTest, TheSystemLoadsAndReleasesTheResourcesOfEveryScreensItems)
{
    const std::string fields = "0 0 10 10 \"left\" 1 0 \"\" \"menu\"";
    ASSERT_TRUE(Load(peDescription::System(
        peDescription::ScreenBlock("A", "T", "0 0", peDescription::Text("T", "visible active", fields)) +
        peDescription::ScreenBlock("B", "T", "0 0", peDescription::Text("T", "visible active", fields)))));
    const auto fontsOf = [this] {
        return std::pair(ItemOf("A", "T").GetFont() != nullptr, ItemOf("B", "T").GetFont() != nullptr);
    };
    ASSERT_EQ(fontsOf(), std::pair(false, false));

    m_system->LoadResources();
    EXPECT_EQ(fontsOf(), std::pair(true, true));
    EXPECT_EQ(zlxFontManager::GetFonts().size(), 1u) << "both items share the one font";
    // Loads are counted: this makes 2, the first unload brings it to 1 and the fonts stay, and the
    // second brings it to 0 and they go.
    m_system->LoadResources();
    m_system->UnloadResources();
    EXPECT_EQ(fontsOf(), std::pair(true, true)) << "a nested load keeps them until its own unload";
    m_system->UnloadResources();
    EXPECT_EQ(fontsOf(), std::pair(false, false));
    EXPECT_TRUE(zlxFontManager::GetFonts().empty());
}
