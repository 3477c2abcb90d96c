/*
 * Turns a string into drawn lines, one pass per line: LayoutWrapped has MakeTextLine collect
 * words, RemoveExtraSpaces then trims the line and sets its start or gap width, and PrintTextLine
 * draws it from the pen. The line buffer is static, so a line has to be printed before the next
 * one is made. Widths count in the context's scaled units, and the space width must be known
 * before any line is built.
 */
#include "ZLX_Font.h"
#include "ZLX_Text2D.h"

#include <algorithm>

// Wrapped layout: lines are built in s_lineBuffer to fit between the pen and the right edge, then aligned
// and placed.

namespace
{
/// Lines whose words fill more than this share of the width are spread to the full width when justified.
constexpr float c_justifiedFill = 0.6667f;
constexpr char c_space[] = " ";

// The predicate must reject the terminator, since nothing else ends the loop; both predicates
// below do.
int RunLength(const char* text, bool (*belongs)(char))
{
    int length = 0;
    while (belongs(text[length]))
    {
        ++length;
    }
    return length;
}

bool IsSpace(char character)
{
    return character == ' ';
}

bool IsWordCharacter(char character)
{
    return character != '\0' && character != '\n' && character != ' ';
}

// Characters beyond c_bufferSize - 1 are dropped, which keeps room for the terminator; the buffer
// is terminated after every call, even when nothing was added.
void AppendToLine(int& length, const char* text, int count)
{
    for (int index = 0; index < count && length < zlxText2D::c_bufferSize - 1; ++index)
    {
        zlxText2D::s_lineBuffer[length++] = text[index];
    }
    zlxText2D::s_lineBuffer[length] = '\0';
}
}  // namespace

void zlxText2D::MeasureSpaceWidth()
{
    const zlxText2DStyle::TextStyleType savedType = m_style.GetType();
    m_style.SetType(zlxText2DStyle::TextStyleType_SingleLine);
    m_spaceWidth = GetLength(c_space, nullptr);
    m_style.SetType(savedType);
}

// A nonzero extraSpacing is the whole gap between two words, not an addition to the space: a run
// of spaces moves the pen once by that amount and draws nothing. With 0, spaces are looked up as
// glyphs like other characters. Characters without a glyph are skipped.
void zlxText2D::PrintTextLine(const char* line, float extraSpacing)
{
    bool inSpaces = false;
    for (const char* character = line; *character != '\0'; ++character)
    {
        if (extraSpacing != 0.0f && *character == ' ')
        {
            if (!inSpaces)
            {
                m_context.m_penX += extraSpacing;
            }
            inSpaces = true;
            continue;
        }
        inSpaces = false;
        if (const zlxFontGlyph* glyph = FindGlyph(*character))
        {
            RenderGlyph(*glyph);
        }
    }
}

mlVector2D zlxText2D::LayoutWrapped(const char* text)
{
    // Zero stands for not measured yet.
    if (m_spaceWidth == 0.0f)
    {
        MeasureSpaceWidth();
    }
    float widest = 0.0f;
    int lines = 0;
    const char* next = text;
    while (*next != '\0')
    {
        float extraSpacing = 0.0f;
        next = MakeTextLine(next, extraSpacing);
        PrintTextLine(s_lineBuffer, extraSpacing);
        widest = std::max(widest, m_context.m_penX - m_context.m_left);
        // After the last line the pen stays where the text ended, so a closing newline adds no
        // further line: "a\n" counts as one, "a\n\n" as two.
        if (*next != '\0')
        {
            m_context.m_penX = m_context.m_left;
            m_context.m_penY -= m_style.GetHeight();
        }
        ++lines;
    }
    return {widest, static_cast<float>(lines) * m_style.GetHeight()};
}

const char* zlxText2D::MakeTextLine(const char* text, float& extraSpacing)
{
    s_lineLength = 0.0f;
    s_lineBuffer[0] = '\0';
    extraSpacing = 0.0f;
    int length = 0;
    // The pen does not move while a line is collected, so the width gathered so far is added to
    // it.
    const auto fits = [this](float width) { return m_context.m_penX + s_lineLength + width <= m_context.m_right; };

    const char* cursor = text;
    const char* next = nullptr;
    while (next == nullptr)
    {
        if (*cursor == '\0')
        {
            next = cursor;
        }
        else if (*cursor == '\n')
        {
            next = cursor + 1;
        }
        else if (*cursor == ' ')
        {
            const int run = RunLength(cursor, IsSpace);
            if (fits(static_cast<float>(run) * m_spaceWidth))
            {
                AppendToLine(length, cursor, run);
                s_lineLength += static_cast<float>(run) * m_spaceWidth;
                cursor += run;
                continue;
            }
            // The spaces that still fit, and the one that breaks the line, are passed over.
            int fitting = run - 1;
            while (fitting > 0 && !fits(static_cast<float>(fitting) * m_spaceWidth))
            {
                --fitting;
            }
            s_lineLength += static_cast<float>(fitting + 1) * m_spaceWidth;
            next = cursor + fitting + 1;
        }
        else
        {
            const int wordLength = RunLength(cursor, IsWordCharacter);
            const int kept = std::min(wordLength, c_bufferSize - 1);
            std::copy_n(cursor, kept, s_wordBuffer);
            s_wordBuffer[kept] = '\0';
            const float width = GetLineLength(s_wordBuffer);
            // A word that does not fit is left for the next line, unless it is the first thing on
            // this one. It is then placed although it overruns, because returning the start of the
            // text again would loop forever.
            if (!fits(width) && cursor != text)
            {
                next = cursor;
                continue;
            }
            s_lineLength += width;
            AppendToLine(length, s_wordBuffer, kept);
            // Steps over the whole word, including any part that was cut off to fit the word
            // buffer.
            cursor += wordLength;
        }
    }
    RemoveExtraSpaces(extraSpacing);
    return next;
}

void zlxText2D::RemoveExtraSpaces(float& extraSpacing)
{
    const zlxText2DStyle::TextStyleAlign alignment = m_style.GetAlignment();
    if (alignment != zlxText2DStyle::TextStyleAlign_None)
    {
        // A line of spaces only is counted entirely as leading, leaving length 0, so its width is
        // not taken off twice.
        const int leading = RunLength(s_lineBuffer, IsSpace);
        int length = 0;
        while (s_lineBuffer[leading + length] != '\0')
        {
            s_lineBuffer[length] = s_lineBuffer[leading + length];
            ++length;
        }
        int trailing = 0;
        while (length > 0 && s_lineBuffer[length - 1] == ' ')
        {
            --length;
            ++trailing;
        }
        s_lineBuffer[length] = '\0';
        s_lineLength -= static_cast<float>(leading + trailing) * m_spaceWidth;
    }

    if (alignment == zlxText2DStyle::TextStyleAlign_Justified)
    {
        int words = 0;
        for (const char* character = s_lineBuffer; *character != '\0';)
        {
            const int run = RunLength(character, IsWordCharacter);
            words += run > 0 ? 1 : 0;
            character += run > 0 ? run : 1;
        }
        if (words > 1)
        {
            // From here the line length covers the words without the gaps. With width 100, five
            // words filling 80 and the pen at the left edge, 80 exceeds 66.67 and each of the 4
            // gaps becomes 20 / 4 = 5; words filling 60 keep their normal spaces.
            const auto gaps = static_cast<float>(words - 1);
            s_lineLength -= gaps * m_spaceWidth;
            if (s_lineLength > c_justifiedFill * m_context.m_width)
            {
                // Measured from the left edge, so that a rectangle away from x = 0 is filled too.
                extraSpacing = (m_context.m_width - s_lineLength - (m_context.m_penX - m_context.m_left)) / gaps;
            }
        }
    }
    else if (alignment == zlxText2DStyle::TextStyleAlign_Right || alignment == zlxText2DStyle::TextStyleAlign_Centre)
    {
        // A line of 60 in a width of 100 leaves 40: right alignment starts 40 from the left edge,
        // centring 20. An overlong line gets no room and starts at the left edge.
        const float room = std::max(0.0f, m_context.m_width - s_lineLength);
        m_context.m_penX = m_context.m_left + (alignment == zlxText2DStyle::TextStyleAlign_Right ? room : room * 0.5f);
    }
}
