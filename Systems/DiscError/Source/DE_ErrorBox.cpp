#include "DE_DiscErrorScreen.h"

#include "GX.h"
#include "ML_FloatToInteger.h"
#include "MTX.h"
#include "NUX_PlatformSupport_GameCube.h"
#include "ZLX_ConsoleText_GameCube.h"
#include "ZL_GCNDeviceState.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr GXColor c_Red{0x50, 0x00, 0x00, 0x80};  ///< the box: dark red, half transparent
constexpr float c_screenFar = 255.0f;
constexpr int c_lineBufferSize = 256;

/// The line's text with its "%c" places filled: by its first one, two or three special characters, or by the
/// trade-mark sign for any other count.
void FormatLine(const Line& line, char (&formatted)[c_lineBufferSize])
{
    const SpecialChars& special = line.m_specialChars;
    const unsigned char* characters = special.m_characters;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    switch (special.m_count)
    {
    case 1:
        std::snprintf(formatted, sizeof(formatted), line.m_text, characters[0]);
        break;
    case 2:
        std::snprintf(formatted, sizeof(formatted), line.m_text, characters[0], characters[1]);
        break;
    case 3:
        std::snprintf(formatted, sizeof(formatted), line.m_text, characters[0], characters[1], characters[2]);
        break;
    default:
        std::snprintf(formatted, sizeof(formatted), line.m_text, c_trademarkSign);
        break;
    }
#pragma GCC diagnostic pop
}

void SendVertex(float x, float y, const GXColor& colour)
{
    GXPosition3f32(x, y, 0.0f);
    GXColor4u8(colour.r, colour.g, colour.b, colour.a);
}

/// Untextured vertex colours in screen pixels, y down, blended over the picture. The colour channel is set too: a
/// mesh that the game drew last leaves it lit or taking the material's colour, which would paint the box over.
void SetUpBoxDrawing(float frameWidth, float frameHeight)
{
    Mtx44 projection;
    C_MTXOrtho(projection, 0.0f, frameHeight, 0.0f, frameWidth, 0.0f, c_screenFar);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    GXSetCurrentMtx(GX_IDENTITY);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_NOOP);
}

}  // namespace

void RenderErrorBox(const Message* message)
{
    // Both are the cell width: the box's height takes the first, its margin and the line positions the second.
    int rowStep = 0;
    int lineStep = 0;
    GetFontInfo(&rowStep, &lineStep);

    // Measured unformatted, so a "%c" counts as its two characters.
    int widestLine = 0;
    for (const Line& line : message->m_lines)
    {
        widestLine = std::max(widestLine, GetMessageLength(line.m_text));
    }
    const auto boxWidth = static_cast<float>(widestLine + lineStep);
    const auto boxHeight = static_cast<float>(rowStep + Message::c_lineCount * rowStep);

    const auto frameWidth = static_cast<float>(rmode->fbWidth);
    const auto frameHeight = static_cast<float>(rmode->efbHeight);
    const float x0 = (frameWidth - boxWidth) * 0.5f;
    const float y0 = (frameHeight - boxHeight) * 0.5f;
    const float x1 = x0 + boxWidth;
    const float y1 = y0 + boxHeight;

    ErrorFontSetScale(1.0f);
    SetUpBoxDrawing(frameWidth, frameHeight);

    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    SendVertex(x0, y0, c_Red);
    SendVertex(x1, y0, c_Red);
    SendVertex(x1, y1, c_Red);
    SendVertex(x0, y1, c_Red);

    GXBegin(GX_LINESTRIP, GX_VTXFMT0, 5);
    SendVertex(x0, y0, c_White);
    SendVertex(x1, y0, c_White);
    SendVertex(x1, y1, c_White);
    SendVertex(x0, y1, c_White);
    SendVertex(x0, y0, c_White);

    for (int index = 0; index < Message::c_lineCount; ++index)
    {
        char formatted[c_lineBufferSize];
        FormatLine(message->m_lines[index], formatted);
        const int width = GetMessageLength(formatted);
        const float x = x0 + (boxWidth - static_cast<float>(width)) * 0.5f;
        const int halfStep = lineStep / 2;  // whole pixels, as the layout has always placed its lines
        const float y = y0 + static_cast<float>((index + 1) * lineStep + halfStep);
        PrintErrorMessage(mlFloatToInteger<int>(x), mlFloatToInteger<int>(y), formatted);
    }
}
