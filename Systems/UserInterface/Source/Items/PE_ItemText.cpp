/*
 * Shows one line of text, aligned in a rectangle. The text can be set directly or found through a
 * label in the default string table, and the label is what gets serialised. Moving in loads the
 * font, goes on to Active and lays the text out; moving out lasts until Update finds the screen's
 * progress at 0, and Inactive then gives the font back. Files and the database measure y from the
 * other end of the display, so both readers turn it about the display height.
 */
#include "PE_ItemText.h"

#include "NUX_FatalError.h"
#include "PE_DatabaseFields.h"
#include "PE_Screen.h"
#include "QL_Serialiser.h"
#include "WS_StringTable.h"
#include "ZLX_FontManager.h"
#include "ZLX_Text2D.h"
#include "ZL_RenderDeviceBase.h"

namespace
{
constexpr char c_alignCentre[] = "centre";
constexpr char c_alignRight[] = "right";
constexpr char c_alignLeft[] = "left";
constexpr char c_alignCentreKey[] = "cent";  // how reading knows "centre", and "center" too

/// The database's alignment codes, which differ from the item's.
constexpr int c_databaseAlignCentre = 0;
constexpr int c_databaseAlignLeft = 1;

/// The database stores colours with the top bit inverted: a stored 0 is alpha 128.
constexpr uint32_t c_databaseColorBias = 0x80000000;

constexpr float c_channelScale = 1.0f / 255.0f;

zlColor UnpackColor(uint32_t packed)
{
    // Each byte becomes a value from 0 to 1, the highest byte first: 0x80 gives 128 / 255, about
    // 0.5.
    const auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xFF) * c_channelScale; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

/// The display's height, about which y is turned; none without a render device.
bool DisplayHeight(float& height)
{
    const zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
    if (device == nullptr)
    {
        return false;
    }
    height = static_cast<float>(device->GetDisplayModeInfo(-1).height);
    return true;
}
}  // namespace

// The writer starts without a font; Render_Setup hands it the loaded one.
peItemText::peItemText() : m_writer(std::make_unique<zlxText2D>(nullptr)) {}

peItemText::~peItemText()
{
    // The writer may still point at the font, so it goes first. A font still held is then released
    // by m_fontFile, which must be the name it was loaded under.
    m_writer.reset();
    if (m_font != nullptr)
    {
        zlxFontManager::UnloadFont(m_fontFile);
    }
}

void peItemText::SetText(const char* text)
{
    m_text = text != nullptr ? text : "";
}

void peItemText::SetText(const nuxString& text)
{
    m_text = text;
}

void peItemText::SetTextLabel(const nuxString& label)
{
    m_textLabel = label;
    const wessun::stringtable::StringTable* table = wessun::stringtable::GetDefaultStringTable();
    // Without a table the label is kept and the text stays as it was.
    if (table != nullptr)
    {
        SetText(wessun::stringtable::StringTable_String(m_textLabel, *table));
    }
}

bool peItemText::LoadResources()
{
    const bool first = peItem::LoadResources();
    if (first)
    {
        m_font = zlxFontManager::LoadFont(m_fontFile);
        if (m_font == nullptr)
        {
            nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
                "peItemText::loadFont - Failed to LoadFont '%s'\n", m_fontFile.c_str());
        }
    }
    return first;
}

bool peItemText::UnloadResources()
{
    const bool last = peItem::UnloadResources();
    if (last && m_font != nullptr)
    {
        zlxFontManager::UnloadFont(m_fontFile);
        m_font = nullptr;
        m_writer->SetFont(nullptr);  // the font may be gone with its last user
    }
    return last;
}

void peItemText::Update(float /*timeStep*/)
{
    const peScreen* screen = GetParentScreen();
    // Unlike the image, the text stays in MoveOut, and so can still be drawn, until the screen's
    // progress is exactly 0; without a screen nothing here ends the state.
    if (GetTransition() == peTransition_MoveOut && screen != nullptr && screen->GetProgress() == 0.0f)
    {
        SetTransition(peTransition_Inactive);
    }
}

void peItemText::ExecTransition_MoveIn()
{
    LoadResources();
    SetTransition(peTransition_Active);
    // Measures with m_font, so it must follow the load; the layout is redone at each move in.
    Render_Setup();
}

void peItemText::ExecTransition_Active() {}

void peItemText::ExecTransition_MoveOut() {}

void peItemText::ExecTransition_Inactive()
{
    UnloadResources();
}

void peItemText::GetVersion(nuxString& version) const
{
    peItem::GetVersion(version);
    addVersionNumberToString(version, c_version);
}

bool peItemText::serialiseCheck(nuxString& version)
{
    const bool own = serialiseCheckTest(version, c_version);
    return peItem::serialiseCheck(version) && own;
}

void peItemText::serialiseData(qlSerialiser& serialiser)
{
    peItem::serialiseData(serialiser);

    float height = 0.0f;
    const bool flipped = DisplayHeight(height);
    if (flipped)
    {
        // Turned for the file and turned back after. With a height of 720 and no offset, y 700 is
        // written as 20; reading replaces the turned value with 20, and the second turn makes it
        // 700.
        m_y = height - m_y;
    }
    serialisePoint(serialiser, m_x, m_y);
    if (flipped)
    {
        m_y = height - m_y;
    }
    serialiser.Serialise(m_width);
    serialiser.Serialise(m_height);

    nuxString alignment;
    if (!serialiser.IsInput())
    {
        alignment = m_horizontalAlignment == peTextAlign_Centre  ? c_alignCentre
                    : m_horizontalAlignment == peTextAlign_Right ? c_alignRight
                                                                 : c_alignLeft;
    }
    serialiser.StringData(alignment);
    if (serialiser.IsInput())
    {
        // Matched by part of the word; text with neither key reads as left.
        m_horizontalAlignment = alignment.find(c_alignCentreKey) != nuxString::npos ? peTextAlign_Centre
                                : alignment.find(c_alignRight) != nuxString::npos   ? peTextAlign_Right
                                                                                    : peTextAlign_Left;
    }

    serialiser.Serialise(m_size);
    uint32_t packed = zlColorPack(m_color);
    serialiser.Serialise(packed);
    serialiser.StringData(m_textLabel);
    serialiser.StringData(m_fontFile);
    if (serialiser.IsInput())
    {
        m_color = UnpackColor(packed);
        // The file holds no text, so it is looked up from the label just read.
        SetTextLabel(m_textLabel);
    }
    else
    {
        serialiser.TextNewLine();
    }
}

void peItemText::TapselToPellam()
{
    peItem::TapselToPellam();
    const tlObject* object = GetTlObject();
    peReadFloat(object, "m_X", m_x);
    peReadFloat(object, "m_Width", m_width);
    peReadFloat(object, "m_Height", m_height);
    if (tlData* y = peFindField(object, "m_Y"))
    {
        m_y = y->GetDataFloat();
        float height = 0.0f;
        if (DisplayHeight(height))
        {
            m_y = height - m_y;
        }
    }
    if (tlData* alignment = peFindField(object, "m_TextAlign.horizontal"))
    {
        const int code = alignment->GetDataEnum();
        // A code other than centre or left means right, whereas an unknown word in a file reads as
        // left.
        m_horizontalAlignment = code == c_databaseAlignCentre ? peTextAlign_Centre
                                : code == c_databaseAlignLeft ? peTextAlign_Left
                                                              : peTextAlign_Right;
    }
    peReadFloat(object, "m_Size", m_size);
    if (tlData* color = peFindField(object, "m_Color"))
    {
        // The unsigned sum wraps, so only the top bit changes: 0x7F000000 becomes 0xFF000000, and
        // 0xFF000000 becomes 0x7F000000.
        m_color = UnpackColor(static_cast<uint32_t>(color->GetDataLong()) + c_databaseColorBias);
    }
    if (tlData* label = peFindField(object, "m_TextLabel"))
    {
        SetTextLabel(label->GetDataString());
    }
    peReadString(object, "m_FontFile", m_fontFile);
}

void peItemText::SetRectangle(float x, float y, float width, float height)
{
    // Here y is the item's own and is not turned; Render_SetupAlignment lowers text by subtracting
    // from it. New values reach the layout at the next Render_Setup.
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}
