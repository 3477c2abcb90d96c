/*
 * Checks the two kinds of display list by adding effects with a camera, a model matrix and two
 * flags, rendering, and reading back what the recording device noted. The plain list keeps the
 * order of adding and drops extra entries silently; the sorting list draws from far to near and
 * logs a fatal error when it is full. The last test goes through the manager, which walks its
 * slots by index and empties the lists after drawing them.
 */
#include "EffectTestSupport.h"
#include "SceneTestSupport.h"
#include "ZLX_EffectDisplayListArray.h"
#include "ZLX_EffectDisplayListSortingArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The camera and model matrix are shared by all entries. The model matrix has no rotation and
// moves by 10 along z, so it shifts each sorting point equally and the order depends on the depth
// passed to Effect.
class EffectDisplayList : public ::testing::Test
{
protected:
    /// An effect named `name` whose sorting point lies `depth` ahead of the camera under the model matrix below.
    NotingEffect& Effect(const char* name, float depth)
    {
        // A deque keeps references to its elements valid when more are added at the end, so
        // effects already handed to a list stay where they are. A vector could move them.
        NotingEffect& effect = m_effects.emplace_back();
        effect.m_device = &m_device;
        effect.m_name = name;
        effect.SetSortingParameter({0.0f, 0.0f, depth});
        return effect;
    }

    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> drawn;
        for (const std::string& call : m_device.GetCalls())
        {
            // Effect names here are single characters, while state and transform calls are longer,
            // so length alone tells them apart. A longer name would be missing from the result.
            if (call.size() == 1)
            {
                drawn.push_back(call);
            }
        }
        return drawn;
    }

    EffectManagerScope m_manager;
    EffectDevice m_device;
    std::deque<NotingEffect> m_effects;
    const mlMatrix3x4 m_camera = CameraLookingAlong({1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    const mlMatrix3x4 m_model{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 10.0f}};
};
}  // namespace

// The nearer effect is added first and is still drawn first, which shows that depth plays no part
// in this list.
TEST_F(EffectDisplayList, APlainListDrawsInOrderAndDropsWhatIsPastItsCapacity)
{
    zlxEffectDisplayListArray list(2, "plain");
    NotingEffect& near = Effect("n", 1.0f);
    near.SetPixelBlend(zlPixelBlend_Alpha);
    list.Add(near, m_camera, m_model, false, true);
    list.Add(Effect("f", 5.0f), m_camera, m_model, true, true);
    // The log has to exist before the third Add, so that an error raised there would be seen.
    const FatalErrorLog log;
    list.Add(Effect("x", 9.0f), m_camera, m_model, true, true);
    EXPECT_TRUE(FatalErrorLog::Messages().empty());
    EXPECT_EQ(list.GetEffectCount(), 2);

    // A value other than 0 shows that Render puts back what it found: state 24 goes to 0 at the
    // start and returns to 7 as the last call.
    m_device.m_states[zlRenderState_ZBias] = 7;
    list.Render();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"n", "f"}));
    // The camera given to Add is kept with the entry and reaches the effect when the list is
    // rendered.
    EXPECT_EQ(near.m_lastCamera.GetTranslation(), mlVector3D(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(zlxEffectBase::s_isRootLevel);  // the last entry's flag
    const std::vector<std::string> calls = m_device.GetCalls();
    const std::vector<std::string> start(calls.begin(), calls.begin() + 6);
    EXPECT_EQ(start,
              (std::vector<std::string>{"SetTexture(0, null)", "SetRenderState(8, 0)", "SetRenderState(4, 2)",
                                        "SetRenderState(7, 1)", "SetRenderState(24, 0)", "SetRenderState(0, 63)"}));
    EXPECT_EQ(calls.back(), "SetRenderState(24, 7)");
    EXPECT_EQ(m_device.GetLastTransform(zlRenderTransform_Model).row[3].z, 10.0f);

    list.Clear();
    EXPECT_EQ(list.GetEffectCount(), 0);
}

// The last argument of Add says whether an entry wants the default state. Only b does not, so the
// state is set again for c, while d follows an entry that asked for it and needs no reset.
TEST_F(EffectDisplayList, TheDefaultStateComesBackAfterAnEntryThatDidNotAskForIt)
{
    zlxEffectDisplayListArray list(4, "plain");
    list.Add(Effect("a", 1.0f), m_camera, m_model, true, true);
    list.Add(Effect("b", 1.0f), m_camera, m_model, true, false);
    list.Add(Effect("c", 1.0f), m_camera, m_model, true, true);
    list.Add(Effect("d", 1.0f), m_camera, m_model, true, true);
    list.Render();
    // Once at the start, once before c.
    EXPECT_EQ(m_device.GetCalls("SetRenderState(7, 1)").size(), 2u);
    const std::vector<std::string> calls = m_device.GetCalls();
    const auto c = std::find(calls.begin(), calls.end(), "c");
    // A distance of 9 means eight calls lie between drawing b and drawing c.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "b") + 9, c);
}

TEST_F(EffectDisplayList, ASortingListDrawsFurthestFirstAndReportsWhatIsPastItsCapacity)
{
    // A depth that is not a number, from a damaged position, sorts as the closest rather than upsetting the sort.
    zlxEffectDisplayListSortingArray list(4, "sorted");
    // Comparisons such as less-than are false for NaN, which breaks the ordering a sort relies on.
    // It is added first here, so ending up last in the drawing order is the work of the sort.
    list.Add(Effect("n", std::numeric_limits<float>::quiet_NaN()), m_camera, m_model, true, true);
    list.Add(Effect("a", 1.0f), m_camera, m_model, true, true);
    list.Add(Effect("b", 30.0f), m_camera, m_model, true, true);
    list.Add(Effect("c", -4.0f), m_camera, m_model, true, true);
    list.Render();
    // The depths run 30, 1, -4 and then NaN: a point with a negative depth is still drawn, after
    // the positive ones.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a", "c", "n"}));

    m_device.ClearCalls();
    list.Clear();
    zlxEffectDisplayListSortingArray small(2, "small");
    small.Add(Effect("d", 1.0f), m_camera, m_model, true, true);
    small.Add(Effect("e", 2.0f), m_camera, m_model, true, true);
    const FatalErrorLog log;
    small.Add(Effect("f", 3.0f), m_camera, m_model, true, true);
    EXPECT_TRUE(FatalErrorLog::Holds("zlxEffectDisplayListSortingArray::Add -- display list (small) over-allocated"));
    small.Render();
    // The rejected f has the greatest depth, 3, and would have come first. Without it the order is
    // 2, then 1.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"e", "d"}));
}

// Slot 6 is both set and filled before slot 1, so drawing f first can only come from the slot
// numbers.
TEST_F(EffectDisplayList, TheManagerDrawsAndEmptiesEverySlotInOrder)
{
    zlxEffectDisplayListArray second(2, "second");
    zlxEffectDisplayListArray first(2, "first");
    zlxEffectManager::SetDisplayList(6, &second);
    zlxEffectManager::SetDisplayList(1, &first);
    second.Add(Effect("s", 1.0f), m_camera, m_model, true, true);
    first.Add(Effect("f", 1.0f), m_camera, m_model, true, true);
    zlxEffectManager::RenderDisplayLists();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"f", "s"}));
    EXPECT_EQ(first.GetEffectCount(), 0);
    EXPECT_EQ(second.GetEffectCount(), 0);
}
