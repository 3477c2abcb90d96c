#pragma once

#include "GX.h"
#include "ZLX_ConsoleText.h"

#include <memory>

class nuxMemoryAlignedBlock;
struct OSFontHeader;

/// The console text of the console, drawn with the font of its boot ROM through GX. There is one, built on first
/// use: its constructor renders every character (codes 32 to 253) once into a cache of textures. Layout is in
/// units of `scale` pixels (0.7 until set) of the television format's whole frame, 640 by 480 also where the mode
/// drawn leaves lines out for overscan; a text is cut to 511 characters. Codes outside 32 to 253, tabs and newlines
/// are not drawn. Without the font or the memory for it the console stops (`OSPanic`).
class zlxConsoleText_GameCube : public zlxConsoleText
{
public:
    static constexpr int c_bufferSize = 512;
    static constexpr int c_firstCode = 32;
    static constexpr int c_lastCode = 253;
    static constexpr int c_codeCount = c_lastCode - c_firstCode + 1;

    static zlxConsoleText_GameCube* GetInstance();

    ~zlxConsoleText_GameCube() override;

    void SetColor(unsigned int argb) override;
    void SetScale(float scale) { m_scale = scale; }
    void Print(int column, int row, const char* format, ...) override __attribute__((format(printf, 4, 5)));
    void PrintAtPixel(int x, int y, const char* format, ...) override __attribute__((format(printf, 4, 5)));
    std::pair<int, int> GetFontInfo() override;

    /// Draws `text` as it stands with its baseline at (x, y).
    void DrawStringAtPixel(const char* text, int x, int y);
    /// One cached character at (x, y) in 1/16 unit, texture origin (s, t).
    void DrawCharacter(int x, int y, int s, int t);

    /// The drawn width of `text` in pixels at scale 1; a code outside 32 to 253 counts as a space.
    int GetMessageLength(const char* text) const;
    float GetScale() const { return m_scale; }
    GXColor GetColor() const { return m_color; }
    const OSFontHeader* GetFontHeader() const { return m_fontHeader; }

private:
    zlxConsoleText_GameCube();

    /// The advance of a character, in 1/16 unit.
    int Advance(int code) const;

    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::unique_ptr<nuxMemoryAlignedBlock> m_fontBlock;
    OSFontHeader* m_fontHeader = nullptr;
    int m_advanceScale = 0;
    int m_spacing = -16;
    float m_scale = 0.7f;
    GXColor m_color{};
};

/// The disc-error screen's way in; each builds the console text first when needed.
/// Writes the cell width into both: the screen's layout relies on square cells.
void GetFontInfo(int* width, int* height);
int GetMessageLength(const char* text);
void ErrorFontSetScale(float scale);
/// Opaque white text as it stands, baseline at (x, y).
void PrintErrorMessage(int x, int y, const char* text);
