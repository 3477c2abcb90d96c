/*
 * Draws console text with the font held in the GameCube's ROM. The constructor loads the font and
 * unpacks its glyphs into a cache, and DrawStringAtPixel later sets up the graphics processor and
 * draws one textured quad per character from that cache. Horizontal advances and vertex positions
 * are in sixteenths of a pixel, while callers pass whole pixels. The device's hooks and the free
 * functions at the end share one console object, so a colour or scale set through one of them
 * stays in force for the others.
 */
#include "ZLX_ConsoleText_GameCube.h"

#include "MTX.h"
#include "NUX_MemoryAlignedBlock.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "OS.h"
#include "OSCache.h"
#include "OSFont.h"
#include "ZL_GCNDeviceState.h"
#include "ZL_RenderDevice_GameCube.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{

// The next three constants state one fact, sixteen steps to a pixel, as a factor, a shift and a
// count of fraction bits; they must change together.
constexpr int c_subpixels = 16;
constexpr int c_subpixelShift = 4;
constexpr uint8_t c_subpixelFractionBits = 4;
// The graphics processor needs texture data on 32-byte boundaries, which is also the size of a
// cache line.
constexpr int c_alignment = 32;
constexpr uint32_t c_sjisWorkSize = 0x4D000;
constexpr uint32_t c_sjisFontSize = 593636;
// At two texels to the byte this holds 576 texels, such as a cell of 24 by 24.
constexpr int c_glyphBytes = 288;
constexpr int c_glyphRowStride = 6;
constexpr float c_screenFar = 255.0f;
constexpr uint32_t c_opaqueWhite = 0xFFFFFFFF;
constexpr const char* c_sourceName = "ZLX_ConsoleText_GameCube";
constexpr int c_memoryPanicLine = 111;
constexpr int c_fontPanicLine = 116;

/// The glyph cache: one 4-bit intensity image of a cell for each code from 32 to 253.
constinit nuxMemoryAlignedBlock charImage;
// Glyph widths in pixels, indexed like the cache by code minus the first code.
constinit unsigned char charImageWidth[zlxConsoleText_GameCube::c_codeCount] = {};

unsigned char* GlyphImage(int code)
{
    auto* images = static_cast<unsigned char*>(charImage.GetAlignedMemory());
    // Does no range check, so callers must pass a code that IsDrawn accepts; code 33 gives the
    // image 288 bytes in. Null means that the cache has no memory.
    return images == nullptr ? nullptr : images + (code - zlxConsoleText_GameCube::c_firstCode) * c_glyphBytes;
}

bool IsDrawn(int code)
{
    return code >= zlxConsoleText_GameCube::c_firstCode && code <= zlxConsoleText_GameCube::c_lastCode;
}

// Text is laid out on the television format's whole frame, not on the mode adjusted for overscan, so on a
// console that draws fewer lines it stands a little higher and closer together; the disc-error screen's layout
// relies on it.
float FrameHeight()
{
    return static_cast<float>(getefbHeight());
}

float FrameWidth()
{
    return static_cast<float>(getfbWidth());
}

/// What the device shows the console text through.
struct ConsoleTextBackEnd
{
    // Filling the hooks from a global's constructor lets the device reach the console through
    // function pointers alone. The console itself is built when one of the hooks or functions
    // first asks for the instance, not here.
    ConsoleTextBackEnd()
    {
        zlConsoleTextBackEnd::g_getInstance = []() -> zlRenderDeviceExtension* {
            return zlxConsoleText_GameCube::GetInstance();
        };
        zlConsoleTextBackEnd::g_setColor = [](zlRenderDeviceExtension* console, uint32_t packed) {
            static_cast<zlxConsoleText_GameCube*>(console)->SetColor(packed);
        };
        zlConsoleTextBackEnd::g_setScale = [](zlRenderDeviceExtension* console, float scale) {
            static_cast<zlxConsoleText_GameCube*>(console)->SetScale(scale);
        };
        zlConsoleTextBackEnd::g_printText = [](zlRenderDeviceExtension* console, int column, int row,
                                               const char* text) {
            // The text goes in as an argument, so a percent sign in it is printed and not taken as
            // a format.
            static_cast<zlxConsoleText_GameCube*>(console)->Print(column, row, "%s", text);
        };
    }
};

const ConsoleTextBackEnd s_consoleTextBackEnd;

}  // namespace

zlxConsoleText_GameCube* zlxConsoleText_GameCube::GetInstance()
{
    static zlxConsoleText_GameCube s_instance;
    return &s_instance;
}

zlxConsoleText_GameCube::zlxConsoleText_GameCube()
{
    const bool shiftJis = OSGetFontEncode() == OS_FONT_ENCODE_SJIS;
    const uint32_t workSize = shiftJis ? c_sjisWorkSize : OS_FONT_WORK_SIZE_ANSI;
    const uint32_t fontSize = shiftJis ? c_sjisFontSize : OS_FONT_SIZE_ANSI;
    // The work area is needed just while the font loads, so it is local; the font block is a
    // member because m_fontHeader points into it.
    nuxMemoryAlignedBlock work;
    void* workMemory = work.Allocate(static_cast<int>(workSize), c_alignment);
    m_fontBlock = std::make_unique<nuxMemoryAlignedBlock>();
    m_fontHeader = static_cast<OSFontHeader*>(m_fontBlock->Allocate(static_cast<int>(fontSize), c_alignment));
    if (m_fontHeader == nullptr || workMemory == nullptr)
    {
        OSPanic(c_sourceName, c_memoryPanicLine, "Ins. memory to load ROM font.");
    }
    if (!OSLoadFont(m_fontHeader, workMemory))
    {
        OSPanic(c_sourceName, c_fontPanicLine, "ROM font is available in boot ROM ver 0.8 or later.");
    }
    m_cellWidth = m_fontHeader->cellWidth;
    m_cellHeight = m_fontHeader->cellHeight;
    // The cell width in sixteenths, so a cell 24 pixels wide gives 384. The spacing below draws
    // neighbouring characters one pixel closer.
    m_advanceScale = m_cellWidth * c_subpixels;
    m_spacing = -c_subpixels;

    charImage.Allocate(c_codeCount * c_glyphBytes, c_alignment);
    // Takes the glyphs when the cache has no memory, so that the widths are still measured and the
    // layout still works.
    unsigned char scratch[c_glyphBytes];
    for (int code = c_firstCode; code <= c_lastCode; ++code)
    {
        unsigned char* image = GlyphImage(code);
        unsigned char* target = image != nullptr ? image : scratch;
        std::memset(target, 0, c_glyphBytes);
        const char text[2] = {static_cast<char>(code), '\0'};
        int32_t width = 0;
        OSGetFontTexel(text, target, 0, c_glyphRowStride, &width);
        // The graphics processor reads textures from main memory, so the texels must leave the
        // processor's cache or old data could be drawn.
        DCFlushRange(target, c_glyphBytes);
        charImageWidth[code - c_firstCode] = static_cast<unsigned char>(width);
    }
    m_scale = 0.7f;
}

zlxConsoleText_GameCube::~zlxConsoleText_GameCube()
{
    m_fontBlock.reset();
    // The header lies inside the block that was just released.
    m_fontHeader = nullptr;
}

void zlxConsoleText_GameCube::SetColor(unsigned int argb)
{
    ConvertColourPackedToNative(m_color, argb);
}

void zlxConsoleText_GameCube::Print(int column, int row, const char* format, ...)
{
    char buffer[c_bufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    // The drawing call takes the baseline, hence the extra row: with cells 24 high, row 0 is drawn
    // at y = 24. The column fixes only where the string starts, since the characters then advance
    // by their own widths.
    DrawStringAtPixel(buffer, column * m_cellWidth, (row + 1) * m_cellHeight);
}

void zlxConsoleText_GameCube::PrintAtPixel(int x, int y, const char* format, ...)
{
    char buffer[c_bufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    // Here y is the top of the line, and one cell height turns it into the position that
    // DrawStringAtPixel expects.
    DrawStringAtPixel(buffer, x, y + m_cellHeight);
}

std::pair<int, int> zlxConsoleText_GameCube::GetFontInfo()
{
    return {m_cellWidth, m_cellHeight};
}

// Gives the step to the next character in sixteenths of a pixel. A code without a glyph counts as
// a space.
int zlxConsoleText_GameCube::Advance(int code) const
{
    if (!IsDrawn(code) || m_cellWidth == 0)
    {
        code = ' ';
    }
    // A glyph 12 wide in a 24-wide cell gives 384 * 12 / 24 = 192, less the spacing of 16, so 176
    // or 11 pixels.
    return m_cellWidth == 0 ? m_spacing : m_advanceScale * charImageWidth[code - c_firstCode] / m_cellWidth + m_spacing;
}

int zlxConsoleText_GameCube::GetMessageLength(const char* text) const
{
    int length = 0;
    // Read as unsigned bytes, since codes above 127 would otherwise turn negative and miss the
    // table.
    for (const auto* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte)
    {
        length += Advance(*byte);
    }
    // Back to whole pixels: three advances of 176 add up to 528, which is 33.
    return length >> c_subpixelShift;
}

void zlxConsoleText_GameCube::DrawStringAtPixel(const char* text, int x, int y)
{
    Mtx44 projection;
    // The scale works by shrinking the visible area: at 0.7 a frame 640 wide spans about 914
    // units. The start position of the text is therefore scaled as well as its size. The vertical
    // range starts from 0 at the top, so y grows downwards.
    C_MTXOrtho(projection, 0.0f, FrameHeight() / m_scale, 0.0f, FrameWidth() / m_scale, 0.0f, c_screenFar);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetCurrentMtx(GX_IDENTITY);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_VTX, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    // The vertex colour is multiplied by the glyph's intensity, which this texture format also
    // supplies as alpha, so the blending below leaves the background visible around the letters.
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    // Four fraction bits in a signed 16-bit value limit positions to about -2048 to 2048 units.
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_S16, c_subpixelFractionBits);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_S16, 0);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_NOOP);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);

    int pen = 0;
    const size_t length = std::strlen(text);
    for (size_t index = 0; index < length; ++index)
    {
        const int code = static_cast<unsigned char>(text[index]);
        if (!IsDrawn(code))
        {
            continue;
        }
        if (const unsigned char* image = GlyphImage(code); image != nullptr && m_cellWidth > 0 && m_cellHeight > 0)
        {
            GXTexObj texture;
            GXInitTexObj(&texture, image, static_cast<uint16_t>(m_cellWidth), static_cast<uint16_t>(m_cellHeight),
                         GX_TF_I4, GX_CLAMP, GX_CLAMP, GX_FALSE);
            GXLoadTexObj(&texture, GX_TEXMAP0);
            // Divides by the cell size, so that DrawCharacter can send texture coordinates in
            // texels: 24 across a 24-wide cell becomes 1.0.
            const float scaling[2][4] = {{1.0f / static_cast<float>(m_cellWidth), 0.0f, 0.0f, 0.0f},
                                         {0.0f, 1.0f / static_cast<float>(m_cellHeight), 0.0f, 0.0f}};
            GXLoadTexMtxImm(scaling, GX_TEXMTX0, GX_MTX2x4);
            DrawCharacter(x * c_subpixels + pen, y * c_subpixels, 0, 0);
        }
        // Moves on even when no image could be drawn, so the spacing doesn't depend on the cache.
        pen += Advance(code);
    }
    // Hand the processor back to the device as its own drawing expects to find it.
    SetVertexAttrFormat(-1);
    g_materialStateSource_materialDiffuse.MarkChanged();
}

void zlxConsoleText_GameCube::DrawCharacter(int x, int y, int s, int t)
{
    const int k = m_advanceScale;
    // Keeps the divisions below from dividing by zero.
    const int cellWidth = m_cellWidth > 0 ? m_cellWidth : 1;
    const auto left = static_cast<int16_t>(x);
    const auto right = static_cast<int16_t>(x + k);
    // Heights use the same ratio as the width, which keeps the letters in proportion: an ascent of
    // 20 with k = 384 and a cell of 24 gives 320, or 20 pixels above the baseline.
    const auto top = static_cast<int16_t>(y - m_fontHeader->ascent * k / cellWidth);
    const auto bottom = static_cast<int16_t>(y + m_fontHeader->descent * k / cellWidth);
    const GXColor c = m_color;
    const auto sendVertex = [&c](int16_t px, int16_t py, int u, int v) {
        GXPosition3s16(px, py, 0);
        GXColor4u8(c.r, c.g, c.b, c.a);
        GXTexCoord2s16(static_cast<int16_t>(u), static_cast<int16_t>(v));
    };
    // The processor now expects exactly four vertices, each sent as position, colour and texture
    // coordinate in the order of the vertex description. They go round the edge of the quad.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    sendVertex(left, top, s, t);
    sendVertex(right, top, s + m_cellWidth, t);
    sendVertex(right, bottom, s + m_cellWidth, t + m_cellHeight);
    sendVertex(left, bottom, s, t + m_cellHeight);
}

void GetFontInfo(int* width, int* height)
{
    const zlxConsoleText_GameCube* console = zlxConsoleText_GameCube::GetInstance();
    const auto cellWidth = static_cast<int16_t>(console->GetFontHeader()->cellWidth);
    *width = cellWidth;
    *height = cellWidth;
}

int GetMessageLength(const char* text)
{
    return zlxConsoleText_GameCube::GetInstance()->GetMessageLength(text);
}

void ErrorFontSetScale(float scale)
{
    zlxConsoleText_GameCube::GetInstance()->SetScale(scale);
}

void PrintErrorMessage(int x, int y, const char* text)
{
    zlxConsoleText_GameCube* console = zlxConsoleText_GameCube::GetInstance();
    // The console is shared, so it stays white for later text until another colour is set.
    console->SetColor(c_opaqueWhite);
    // y is the baseline here, with no cell height added as the two print methods do.
    console->DrawStringAtPixel(text, x, y);
}
