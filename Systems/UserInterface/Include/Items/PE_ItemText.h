#pragma once

#include "ML_Vector2D.h"
#include "PE_Item.h"
#include "ZLX_Text2DStyle.h"
#include "ZL_Color.h"

#include <cstdint>
#include <memory>

class zlxFont;
class zlxText2D;

/// The horizontal alignments of a text item.
enum peTextAlign : int32_t
{
    peTextAlign_Left = 0,
    peTextAlign_Centre = 1,
    peTextAlign_Right = 2,
};

/// The vertical alignments of a text item in its rectangle.
enum peTextVerticalAlign : int32_t
{
    peTextVerticalAlign_Top = 0,
    peTextVerticalAlign_Centre = 1,  // down by half of the room the text leaves
    peTextVerticalAlign_Bottom = 2,  // down by all of it
};

/// A translated text in a font, drawn by its own 2-D text writer in a rectangle (x, y, width, height) of the
/// writer's coordinates, whose y runs up. Setting the label looks the text up in the default string table.
/// Entering MoveIn loads the font and lays the text out; the item leaves MoveOut in the update in which its
/// screen's progress is 0. Without a font nothing is measured or drawn.
///
/// In files y is turned upside down about the display's height, so that a file's y runs down the screen.
class peItemText : public virtual peItem
{
public:
    static const nuxString Type;  // "ItemText"
    static constexpr int c_version = 2;

    peItemText();
    /// Releases the font when it still holds it.
    ~peItemText() override;

    void SetText(const char* text) override;
    void SetText(const nuxString& text) override;
    void SetTextLabel(const nuxString& label) override;
    const nuxString* GetTextLabel() override { return &m_textLabel; }
    const nuxString* GetText() override { return &m_text; }
    /// The first user loads the font through the font manager.
    bool LoadResources() override;
    /// The last user releases the font, which the writer then no longer has.
    bool UnloadResources() override;
    void Update(float timeStep) override;
    /// The focus or disabled marker, then the text at the render position.
    void Render() override;
    /// Hands the writer the colour, size, font and line height, then lays the text out.
    virtual void Render_Setup();
    /// Sets the writer's rectangle and the render position from the alignments and the text's measured extent;
    /// centred and right-aligned text is moved across the rectangle here, since the writer aligns only wrapped text.
    virtual void Render_SetupAlignment();
    /// "+ ", ending where the text begins.
    void Render_AsFocused() override;
    /// "- ", ending where the text begins.
    void Render_AsDisabled() override;
    void ExecTransition_MoveIn() override;
    void ExecTransition_Active() override;
    void ExecTransition_MoveOut() override;
    void ExecTransition_Inactive() override;

    const nuxString& GetType() const override { return Type; }
    void GetVersion(nuxString& version) const override;
    void TapselToPellam() override;
    bool serialiseCheck(nuxString& version) override;
    void serialiseData(qlSerialiser& serialiser) override;

    void SetRectangle(float x, float y, float width, float height);
    void SetFontFile(const nuxString& name) { m_fontFile = name; }
    const nuxString& GetFontFile() const { return m_fontFile; }
    void SetColor(const zlColor& color) { m_color = color; }
    const zlColor& GetColor() const { return m_color; }
    void SetSize(float size) { m_size = size; }
    float GetSize() const { return m_size; }
    void SetHorizontalAlignment(int32_t alignment) { m_horizontalAlignment = alignment; }
    int32_t GetHorizontalAlignment() const { return m_horizontalAlignment; }
    /// A peTextVerticalAlign; nothing in the library sets it.
    void SetVerticalAlignment(int32_t alignment) { m_verticalAlignment = alignment; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    const mlVector2D& GetRenderPosition() const { return m_renderPosition; }
    zlxFont* GetFont() const { return m_font; }
    zlxText2D& GetWriter() { return *m_writer; }
    /// The style that Render_Setup hands the writer; a game may make it wrapped.
    zlxText2DStyle& GetStyle() { return m_style; }

private:
    /// Draws `marker` so that it ends at the render position.
    void RenderMarker(const char* marker);

    float m_x = 0.0f;
    float m_y = 0.0f;
    mlVector2D m_renderPosition;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_size = 0.0f;
    int32_t m_horizontalAlignment = peTextAlign_Left;
    int32_t m_verticalAlignment = peTextVerticalAlign_Top;
    nuxString m_textLabel;
    nuxString m_fontFile;
    nuxString m_text;
    std::unique_ptr<zlxText2D> m_writer;
    zlColor m_color{0.0f, 0.0f, 0.0f, 0.0f};
    zlxFont* m_font = nullptr;
    zlxText2DStyle m_style;
};
