#pragma once

#include "NUX_String.h"

class plCollisionMaterial;

/// The collision library's spine: fixed pools allocated once by Startup and given back by Shutdown. Materials are
/// taken from their pool by CreateMaterial and never returned before Shutdown; the collision scene's three surface
/// materials count against it.
class plCollisionManager
{
public:
    /// Starts the manager with pools of the given sizes; does nothing when it is already started.
    static void Startup(int maxEntities, int maxPairs, int maxEvents, int maxMaterials);
    static void Shutdown();
    static bool IsStarted() { return s_data != nullptr; }

    /// The lowest free material, initialised and named. Reports "material count exceded" once all but one
    /// material are in use and "material already exists" for each material of the same name, and creates it all
    /// the same; null, after the first report, when the pool is empty or the manager is not started.
    static plCollisionMaterial* CreateMaterial(const nuxString& name);
    /// The newest material of that name, or null.
    static plCollisionMaterial* GetMaterial(const nuxString& name);

private:
    struct Data;
    static Data* s_data;
};
