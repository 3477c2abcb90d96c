#pragma once

#include "RU_AnimationScriptEvent.h"
#include "RU_AnimationSource.h"
#include "RU_AnimationSourceFactory.h"

#include <list>
#include <memory>
#include <vector>

class ruAnimationControllerScript;
class ruAnimationControllerSetup;

/// A source that plays no keys itself: its controller runs a timeline of its own, and events on it drive the
/// actor's other controllers, found by their sources' names. The script also lists the names of controllers it
/// owns, which it stops at every application before the events run.
///
/// Every change to the events or the defaults refreshes the script's live controllers. Deleting the script
/// detaches them: a detached controller does nothing more.
class ruAnimationScript : public ruAnimationSource
{
public:
    static constexpr int c_codeVersion = 1;

    /// A controller the script owns.
    struct ControllerDefaults
    {
        nuxString m_controllerName;
        ruAnimationControllerSetup* m_setup = nullptr;  ///< never set by the library
    };

    ruAnimationScript() = default;
    /// The length, the events and the defaults, each list in reverse order; no live controllers.
    ruAnimationScript(const ruAnimationScript& other);
    ~ruAnimationScript() override;

    void TransformCoordinates(const mlTransform& /*transform*/) override {}
    float GetLength() const override { return m_length; }
    const nuxString& GetSourceType() const override { return TypeName(); }
    int GetMemorySize() const override { return 0; }
    ruAnimationSource* Clone() const override { return new ruAnimationScript(*this); }
    /// The live controllers.
    int GetAnimatedNodeNameCount() const override { return static_cast<int>(m_controllers.size()); }
    /// The name of live controller `index`'s source.
    const nuxString& GetAnimatedNodeName(int index) const override;
    ruAnimationController* GetController(ruAnimationActor* actor) override;
    void SerialiseData(qlSerialiser& serialiser) override;
    int GetCodeVersion() const override { return c_codeVersion; }

    /// "ruAnimationScript".
    static const nuxString& TypeName();

    void SetLength(float length) { m_length = length; }
    /// A new event of type 0 for the named controller, at the front of the list, for the caller to fill in.
    ruAnimationScriptEvent* GetNewScriptEvent(const nuxString& controllerName);
    /// Deletes `event` when it is one of the script's.
    void RemoveScriptEvent(ruAnimationScriptEvent* event);
    /// A new defaults entry at the front of its list.
    ControllerDefaults* CreateNewControllerDefaults(const nuxString& controllerName);
    void RefreshControllers();

    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    const std::list<std::unique_ptr<ruAnimationScriptEvent>>& GetEvents() const { return m_events; }
    const std::list<ControllerDefaults>& GetControllerDefaults() const { return m_defaults; }

    /// Called by the script's controllers as they are made and destroyed.
    void AddLiveController(ruAnimationControllerScript* controller);
    void RemoveLiveController(ruAnimationControllerScript* controller);

private:
    void RemoveAllEvents();

    float m_length = 0.0f;
    std::list<std::unique_ptr<ruAnimationScriptEvent>> m_events;
    std::list<ControllerDefaults> m_defaults;
    std::vector<ruAnimationControllerScript*> m_controllers;
};

using ruAnimationScriptFactory = ruAnimationSourceFactoryTemplate<ruAnimationScript>;
