#pragma once

#include "ML_Matrix3x4.h"
#include "ML_Vector3D.h"
#include "ZL_RenderStates.h"

#include <cstdint>

class zlSceneDisplay;
class zlxEffectBase;
class zlxEffectDisplayList;

/// Steps the effects on its update list once a frame, keeps the effect display lists that groups cull into and
/// draws them, and keeps the camera's motion per scene display.
///
/// The game calls Startup, then each frame Update (before drawing) and RenderDisplayLists (after the scene
/// displays have rendered), and Shutdown. Emitters join the update list when made and leave it when deleted; an
/// emitter in a group is also stepped by the group's scene update while that path is allowed, so a game that keeps
/// both paths on steps it twice a frame. The display lists stay the game's.
class zlxEffectManager
{
public:
    enum DisplayListMode : int32_t
    {
        DisplayListMode_Direct = 0,        ///< every effect is drawn by its group
        DisplayListMode_DisplayLists = 1,  ///< effects with a list index go to the display lists
    };

    static constexpr int c_displayListCount = 8;
    static constexpr int c_pixelBlendModeCount = 14;
    static constexpr int c_displayInstanceCount = 4;

    /// One scene display's camera as last seen: the camera's own transform matrix and how it moved between the
    /// last two frames.
    struct DisplayInstance
    {
        const zlSceneDisplay* display = nullptr;
        int32_t frame = 0;
        mlMatrix3x4 cameraMatrix;
        mlVector3D cameraDeltaLinear;
        mlVector3D cameraDeltaAngular;
    };

    static void Startup();
    /// Frees the update lists' storage; effects, groups and display lists are not touched.
    static void Shutdown();
    /// Sets the time step and updates every effect on the list. Effects added meanwhile join from the next
    /// update; effects removed meanwhile are still updated if not yet reached, deleted ones are not.
    static void Update(float timeStep);
    /// Draws and empties each display list, in slot order.
    static void RenderDisplayLists();

    static void SetDisplayListMode(DisplayListMode mode) { s_displayListMode = mode; }
    static DisplayListMode GetDisplayListMode() { return s_displayListMode; }
    /// The list effects of `mode` go to when they name none; -1 for none. A mode outside 0 to 13 is ignored.
    static void SetDefaultDisplayList(zlPixelBlendMode mode, int index);
    /// The default list of a pixel blend mode, -1 for a mode outside 0 to 13.
    static int GetDefaultDisplayList(int pixelBlend);
    /// Slot 0 to 7, others ignored; the list stays the caller's. Null empties the slot.
    static void SetDisplayList(int index, zlxEffectDisplayList* list);
    /// The list in slot `index`, null for an empty slot or one outside 0 to 7.
    static zlxEffectDisplayList* GetDisplayList(int index);
    static void SetAllowUpdateViaSceneTree(bool allow) { s_allowUpdateViaSceneTree = allow; }
    static bool GetAllowUpdateViaSceneTree() { return s_allowUpdateViaSceneTree; }

    static void AddToUpdateList(zlxEffectBase* effect);
    static void RemoveFromUpdateList(zlxEffectBase* effect);
    static bool IsInUpdateList(zlxEffectBase* effect);
    /// Called by every effect's destructor: the effect leaves the update list at once, and the update in progress,
    /// if any, does not reach it.
    static void ForgetDeletedEffect(zlxEffectBase* effect);

    /// The display's record, its camera's motion brought up to the display's current frame. Four displays are
    /// kept; a fifth forgets the others.
    static DisplayInstance& GetCurrentDisplayInstance(const zlSceneDisplay* display);

    /// The list index an effect goes to: its own when 0 or more, else the default of its pixel blend.
    static int GetEffectDisplayListIndex(const zlxEffectBase& effect);

private:
    static inline constinit bool s_lockEffectGroupUpdateList = false;
    static inline constinit int32_t s_defaultDisplayLists[c_pixelBlendModeCount] = {-1, -1, -1, -1, -1, -1, -1,
                                                                                    -1, -1, -1, -1, -1, -1, -1};
    static inline constinit zlxEffectDisplayList* s_displayLists[c_displayListCount] = {};
    static inline constinit DisplayListMode s_displayListMode = DisplayListMode_Direct;
    static inline constinit bool s_allowUpdateViaSceneTree = true;
    static inline constinit int32_t s_displayInstanceCount = 0;
    static DisplayInstance s_displayInstanceArray[c_displayInstanceCount];
};
