#pragma once

#include "ZL_Color.h"

#include <cstdint>
#include <memory>

class mlMatrix3x4;
class mlMatrix4x4;
class zlCamera;
class zlDisplayList;
class zlDisplayListPerNode;
class zlScene;
class zlSceneNode;
class zlViewport;

/// Draws one scene through one camera into one rectangle of the screen: each `Render` empties the display
/// lists, culls the scene into them, clears the viewport, applies the scene's lighting and draws the lists in
/// order, then an optional border. A display may render inside another one's drawing; the outer display's
/// camera, projection and lighting are back in force when the inner one ends.
///
/// The camera and viewport are not owned. Without either, with scene displays switched off or without a
/// render device, a display draws nothing.
class zlSceneDisplay
{
public:
    static constexpr int c_displayListCount = 8;
    static constexpr int c_defaultListCapacity = 5000;

    /// The first display alive creates the shared default list, which every display draws list 0 into.
    zlSceneDisplay();
    zlSceneDisplay(const zlSceneDisplay&) = delete;
    zlSceneDisplay& operator=(const zlSceneDisplay&) = delete;
    /// The last display alive deletes the shared default list.
    virtual ~zlSceneDisplay();

    virtual void Render();
    virtual void SetViewport(zlViewport* viewport);
    /// Takes the camera's scene; a camera outside a scene is refused and leaves the display without one. A null
    /// camera leaves the scene as it was.
    virtual void SetCamera(zlCamera* camera);
    /// Index 0 to 7; the list is not owned.
    virtual void SetDisplayList(int index, zlDisplayList* list);
    virtual zlDisplayList* GetDisplayList(int index) const;
    /// Culls the scene into the lists through the camera, and hands the device the camera's transforms.
    virtual void Cull();
    /// Culls the traversal root, or the whole scene without one.
    virtual void TraverseScene();

    zlViewport* GetViewport() const;
    zlCamera* GetCamera() const;
    zlScene* GetScene() const;
    void SetBackgroundColor(const zlColor& color);
    const zlColor& GetBackgroundColor() const;
    void SetBorderColor(const zlColor& color);
    /// Pixels; 0 or less draws no border.
    void SetBorderWidth(int width);
    /// Scales of the camera's forward, left and up axes.
    void SetAxisScales(float forward, float left, float up);
    void GetAxisScales(float& forward, float& left, float& up) const;
    /// A node is culled when (attributes & mask) == value; 2 and 2 at first.
    void SetAttributeFilter(uint32_t mask, uint32_t value);
    uint32_t GetAttributeMask() const;
    uint32_t GetAttributeValue() const;
    /// The word the device viewport carries.
    void SetViewportWord(uint32_t word);
    /// Culling starts here when set, instead of at the scene.
    void SetTraversalRoot(zlSceneNode* root);
    /// Clearing is switched on with these; depth is cleared with the colour, or after drawing, or both.
    void SetDepthClearMode(bool clearDepthWithColor, bool clearDepthAfterRendering);
    void SetClearEnabled(bool enabled);
    /// -1 outside the drawing of the lists.
    int GetCurrentDisplayListIndex() const;
    /// Counts the frames this display has rendered.
    int GetCurrentFrame() const;
    bool IsRendering() const;
    const mlMatrix4x4& GetProjectionMatrix() const;
    const mlMatrix4x4& GetViewMatrix() const;

    static zlDisplayListPerNode* GetDefaultDisplayList();
    static int GetInstanceCount();
    static bool IsAnyInstanceRendering();

private:
    struct Data;
    struct InternalData;

    void EndRenders();
    void RestoreOuterDisplay(zlSceneDisplay* outer);
    void SetDeviceViewport() const;
    void DrawBorder() const;

    std::unique_ptr<Data> m_data;
};

/// The display inside `Render`, null otherwise.
zlSceneDisplay* zlGetSceneDisplay();
extern zlSceneDisplay* g_currentSceneDisplay;
/// The world-to-camera matrix of the display culled last.
extern mlMatrix3x4 g_worldToCameraSpace;
/// The projection of the display culled last: tangent of half the field of view, the field of view in radians,
/// the clip range and the aspect (height over width).
extern float g_ps2CurrentTanHalfFOV;
extern float g_ps2CurrentFieldOfView;
extern float g_ps2CurrentNearClip;
extern float g_ps2CurrentFarClip;
extern float g_ps2CurrentAspectRatio;
