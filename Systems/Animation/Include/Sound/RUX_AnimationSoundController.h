#pragma once

#include "RU_AnimationController.h"

class ruxAnimationSoundSource;

/// Keeps a sound clip's timeline and calls startPlaying when the clip should begin sounding and stopPlaying when
/// it should stop. Both hooks do nothing here; a game derives from the controller to play and stop a voice. A
/// clip sounds only while it plays forward, and a loop restarts it: the stop hook on the update that wraps, the
/// start hook in the same update. SetPaused lasts only until the next update, which pauses exactly a stopped
/// controller. The reverse flag does not change the direction the time runs; a negative speed does.
class ruxAnimationSoundController : public ruAnimationController
{
public:
    ruxAnimationSoundController(ruxAnimationSoundSource* source, ruAnimationActor* actor);
    ~ruxAnimationSoundController() override = default;

    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    void Update(float dt) override;
    void Apply() override {}

    virtual void startPlaying() {}
    virtual void stopPlaying() {}

    /// The start hook has been called and the stop hook not yet.
    bool IsSounding() const { return m_sounding; }

private:
    void Stop();
    void CallStopHook();

    bool m_sounding = false;
};
