/*
 * Holds the settings of a scene display and the globals that describe the display now rendering.
 * The setters only store values in the data block behind m_data; nothing reaches the device until
 * Render reads them. All displays share one default display list, created with the first instance
 * and deleted with the last. The projection globals are written as a set by Publish, both when a
 * display culls and when an outer display takes over again from a nested one.
 */
#include "ZL_SceneDisplay.h"

#include "ZL_Camera.h"
#include "ZL_Scene.h"
#include "ZL_SceneDisplayData.h"

// Null while no display is drawing; Render sets it and puts the outer display back when a nested
// one ends.
constinit zlSceneDisplay* g_currentSceneDisplay = nullptr;
constinit mlMatrix3x4 g_worldToCameraSpace;
constinit float g_ps2CurrentTanHalfFOV = 0.0f;
constinit float g_ps2CurrentFieldOfView = 0.0f;
constinit float g_ps2CurrentNearClip = 0.0f;
constinit float g_ps2CurrentFarClip = 0.0f;
constinit float g_ps2CurrentAspectRatio = 0.0f;

void zlSceneDisplayProjection::Publish() const
{
    g_ps2CurrentTanHalfFOV = tanHalfFieldOfView;
    g_ps2CurrentFieldOfView = fieldOfView;
    g_ps2CurrentNearClip = nearClip;
    g_ps2CurrentFarClip = farClip;
    g_ps2CurrentAspectRatio = aspect;
}

zlSceneDisplay::zlSceneDisplay() : m_data(new Data)
{
    // The count before the increment is tested, so only the step from 0 to 1 creates the shared
    // list.
    if (InternalData::s_instanceCount++ == 0)
    {
        InternalData::s_displayList = new zlDisplayListPerNode(c_defaultListCapacity);
    }
    // Slot 0 starts on the shared list; the other slots stay null, and Render skips them until a
    // list is set.
    SetDisplayList(0, InternalData::s_displayList);
}

zlSceneDisplay::~zlSceneDisplay()
{
    // The data block holds its lists as plain pointers, so this frees none of them. A list passed
    // to SetDisplayList stays the caller's to delete.
    m_data.reset();
    if (--InternalData::s_instanceCount == 0)
    {
        delete InternalData::s_displayList;
        InternalData::s_displayList = nullptr;
        // The spares are function-static and would otherwise outlive the last display.
        InternalData::SpareLists().clear();
    }
}

void zlSceneDisplay::SetViewport(zlViewport* viewport)
{
    m_data->viewport = viewport;
}

// The scene is looked up once, here, so a camera that later moves to another scene has to be set
// again. A null camera leaves the previous scene in place, while a camera without a scene is
// dropped, and Render then draws nothing.
void zlSceneDisplay::SetCamera(zlCamera* camera)
{
    m_data->camera = camera;
    if (camera == nullptr)
    {
        return;
    }
    m_data->scene = camera->GetScene();
    if (m_data->scene == nullptr)
    {
        m_data->camera = nullptr;
    }
}

// An index out of range is ignored. Null is a valid list and empties the slot.
void zlSceneDisplay::SetDisplayList(int index, zlDisplayList* list)
{
    if (index >= 0 && index < c_displayListCount)
    {
        m_data->displayLists[index] = list;
    }
}

zlDisplayList* zlSceneDisplay::GetDisplayList(int index) const
{
    return index >= 0 && index < c_displayListCount ? m_data->displayLists[index] : nullptr;
}

zlViewport* zlSceneDisplay::GetViewport() const
{
    return m_data->viewport;
}

zlCamera* zlSceneDisplay::GetCamera() const
{
    return m_data->camera;
}

zlScene* zlSceneDisplay::GetScene() const
{
    return m_data->scene;
}

void zlSceneDisplay::SetBackgroundColor(const zlColor& color)
{
    m_data->backgroundColor = color;
}

const zlColor& zlSceneDisplay::GetBackgroundColor() const
{
    return m_data->backgroundColor;
}

void zlSceneDisplay::SetBorderColor(const zlColor& color)
{
    m_data->borderColor = color;
}

void zlSceneDisplay::SetBorderWidth(int width)
{
    m_data->borderWidth = width;
}

void zlSceneDisplay::SetAxisScales(float forward, float left, float up)
{
    m_data->axisScales[0] = forward;
    m_data->axisScales[1] = left;
    m_data->axisScales[2] = up;
}

void zlSceneDisplay::GetAxisScales(float& forward, float& left, float& up) const
{
    forward = m_data->axisScales[0];
    left = m_data->axisScales[1];
    up = m_data->axisScales[2];
}

void zlSceneDisplay::SetAttributeFilter(uint32_t mask, uint32_t value)
{
    m_data->attributeMask = mask;
    m_data->attributeValue = value;
}

uint32_t zlSceneDisplay::GetAttributeMask() const
{
    return m_data->attributeMask;
}

uint32_t zlSceneDisplay::GetAttributeValue() const
{
    return m_data->attributeValue;
}

void zlSceneDisplay::SetViewportWord(uint32_t word)
{
    m_data->viewportWord = word;
}

void zlSceneDisplay::SetTraversalRoot(zlSceneNode* root)
{
    m_data->traversalRoot = root;
}

// Choosing a mode also turns clearing back on, so a call to SetClearEnabled(false) must come after
// this one.
void zlSceneDisplay::SetDepthClearMode(bool clearDepthWithColor, bool clearDepthAfterRendering)
{
    m_data->isClearEnabled = true;
    m_data->clearDepthWithColor = clearDepthWithColor;
    m_data->clearDepthAfterRendering = clearDepthAfterRendering;
}

void zlSceneDisplay::SetClearEnabled(bool enabled)
{
    m_data->isClearEnabled = enabled;
}

// Gives -1 except while Render is drawing a list, so code called from a list can tell which pass
// it is in.
int zlSceneDisplay::GetCurrentDisplayListIndex() const
{
    return m_data->currentListIndex;
}

int zlSceneDisplay::GetCurrentFrame() const
{
    return m_data->frameCount;
}

bool zlSceneDisplay::IsRendering() const
{
    return m_data->isRendering;
}

const mlMatrix4x4& zlSceneDisplay::GetProjectionMatrix() const
{
    return m_data->projection;
}

const mlMatrix4x4& zlSceneDisplay::GetViewMatrix() const
{
    return m_data->view;
}

zlDisplayListPerNode* zlSceneDisplay::GetDefaultDisplayList()
{
    return InternalData::s_displayList;
}

int zlSceneDisplay::GetInstanceCount()
{
    return InternalData::s_instanceCount;
}

bool zlSceneDisplay::IsAnyInstanceRendering()
{
    return InternalData::s_isAnyInstanceRendering;
}

zlSceneDisplay* zlGetSceneDisplay()
{
    return g_currentSceneDisplay;
}
