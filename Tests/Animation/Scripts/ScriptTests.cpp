/*
 * Checks how a script controller drives other controllers on the same actor from timed events, and
 * how a script is cloned and serialised. The fixture registers two target controllers first; a
 * test then fills the script with events that name their target, and steps the script by hand.
 * Each step advances the script's time and then applies its events, so expected values follow from
 * where that time falls between an event's start and end. The last two tests need no actor and
 * work on scripts alone.
 */
#include "AnimationTestSupport.h"
#include "RU_AnimationActor.h"
#include "RU_AnimationControllerScript.h"
#include "RU_AnimationPrototype.h"
#include "RU_AnimationScript.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// An actor with a 4-second "Walk" and a "Fade" controller, then a script controller over a 10-second script.
class ScriptOnActor : public ::testing::Test
{
protected:
    // The targets are named and registered here, before any script controller exists, because
    // events find their targets by these names.
    ScriptOnActor()
    {
        m_walkSource.SetName("Walk");
        m_fadeSource.SetName("Fade");
        m_script->SetName("Script");
        m_script->SetLength(10.0f);
        m_walk = m_actor.RegisterAnimation(&m_walkSource);
        m_fade = m_actor.RegisterAnimation(&m_fadeSource);
    }

    // Registers the script on first use, so a test can add its events beforehand or call this
    // early to fix the registration order. The cast is unchecked and relies on the actor returning
    // a script controller for a script source. Playing is switched on because a stopped script
    // keeps its time, and Step would then go nowhere.
    ruAnimationControllerScript& Controller()
    {
        if (m_controller == nullptr)
        {
            m_controller = static_cast<ruAnimationControllerScript*>(m_actor.RegisterAnimation(m_script.get()));
            m_controller->SetPlaying(true);
        }
        return *m_controller;
    }

    /// One frame of the script alone: its step, then its application.
    void Step(float dt)
    {
        Controller().Update(dt);
        Controller().Apply();
    }

    // Entry and exit are fractions of the target's length, not seconds: on the 4-second walk, an
    // entry of 0.25 means 1 second. The script owns the returned event, so it is only filled in
    // here.
    void AddPlay(float start, float end, float entry, float exit)
    {
        ruAnimationScriptEvent* event = m_script->GetNewScriptEvent("Walk");
        event->m_type = OsterikScriptEventType_Play;
        event->m_startTime = start;
        event->m_endTime = end;
        event->SetValue1Float(entry);
        event->m_value2 = exit;
    }

    // The weight runs linearly from one value to the other over the event; equal values give a
    // constant weight wherever the script stands inside it.
    void AddWeight(float start, float end, float from, float to)
    {
        ruAnimationScriptEvent* event = m_script->GetNewScriptEvent("Fade");
        event->m_type = OsterikScriptEventType_Weight;
        event->m_startTime = start;
        event->m_endTime = end;
        event->SetValue1Float(from);
        event->m_value2 = to;
    }

    // Declaration order matters from here on. Members are destroyed in reverse, so the actor goes
    // before the prototype, the script and the sources it was given, and the prototype already
    // exists when the actor's initialiser takes its address.
    FixedLengthSource m_walkSource{4.0f};
    FixedLengthSource m_fadeSource{1.0f};
    std::unique_ptr<ruAnimationScript> m_script = std::make_unique<ruAnimationScript>();
    ruAnimationPrototype m_prototype;
    ruAnimationActor m_actor{&m_prototype};
    ruAnimationController* m_walk = nullptr;
    ruAnimationController* m_fade = nullptr;
    // Stays null until Controller() is first called; the actor supplies the pointer.
    ruAnimationControllerScript* m_controller = nullptr;
};
}  // namespace

TEST_F(ScriptOnActor, APlayEventPlacesItsControllerInStepAndStopsItAfterwards)
{
    AddPlay(1.0f, 3.0f, 0.0f, 1.0f);
    Step(2.0f);
    // The target counts as playing but is also paused: the script places its time directly, so the
    // target does not advance by itself.
    EXPECT_TRUE(m_walk->IsPlaying());
    EXPECT_TRUE(m_walk->IsPaused());
    EXPECT_FALSE(m_walk->GetPlayReverse());
    EXPECT_FLOAT_EQ(m_walk->GetTime(), 2.0f);  // the middle of the walk's 4 seconds
    Step(1.0f);                                // landing on the end crosses it
    EXPECT_FALSE(m_walk->IsPlaying());
    EXPECT_EQ(m_walk->GetTime(), 0.0f);
}

TEST_F(ScriptOnActor, AHeldControllerStaysAtTheEndOrTheEntryItLeftBy)
{
    AddPlay(1.0f, 3.0f, 0.25f, 0.75f);
    Step(2.0f);
    m_walk->SetPlaybackType(ruAnimationPlaybackType_Hold);
    // The script goes from 2.0 to 3.5, past the event's end at 3.0. With Hold the target stays at
    // 0.75 of 4 seconds, where the previous test's target stopped and went back to 0.
    Step(1.5f);
    EXPECT_TRUE(m_walk->IsPlaying());
    EXPECT_FLOAT_EQ(m_walk->GetTime(), 3.0f);  // the exit point

    // Backwards through the event: the reverse flag, then the entry point as it leaves by the start.
    Controller().SetPlayReverse(true);
    // Back from 3.5 to 2.0, the middle of the event: halfway between 0.25 and 0.75 is 0.5, or 2
    // seconds of the walk.
    Step(1.5f);
    EXPECT_TRUE(m_walk->GetPlayReverse());
    EXPECT_FLOAT_EQ(m_walk->GetTime(), 2.0f);
    // Now at 0.5, before the start at 1.0, so the target rests on the entry: 0.25 of 4 seconds.
    Step(1.5f);
    EXPECT_FLOAT_EQ(m_walk->GetTime(), 1.0f);
}

TEST_F(ScriptOnActor, AWeightEventFadesAndHoldsItsEnds)
{
    AddWeight(0.5f, 1.5f, 0.0f, 1.0f);
    m_fade->StartTween(ruAnimationTweenType_Linear, 0.2f, 5.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.5f);
    EXPECT_EQ(m_fade->GetTweenType(), ruAnimationTweenType_None);  // the script's weight cancels the tween
    // At 2.0 the script has passed the end at 1.5, and the final weight is applied in full
    // although no step landed on the end.
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 1.0f);
    Controller().SetPlayReverse(true);
    // From 2.0 back to 0.25 jumps over the whole event in one step, and the starting weight still
    // has to be applied.
    Step(1.75f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.0f);
}

TEST_F(ScriptOnActor, EventsAtTheirExactEdgesAndStillScripts)
{
    AddWeight(1.0f, 2.0f, 0.0f, 1.0f);
    m_fade->SetWeight(0.7f);
    Step(1.0f);  // now = start: not inside, and nothing crossed
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.7f);

    Controller().SetPlaybackSpeed(0.0f);
    // 1.5 is the middle of the event, so a running script would have set the weight to 0.5 here.
    Controller().SetTime(1.5f);
    Controller().Apply();
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.7f);  // a script at speed 0 applies nothing

    // A stopped script keeps its time.
    Controller().SetPlaybackSpeed(1.0f);
    Controller().SetPlaying(false);
    Controller().Update(1.0f);
    EXPECT_FLOAT_EQ(Controller().GetTime(), 1.5f);
}

TEST_F(ScriptOnActor, ARemovedEventNoLongerDrivesItsController)
{
    AddWeight(0.0f, 10.0f, 0.0f, 1.0f);
    ruAnimationScriptEvent* weight = m_script->GetEvents().front().get();
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.1f);

    // Shares its target name with the listed event, so this also shows that removal goes by the
    // object and not by the name.
    ruAnimationScriptEvent stranger("Fade");
    m_script->RemoveScriptEvent(&stranger);  // not in the list: nothing happens
    EXPECT_EQ(m_script->GetEventCount(), 1);
    m_script->RemoveScriptEvent(weight);
    EXPECT_EQ(m_script->GetEventCount(), 0);
    m_fade->SetWeight(0.7f);
    // The script reaches 2.0, where the removed event would have set 0.2.
    Step(1.0f);  // the controller refreshed: it drives nothing, and holds no event that has gone
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.7f);
}

TEST_F(ScriptOnActor, OwnedControllersStopBeforeTheEventsRun)
{
    // Listing the walk in the script's defaults is what makes the script reset it: no event names
    // it, yet it ends up stopped and back to Once.
    m_script->CreateNewControllerDefaults("Walk");
    ruAnimationScriptEvent* retype = m_script->GetNewScriptEvent("Fade");
    retype->m_type = OsterikScriptEventType_PlaybackType;
    retype->m_startTime = 0.0f;
    retype->m_endTime = 5.0f;
    retype->SetValue1Int(ruAnimationPlaybackType_Loop);
    m_walk->SetPlaying(true);
    m_walk->SetPlaybackType(ruAnimationPlaybackType_Hold);
    Step(1.0f);
    EXPECT_FALSE(m_walk->IsPlaying());
    EXPECT_EQ(m_walk->GetPlaybackType(), ruAnimationPlaybackType_Once);
    EXPECT_EQ(m_fade->GetPlaybackType(), ruAnimationPlaybackType_Loop);
}

TEST_F(ScriptOnActor, ControllersRegisteredAfterTheScriptAreSeenOnceItRefreshes)
{
    AddWeight(0.0f, 10.0f, 0.5f, 0.5f);
    // Called for its side effect: the script must be registered before the late source is.
    Controller();
    FixedLengthSource late(1.0f);
    late.SetName("Late");
    ruAnimationController* lateController = m_actor.RegisterAnimation(&late);
    m_script->GetNewScriptEvent("Late")->m_type = OsterikScriptEventType_Weight;  // refreshes
    // New events go to the front of the list, so this is the one just added for "Late". Its fields
    // are filled in after the refresh and still take effect on the next step.
    ruAnimationScriptEvent* event = m_script->GetEvents().front().get();
    event->m_startTime = 0.0f;
    event->m_endTime = 10.0f;
    event->SetValue1Float(0.25f);
    event->m_value2 = 0.25f;
    Step(1.0f);
    EXPECT_FLOAT_EQ(lateController->GetWeight(), 0.25f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 0.5f);
    EXPECT_EQ(m_script->GetAnimatedNodeNameCount(), 1);
    EXPECT_EQ(m_script->GetAnimatedNodeName(0), "Script");
}

TEST_F(ScriptOnActor, DeletingTheScriptFirstLeavesItsControllersInert)
{
    AddWeight(0.0f, 10.0f, 0.5f, 0.5f);
    Step(1.0f);
    // Destroys the script while the actor still holds its controller, which must then neither
    // advance nor apply anything.
    m_script.reset();
    EXPECT_TRUE(m_controller->IsDetached());
    m_fade->SetWeight(1.0f);
    m_actor.SetAlwaysApply(true);
    // A live script would move to 1.5 and put the fade's weight back to 0.5.
    m_actor.UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(m_fade->GetWeight(), 1.0f);
    EXPECT_FLOAT_EQ(m_controller->GetTime(), 1.0f);
}

TEST(Script, ClonesHoldTheirListsInReverseOrder)
{
    ruAnimationScript script;
    script.SetLength(3.0f);
    script.GetNewScriptEvent("B");
    script.GetNewScriptEvent("A")->m_endTime = 2.0f;  // list order A, B
    script.CreateNewControllerDefaults("X");
    script.CreateNewControllerDefaults("Y");
    // Clone returns a raw pointer that the caller must delete, hence the immediate wrapping.
    const std::unique_ptr<ruAnimationSource> copy(script.Clone());
    const auto& events = static_cast<ruAnimationScript&>(*copy).GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.front()->m_controllerName, "B");
    EXPECT_EQ(events.back()->m_controllerName, "A");
    EXPECT_EQ(events.back()->m_endTime, 2.0f);
    EXPECT_EQ(static_cast<ruAnimationScript&>(*copy).GetControllerDefaults().front().m_controllerName, "X");
    EXPECT_FLOAT_EQ(copy->GetLength(), 3.0f);
}

TEST(Script, RecordsKeepEveryEventInBothForms)
{
    // Runs the same round trip through the text form and then the binary form.
    for (const bool binary : {false, true})
    {
        ruAnimationScript script;
        script.SetLength(6.5f);
        ruAnimationScriptEvent* retype = script.GetNewScriptEvent("Walk");
        retype->m_type = OsterikScriptEventType_PlaybackType;
        retype->SetValue1Int(ruAnimationPlaybackType_PingPong);  // an integer in the float's bits
        retype->m_startTime = 0.5f;
        ruAnimationScriptEvent* play = script.GetNewScriptEvent("Run");
        play->m_type = OsterikScriptEventType_Play;
        play->SetValue1Float(0.25f);
        play->m_value2 = 0.75f;
        play->m_endTime = 4.0f;

        const std::string record =
            qlTestWritten(binary, [&](qlSerialiser& serialiser) { script.SerialiseData(serialiser); });
        ruAnimationScript read;
        // Reading must replace what the script already holds; if this event survived, the count
        // below would be 3.
        read.GetNewScriptEvent("Stale");
        ASSERT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) { read.SerialiseData(serialiser); }));
        // Writing the read script again must reproduce the record exactly, which also covers
        // fields not checked one by one.
        EXPECT_EQ(qlTestWritten(binary, [&](qlSerialiser& serialiser) { read.SerialiseData(serialiser); }), record);
        ASSERT_EQ(read.GetEventCount(), 2);
        const ruAnimationScriptEvent& first = *read.GetEvents().front();
        const ruAnimationScriptEvent& second = *read.GetEvents().back();
        // Reading keeps the list order, unlike cloning: "Run" was added last, so it was at the
        // front when written and is still there.
        EXPECT_EQ(first.m_controllerName, "Run");
        EXPECT_EQ(first.GetValue1Float(), 0.25f);
        EXPECT_EQ(first.m_endTime, 4.0f);
        EXPECT_EQ(second.m_type, OsterikScriptEventType_PlaybackType);
        EXPECT_EQ(second.GetValue1Int(), ruAnimationPlaybackType_PingPong) << binary;
        EXPECT_FLOAT_EQ(read.GetLength(), 6.5f);
    }
}
