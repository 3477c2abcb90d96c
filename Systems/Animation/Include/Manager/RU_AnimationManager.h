#pragma once

#include "NUX_String.h"

class nuxProfiler;
class ruAnimationActor;
class ruAnimationPrototype;
class ruAnimationSourceSet;

/// The animation library's registry of every actor, prototype and source set alive, its start, shutdown and
/// per-frame update, and its load-error channel. Every animation record reports what it cannot read here and
/// goes on; the default handler ignores the reports, and a game may install its own.
///
/// The registry keeps objects in the order they registered, so that runs repeat; it holds pointers only and
/// deletes nothing.
class ruAnimationManager
{
public:
    /// Receives the library's load problems and warnings.
    class ErrorHandler
    {
    public:
        constexpr ErrorHandler() = default;
        ErrorHandler(const ErrorHandler&) = delete;
        ErrorHandler& operator=(const ErrorHandler&) = delete;
        virtual ~ErrorHandler() = default;

        virtual void HandleFileError(nuxString message) const = 0;
        virtual void DisplayWarning(nuxString message) const = 0;
    };

    /// Ignores everything.
    class DefaultErrorHandler final : public ErrorHandler
    {
    public:
        constexpr DefaultErrorHandler() = default;
        void HandleFileError(nuxString /*message*/) const override {}
        void DisplayWarning(nuxString /*message*/) const override {}
    };

    /// The profiler's tasks.
    enum ProfilerTask
    {
        ProfilerTask_Actors = 0,
        ProfilerTask_AfterActors = 1,
        ProfilerTask_Count = 4,
    };

    /// Starts the channels and sources; leaves no state behind.
    static void Startup();
    /// Forgets every actor, prototype and source set; deletes none.
    static void Shutdown();
    /// One frame of every actor, in registration order.
    static void Update(float dt);

    /// A new actor built from the first prototype named exactly `name`; null when there is none.
    static ruAnimationActor* CreateActor(const nuxString& name);
    static ruAnimationPrototype* FindPrototype(const nuxString& name);
    static ruAnimationSourceSet* FindSourceSet(const nuxString& name);
    /// Iteration in registration order; null at the end or for an object that is not registered.
    static ruAnimationPrototype* GetFirstPrototype();
    static ruAnimationPrototype* GetNextPrototype(ruAnimationPrototype* prototype);
    static ruAnimationSourceSet* GetFirstSourceSet();
    static ruAnimationSourceSet* GetNextSourceSet(ruAnimationSourceSet* set);
    static int GetActorCount();
    static ruAnimationActor* GetActor(int index);

    static void AddActor(ruAnimationActor* actor);
    static void RemoveActor(ruAnimationActor* actor);
    static void AddPrototype(ruAnimationPrototype* prototype);
    static void RemovePrototype(ruAnimationPrototype* prototype);
    static void AddSourceSet(ruAnimationSourceSet* set);
    static void RemoveSourceSet(ruAnimationSourceSet* set);

    /// Builds every actor that still holds embedded-actor data, and those that building adds, until none is left.
    static void BuildEmbeddedActors();

    /// Installs `handler`, which must outlive its use; null puts the default handler back.
    static void SetErrorHandler(const ErrorHandler* handler);
    static const ErrorHandler& GetErrorHandler();
    /// Passes a copy of `message` to the handler's HandleFileError.
    static void FileLoadError(const nuxString& message);

    /// Times the actors' updates; reset every 62nd update.
    static nuxProfiler& GetActorProfiler();
};
