/*
 * Checks how a controller moves its time and its weight, using sources of a fixed length and no
 * real animation. Update advances the time by the step and the playback speed, folds it by the
 * playback type at the ends, and moves a running tween of the weight by the same step without the
 * speed. The two are linked: starting a tween can start playback, reaching weight 0 stops it, and
 * stopping playback cancels the tween. SetTime folds by rules of its own, which differ from those
 * of Update.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationController.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// One row of the playback table: the first four fields set the controller up, the last three are
// what it has to show after one update.
struct Playback
{
    ruAnimationPlaybackType type;
    bool reverse;
    float start;
    float step;
    float time;
    bool playing;
    bool reverseAfter;
};

// The type is printed as a number, so a value without a name, such as the 7 in the table, is still
// readable in a failure message.
std::string Describe(const Playback& playback)
{
    return "type " + std::to_string(playback.type) + (playback.reverse ? " reverse" : " forward") + " from " +
           std::to_string(playback.start) + " by " + std::to_string(playback.step);
}
}  // namespace

TEST(Controller, EachPlaybackTypeAtTheEnds)
{
    // A source 2 s long; the step is the frame time at speed 1.
    const Playback cases[] = {
        {ruAnimationPlaybackType_Once, false, 1.5f, 1.0f, 0.0f, false, false},  // stops at 0, not at the end
        {ruAnimationPlaybackType_Once, false, 1.0f, 1.0f, 2.0f, true, false},   // reaching the end is not passing it
        {ruAnimationPlaybackType_Hold, false, 1.5f, 1.0f, 2.0f, true, false},   // stays at the end, playing
        {ruAnimationPlaybackType_Loop, false, 1.5f, 1.0f, 0.5f, true, false},
        {ruAnimationPlaybackType_Loop, false, 1.5f, 6.5f, 2.0f, true, false},     // an exact multiple lands on 2
        {ruAnimationPlaybackType_Loop, false, 1.5f, 7.0f, 0.5f, true, false},     // folds however far
        {ruAnimationPlaybackType_PingPong, false, 1.5f, 1.0f, 1.5f, true, true},  // reflects and turns round
        {ruAnimationPlaybackType_Once, true, 0.5f, 1.0f, 0.0f, false, true},
        {ruAnimationPlaybackType_Hold, true, 0.5f, 1.0f, 0.0f, true, true},
        {ruAnimationPlaybackType_Loop, true, 0.5f, 1.0f, 1.5f, true, true},
        {ruAnimationPlaybackType_Loop, true, 0.5f, 5.0f, -2.5f, true, true},  // adds the length only once
        {ruAnimationPlaybackType_PingPong, true, 0.5f, 1.0f, 0.5f, true, false},
        {static_cast<ruAnimationPlaybackType>(7), false, 1.5f, 1.0f, 2.5f, true, false},
    };
    FixedLengthSource source(2.0f);
    for (const Playback& playback : cases)
    {
        // Each case gets a controller of its own, because an update can change the direction and
        // the playing state.
        CountingController controller(&source, nullptr);
        controller.SetPlaybackType(playback.type);
        controller.SetPlayReverse(playback.reverse);
        controller.SetPlaying(true);
        controller.SetTime(playback.start);
        // Forward ping-pong goes from 1.5 to 2.5 and reflects to 1.5. A forward loop from 1.5 by 7
        // reaches 8.5 and folds to 0.5, but a reverse loop from 0.5 by 5 reaches -4.5 and gains
        // one length only, giving -2.5.
        controller.Update(playback.step);
        EXPECT_FLOAT_EQ(controller.GetTime(), playback.time) << Describe(playback);
        EXPECT_EQ(controller.IsPlaying(), playback.playing) << Describe(playback);
        EXPECT_EQ(controller.GetPlayReverse(), playback.reverseAfter) << Describe(playback);
    }
}

TEST(Controller, LoopsEndForAnyTimeOrLength)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        float length;
        float step;
        float time;
    } cases[] = {
        {2.0f, infinity, 0.0f},  // an infinite time folds to 0
        {2.0f, 3.0e38f, 2.0f},   // so large a float is an even number: it lands on the length
        {0.0f, 5.0f, 0.0f},
        {-1.0f, 5.0f, 0.0f},  // a negative length acts as none
    };
    // Taking off one length at a time would not end for the first two cases: infinity minus 2 is
    // infinity, and 3.0e38 minus 2 rounds back to 3.0e38.
    for (const auto& loop : cases)
    {
        FixedLengthSource source(loop.length);
        CountingController controller(&source, nullptr);
        controller.SetPlaybackType(ruAnimationPlaybackType_Loop);
        controller.SetPlaying(true);
        controller.Update(loop.step);
        // The comparison is exact, since these cases land on 0 or on the length itself with no
        // rounding to allow for.
        EXPECT_EQ(controller.GetTime(), loop.time) << loop.length << " by " << loop.step;
    }
}

TEST(Controller, PausedFreezesTimeButNotTheTween)
{
    FixedLengthSource source(2.0f);
    CountingController controller(&source, nullptr);
    controller.SetPlaying(true);
    controller.SetPaused(true);
    controller.StartTween(ruAnimationTweenType_Linear, 0.0f, 1.0f);
    // A quarter of the one-second tween takes the weight from 1 to 0.75, while the pause holds the
    // time at 0.
    controller.Update(0.25f);
    EXPECT_EQ(controller.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(controller.GetWeight(), 0.75f);
    controller.SetPlaybackSpeed(2.0f);
    controller.SetPaused(false);
    // The speed of 2 turns the step of 0.25 into 0.5 s of playback. The tween takes the step as it
    // is, so the weight drops by another 0.25 only.
    controller.Update(0.25f);
    EXPECT_FLOAT_EQ(controller.GetTime(), 0.5f);
    EXPECT_FLOAT_EQ(controller.GetWeight(), 0.5f);
}

TEST(Controller, TweensFollowTheirCurvesAndEndOnTheTarget)
{
    // The source is longer than the 2.1 s played here, so the end of playback can't interfere with
    // the tween.
    FixedLengthSource source(10.0f);
    for (const ruAnimationTweenType type : {ruAnimationTweenType_Linear, ruAnimationTweenType_Smooth})
    {
        CountingController controller(&source, nullptr);
        controller.SetWeight(0.2f);
        controller.StartTween(type, 1.0f, 2.0f);
        EXPECT_TRUE(controller.IsPlaying());
        for (int step = 1; step <= 3; ++step)
        {
            controller.Update(0.5f);
            const float progress = 0.25f * static_cast<float>(step);
            // The smooth curve squares the progress. Halfway, the linear weight is 0.2 + 0.8 x 0.5
            // = 0.6 and the smooth one 0.2 + 0.8 x 0.25 = 0.4.
            const float shape = type == ruAnimationTweenType_Smooth ? progress * progress : progress;
            EXPECT_FLOAT_EQ(controller.GetWeight(), 0.2f + 0.8f * shape) << type << " step " << step;
        }
        // This brings the total to 2.1 s, past the tween's 2 s. The weight must stop exactly on
        // the target and not overshoot, and the tween type goes back to none.
        controller.Update(0.6f);
        EXPECT_EQ(controller.GetWeight(), 1.0f);
        EXPECT_EQ(controller.GetTweenType(), ruAnimationTweenType_None);
    }
}

TEST(Controller, TweensStartAndStopThePlayback)
{
    FixedLengthSource source(10.0f);
    CountingController controller(&source, nullptr);
    controller.SetWeight(0.0f);
    controller.StartTween(ruAnimationTweenType_Linear, 0.0f, 1.0f);
    EXPECT_FALSE(controller.IsPlaying());  // from 0 to 0 leaves playing as it was

    // From a weight above 0 the same tween does start playback, since there is something to fade
    // out.
    controller.SetWeight(0.5f);
    controller.StartTween(ruAnimationTweenType_Linear, 0.0f, 1.0f);
    EXPECT_TRUE(controller.IsPlaying());
    controller.Update(1.0f);
    EXPECT_FALSE(controller.IsPlaying());  // reaching weight 0 stops it

    controller.SetWeight(0.5f);
    controller.StartTween(ruAnimationTweenType_Linear, 1.0f, 1.0f);
    // The tween is still at its start here, so only the call to SetPlaying can have ended it.
    controller.SetPlaying(false);
    EXPECT_EQ(controller.GetTweenType(), ruAnimationTweenType_None);  // stopping cancels the tween
}

TEST(Controller, AStepOfNoTimeLeavesATweenAlone)
{
    FixedLengthSource source(10.0f);
    // A tween of duration 0: the first positive step finishes it; a step of 0 before it changes nothing.
    CountingController sudden(&source, nullptr);
    sudden.SetWeight(0.25f);
    sudden.StartTween(ruAnimationTweenType_Smooth, 0.75f, 0.0f);
    // With a duration of 0 and a step of 0, progress taken as elapsed time over duration would be
    // 0 / 0, which is not a number. The step has to be passed over before such a division.
    sudden.Update(0.0f);
    EXPECT_EQ(sudden.GetWeight(), 0.25f);
    EXPECT_EQ(sudden.GetTweenType(), ruAnimationTweenType_Smooth);
    sudden.Update(0.01f);
    EXPECT_EQ(sudden.GetWeight(), 0.75f);

    // A fade-in from 0 is not stopped by a step of 0.
    CountingController fading(&source, nullptr);
    fading.SetWeight(0.0f);
    fading.StartTween(ruAnimationTweenType_Linear, 1.0f, 1.0f);
    // The weight is still 0 after this step, which must not be taken for a fade-out that has
    // reached its end, or a fade-in could not get past an empty first frame.
    fading.Update(0.0f);
    EXPECT_TRUE(fading.IsPlaying());
    fading.Update(0.5f);
    EXPECT_FLOAT_EQ(fading.GetWeight(), 0.5f);
}

TEST(Controller, SetTimeFoldsByPlaybackType)
{
    const struct
    {
        ruAnimationPlaybackType type;
        float time;
        float folded;
    } cases[] = {
        {ruAnimationPlaybackType_Once, -1.0f, 0.0f},
        {ruAnimationPlaybackType_Hold, 5.0f, 2.0f},
        {ruAnimationPlaybackType_Loop, 5.0f, 1.0f},
        {ruAnimationPlaybackType_Loop, 4.0f, 2.0f},
        {ruAnimationPlaybackType_Loop, 2.0f, 2.0f},
        {ruAnimationPlaybackType_Loop, -0.5f, 1.5f},
        {ruAnimationPlaybackType_Loop, -4.5f, 1.5f},
        {ruAnimationPlaybackType_Loop, std::numeric_limits<float>::infinity(), 0.0f},
        {ruAnimationPlaybackType_PingPong, 3.0f, 1.0f},  // 1.5 lengths gives half of one
        {ruAnimationPlaybackType_PingPong, 9.0f, 1.0f},
        {ruAnimationPlaybackType_PingPong, -1.0f, 1.0f},
        {static_cast<ruAnimationPlaybackType>(9), 5.0f, 5.0f},
    };
    FixedLengthSource source(2.0f);
    for (const auto& fold : cases)
    {
        CountingController controller(&source, nullptr);
        // The type has to be set before the time, because SetTime folds by the type in force when
        // it is called.
        controller.SetPlaybackType(fold.type);
        // A loop takes -4.5 to 1.5 here, however many lengths below 0, where a reverse update adds
        // only one. Ping-pong keeps the fraction of a length: 9 is 4.5 lengths, which gives half a
        // length, or 1.
        controller.SetTime(fold.time);
        EXPECT_FLOAT_EQ(controller.GetTime(), fold.folded) << fold.type << " at " << fold.time;
        // Setting the time leaves the direction alone, even for ping-pong, which turns round when
        // an update passes an end.
        EXPECT_FALSE(controller.GetPlayReverse());
    }
}

TEST(Controller, FinishesWithinTime)
{
    FixedLengthSource source(2.0f);
    CountingController controller(&source, nullptr);
    EXPECT_TRUE(controller.IsFinished());  // stopped
    controller.SetPlaying(true);
    controller.SetTime(1.5f);
    EXPECT_FALSE(controller.FinishesWithinTime(0.25f));
    // From 1.5 there is exactly 0.5 left, and reaching the end counts as finishing, so the bound
    // is inclusive.
    EXPECT_TRUE(controller.FinishesWithinTime(0.5f));
    controller.SetPlayReverse(true);
    // In reverse the distance is measured to 0, so the same position now needs the full 1.5.
    EXPECT_TRUE(controller.FinishesWithinTime(1.5f));
    EXPECT_FALSE(controller.FinishesWithinTime(1.0f));
    for (const auto type : {ruAnimationPlaybackType_Loop, ruAnimationPlaybackType_PingPong})
    {
        controller.SetPlaybackType(type);
        // Loop and ping-pong have no end to reach, so no amount of time is enough while they play.
        EXPECT_FALSE(controller.FinishesWithinTime(100.0f));
    }
}
