#pragma once

#include <typeinfo>

#include "NUX_String.h"

class zlSceneNode;

/// Makes scene nodes by their registered class name (the block type of their records) and maps a node's
/// type back to that name. Types are keyed by their name strings, so a class defined in the game module
/// finds the same entry as the library's copy of its type information.
class zlSceneNodeFactory
{
public:
    using Creator = zlSceneNode* (*)();

    /// Creates the maps and enters the queued static registrations in queue order.
    static void Startup();
    /// Destroys the maps; nothing is found until the next Startup.
    static void Shutdown();

    /// A later registration of a name replaces its creator; of a type, its name.
    static void RegisterClass(const char* name, const std::type_info& type, Creator creator);
    /// A new node, or null when the name is unknown or has no creator.
    static zlSceneNode* CreateInstance(const char* name);
    /// The registered name of `type`, or "" when it has none.
    static nuxString FindTypeClassName(const std::type_info& type);
};

/// A static object in a library's source file that queues one class for the factory's Startup.
/// Registrations made after Startup are not entered.
class zlSceneNodeClassRegistration
{
public:
    zlSceneNodeClassRegistration(const char* name, const std::type_info& type, zlSceneNodeFactory::Creator creator);
    zlSceneNodeClassRegistration(const zlSceneNodeClassRegistration&) = delete;
    zlSceneNodeClassRegistration& operator=(const zlSceneNodeClassRegistration&) = delete;
    /// The last one frees the queue.
    ~zlSceneNodeClassRegistration();
};

/// The creator of the library's own classes: a new default-constructed T.
template <typename T>
class zlSceneNodeMakerTemplate
{
public:
    static zlSceneNode* CreateInstance() { return new T; }
};
