/*
 * Drives a screen of four recording items and checks how it moves in and out, answers input, saves
 * its state and draws. The items answer from a table that the tests fill and count their updates
 * and renders, which shows what the screen passes down to them. A response that names an item
 * changes the focus, while one for the system comes back to the caller. No system stands behind
 * the screen, so the tests read such responses straight from ProcessInput.
 */
#include "PE_Screen.h"
#include "PE_TestItems.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
/// A screen of recording items "A" (the default focus), "B", "C" and "D".
class Screen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default is given by name and takes effect when the screen comes in with nothing
        // focused, so it can be set before the item exists.
        m_screen.SetDefaultFocusedItemName("A");
        for (const char* name : {"A", "B", "C", "D"})
        {
            auto* item = new peRecordingItem;
            m_items.push_back(item);
            ASSERT_TRUE(m_screen.AddItem(name, item));
        }
    }

    peRecordingItem& Item(int index) { return *m_items[size_t(index)]; }

    peScreen m_screen;
    // The same pointers that the screen was given, kept to look at the items; the fixture does not
    // delete them.
    std::vector<peRecordingItem*> m_items;
};
}  // namespace

// Progress changes by the time step times the speed and is held between 0 and 1. The speeds and
// steps are powers of two, so the floats can be compared exactly.
TEST_F(Screen, MovesInAtOnceAtSpeedZeroAndByProgressOtherwise)
{
    m_screen.SetTransition(peTransition_MoveIn);
    EXPECT_EQ(m_screen.GetTransition(), peTransition_Active);
    EXPECT_EQ(m_screen.GetProgress(), 1.0f);
    EXPECT_EQ(m_screen.GetFocusedItem(), &Item(0));  // the default, as nothing was focused
    EXPECT_EQ(Item(3).GetTransition(), peTransition_Active);
    m_screen.SetTransition(peTransition_Inactive);

    m_screen.SetMoveInSpeed(2.0f);
    m_screen.SetMoveOutSpeed(4.0f);
    m_screen.SetTransition(peTransition_MoveIn);
    EXPECT_EQ(m_screen.GetTransitionMode(), peTransition_MoveIn);
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetProgress(), 0.5f);
    EXPECT_EQ(m_screen.GetTransition(), peTransition_MoveIn);
    // 0.5 + 0.5 * 2 would be 1.5; progress stops at 1, and the screen and its items become active
    // in this same update.
    m_screen.Update(0.5f);
    EXPECT_EQ(m_screen.GetProgress(), 1.0f);
    EXPECT_EQ(m_screen.GetTransition(), peTransition_Active);
    EXPECT_EQ(Item(0).GetTransition(), peTransition_Active);
    // Both updates of the move reached the item; the instant move before it needed none.
    EXPECT_EQ(Item(0).m_updates, 2);

    m_screen.SetTransition(peTransition_MoveOut);
    EXPECT_EQ(m_screen.GetProgress(), 1.0f);
    m_screen.Update(0.125f);
    EXPECT_EQ(m_screen.GetProgress(), 0.5f);
    // 0.5 - 0.25 * 4 would be -0.5; progress stops at 0, which ends the move as Inactive.
    m_screen.Update(0.25f);
    EXPECT_EQ(m_screen.GetProgress(), 0.0f);
    EXPECT_EQ(m_screen.GetTransition(), peTransition_Inactive);
    EXPECT_EQ(Item(2).GetTransition(), peTransition_Inactive);
    const int updates = Item(0).m_updates;
    m_screen.Update(0.25f);
    EXPECT_EQ(Item(0).m_updates, updates);  // inactive items are not updated
}

// The length is 1 / speed, so speed 0.25 gives 4 seconds. Speed 0 is a case of its own and gives
// 0.
TEST_F(Screen, MoveLengthsAreSecondsAndZeroForInstantMoves)
{
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {2.0f, 0.5f}, {0.25f, 4.0f}};
    for (const auto& [speed, length] : cases)
    {
        m_screen.SetMoveInSpeed(speed);
        m_screen.SetMoveOutSpeed(speed);
        EXPECT_EQ(m_screen.GetMoveInLength(), length) << speed;
        EXPECT_EQ(m_screen.GetMoveOutLength(), length) << speed;
    }
}

TEST_F(Screen, ResponsesNamingItemsMoveTheFocusPastDisabledOnes)
{
    // Each case: the flags of B, C and D, the responses of A to D to Down, and the item focused after.
    using Case = std::tuple<const char*, std::vector<int>, std::vector<std::string>, int>;
    const int on = peItemFlag_Visible | peItemFlag_Active;
    const int off = peItemFlag_Disabled;
    // A disabled item is passed over and asked for its own response to the same input, until an
    // enabled item is named. In "past two", A names B, B names C and C names D, which is index 3.
    // A walk that finds no enabled item, or goes round as C and D do in the last case, leaves the
    // focus on A.
    const Case cases[] = {
        {"an enabled item", {on, on, on}, {"B", "", "", ""}, 1},
        {"past a disabled item", {off, on, on}, {"B", "C", "", ""}, 2},
        {"past two", {off, off, on}, {"B", "C", "D", ""}, 3},
        {"to an unknown name", {on, on, on}, {"Z", "", "", ""}, 0},
        {"a disabled item with no answer", {off, on, on}, {"B", "", "", ""}, 0},
        {"a disabled item naming the first response", {off, on, on}, {"B", "B", "", ""}, 0},
        {"a disabled item asking for a screen", {off, on, on}, {"B", "$Options", "", ""}, 0},
        {"a cycle of disabled items", {off, off, off}, {"B", "C", "D", "C"}, 0},
    };
    for (const auto& [what, flags, responses, focused] : cases)
    {
        for (int index = 0; index < 4; ++index)
        {
            // The flags are for B to D only; A keeps those it was made with.
            if (index < 3)
            {
                Item(index + 1).SetFlags(flags[size_t(index)]);
            }
            Item(index).m_responses[peInput_Down] = responses[size_t(index)];
            // An empty entry would be answered with an empty string, while a missing one gives
            // null, so the entry is taken out again.
            if (responses[size_t(index)].empty())
            {
                Item(index).m_responses.erase(peInput_Down);
            }
        }
        // An earlier case may have moved the focus, and each walk has to start from A.
        m_screen.SetFocusedItem("A");
        EXPECT_EQ(m_screen.ProcessInput(peInput_Down, 0), nullptr) << what;
        EXPECT_EQ(m_screen.GetFocusedItem(), &Item(focused)) << what;
        EXPECT_TRUE(Item(focused).IsFocused()) << what;
    }
}

TEST_F(Screen, ResponsesForTheSystemArePassedUp)
{
    m_screen.SetFocusedItem("A");
    // The screen returns these as they stand without judging them, "@other" included.
    for (const char* response : {"$Options", "%Options", "@pop", "@exit", "@other"})
    {
        Item(0).m_responses[peInput_Select] = response;
        EXPECT_STREQ(m_screen.ProcessInput(peInput_Select, 0), response);
    }
    // Without a system to keep the state, "@push;" still gives the rest.
    Item(0).m_responses[peInput_Select] = "@push;%Options";
    EXPECT_STREQ(m_screen.ProcessInput(peInput_Select, 0), "%Options");
    EXPECT_EQ(m_screen.ProcessInput(peInput_Back, 0), nullptr);
}

TEST_F(Screen, StateNamesTheScreenAndItsFocusedItem)
{
    const nuxString name("Main");
    m_screen.Initialise(nullptr, &name);
    peState state = m_screen.GetState();
    EXPECT_STREQ(state.m_screenName.c_str(), "Main");
    EXPECT_STREQ(state.m_focusedItemName.c_str(), "");  // nothing focused
    EXPECT_EQ(state.m_flags, 0);
    m_screen.SetFocusedItem("C");
    state = m_screen.GetState();
    EXPECT_STREQ(state.m_focusedItemName.c_str(), "C");
    // The focus is moved away first, or RestoreState would have nothing to change.
    m_screen.SetFocusedItem("B");
    m_screen.RestoreState(state);
    EXPECT_EQ(m_screen.GetFocusedItem(), &Item(2));
    EXPECT_FALSE(Item(1).IsFocused());
}

TEST_F(Screen, DrawsTheVisibleItemsThatAreIn)
{
    m_screen.SetTransition(peTransition_Active);
    // B is in but not visible, and C is out. C is changed after the screen, whose own change to
    // Active would bring it in again.
    Item(1).SetFlags(0);
    Item(2).SetTransition(peTransition_Inactive);
    m_screen.Render();
    const int renders[] = {1, 0, 0, 1};
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(Item(index).m_renders, renders[index]) << index;
    }
}

TEST(ScreenWithoutItems, ReportsInactiveWhenActive)
{
    peScreen screen;
    // The two getters differ here: one gives the transition that was set, the other does not count
    // a screen without items as in.
    screen.SetTransition(peTransition_Active);
    EXPECT_EQ(screen.GetTransition(), peTransition_Active);
    EXPECT_EQ(screen.GetTransitionMode(), peTransition_Inactive);
}
