/*
 * Draws one texture in a rectangle, using the archive and device of its screen. Moving in loads
 * the texture and goes straight on to Active; moving out goes straight on to Inactive, which gives
 * the load back, so the image has no moving phase of its own. The rectangle comes from the
 * serialiser, the database object or SetRectangle.
 */
#include "PE_ItemImage.h"

#include "NUX_FatalError.h"
#include "PE_DatabaseFields.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "QL_Serialiser.h"
#include "ZL_Material.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_TextureArchive.h"

bool peItemImage::LoadResources()
{
    const bool first = peItem::LoadResources();
    if (first)
    {
        zlTextureArchive* archive = GetParentScreen() != nullptr ? GetParentScreen()->GetTextureArchive() : nullptr;
        if (archive == nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "peItemImage::loadImage - Failed to GetTextureArchive '%s'\n", m_textureFile.c_str());
        }
        else
        {
            m_texture = archive->GetTexture(m_textureFile.c_str());
        }
    }
    return first;
}

bool peItemImage::UnloadResources()
{
    return peItem::UnloadResources();
}

void peItemImage::Update(float /*timeStep*/) {}

void peItemImage::Render()
{
    const peScreen* screen = GetParentScreen();
    zlTextureArchive* archive = screen != nullptr ? screen->GetTextureArchive() : nullptr;
    zlRenderDeviceBase* device = screen != nullptr ? screen->GetDevice() : nullptr;
    if (archive == nullptr || device == nullptr)
    {
        return;
    }
    // Looked up by name for each draw; a texture the archive cannot give means that nothing is
    // drawn.
    const zlTexture* texture = archive->GetTexture(m_textureFile.c_str());
    if (texture == nullptr)
    {
        return;
    }
    const peSystem* system = screen->GetSystem();
    const float offsetX = system != nullptr ? system->GetOffsetX() : 0.0f;
    const float offsetY = system != nullptr ? system->GetOffsetY() : 0.0f;
    device->SetTexture(0, texture);
    device->SetMaterial(zlMaterialDefault);
    // Two opposite corners: (x1, y2) takes texture corner (0, 1) and (x2, y1) takes (1, 0). With
    // an offset of 10, an m_x1 of 110 is drawn at 100.
    const zlScreenVertex first{m_x1 - offsetX, m_y2 - offsetY, zlColorPackedWhite, 0.0f, 1.0f};
    const zlScreenVertex second{m_x2 - offsetX, m_y1 - offsetY, zlColorPackedWhite, 1.0f, 0.0f};
    device->RenderRect(first, second);
}

void peItemImage::ExecTransition_MoveIn()
{
    // The load must come first, as Active is entered before this hook returns.
    LoadResources();
    SetTransition(peTransition_Active);
}

void peItemImage::ExecTransition_Active() {}

void peItemImage::ExecTransition_MoveOut()
{
    SetTransition(peTransition_Inactive);
}

void peItemImage::ExecTransition_Inactive()
{
    UnloadResources();
}

void peItemImage::GetVersion(nuxString& version) const
{
    peItem::GetVersion(version);
    addVersionNumberToString(version, c_version);
}

bool peItemImage::serialiseCheck(nuxString& version)
{
    const bool own = serialiseCheckTest(version, c_version);
    // The base check stands left of the && so that it runs even when this class's own version
    // fails.
    return peItem::serialiseCheck(version) && own;
}

void peItemImage::serialiseData(qlSerialiser& serialiser)
{
    peItem::serialiseData(serialiser);
    // Reading and writing share these calls, so their order is the file layout; a change here
    // would misread existing files.
    serialiser.Serialise(m_x1);
    serialiser.Serialise(m_y1);
    serialiser.Serialise(m_x2);
    serialiser.Serialise(m_y2);
    serialiser.StringData(m_textureFile);
    serialiser.Serialise(m_renderDepth);
    if (!serialiser.IsInput())
    {
        serialiser.TextNewLine();
    }
}

void peItemImage::TapselToPellam()
{
    peItem::TapselToPellam();
    const tlObject* object = GetTlObject();
    peReadFloat(object, "m_X1", m_x1);
    // Taken as stored, whereas peItemText turns its y about the display height.
    peReadFloat(object, "m_Y1", m_y1);
    peReadFloat(object, "m_X2", m_x2);
    peReadFloat(object, "m_Y2", m_y2);
    peReadString(object, "m_TextureFile", m_textureFile);
    peReadFloat(object, "m_RenderDepth", m_renderDepth);
}

void peItemImage::SetRectangle(float x1, float y1, float x2, float y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}
