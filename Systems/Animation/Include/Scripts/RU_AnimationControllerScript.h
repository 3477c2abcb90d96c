#pragma once

#include "RU_AnimationController.h"

#include <vector>

class ruAnimationScript;
class ruAnimationScriptEvent;

/// Runs a script's timeline on one actor and, at each application, stops the controllers the script owns and
/// has the events position, fade or retype the controllers they name. The driven controllers are paused and
/// placed by the script, so their own updates do not move them. Applying allocates nothing.
class ruAnimationControllerScript : public ruAnimationController
{
public:
    ruAnimationControllerScript(ruAnimationScript* script, ruAnimationActor* actor);
    /// Leaves the script's live controllers unless the script is gone.
    ~ruAnimationControllerScript() override;

    /// While playing: remembers the time before the step, then the base step.
    void Update(float dt) override;
    void Apply() override;

    /// Looks the controllers of the script's events and defaults up on the actor again.
    void Refresh();
    /// The script is going away: the controller does nothing more.
    void Detach();
    bool IsDetached() const { return m_script == nullptr; }

    float GetPreviousTime() const { return m_previousTime; }

private:
    struct EventPair
    {
        ruAnimationController* m_controller = nullptr;  ///< null when the actor has none of that name
        const ruAnimationScriptEvent* m_event = nullptr;
    };

    /// Speeds within this of 0 apply nothing.
    static constexpr float c_stillSpeed = 0.001f;

    void ApplyEvent(ruAnimationController& controller, const ruAnimationScriptEvent& event) const;

    ruAnimationScript* m_script = nullptr;
    float m_previousTime = 0.0f;
    std::vector<EventPair> m_eventPairs;
    std::vector<ruAnimationController*> m_defaultControllers;
};
