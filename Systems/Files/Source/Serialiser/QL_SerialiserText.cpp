/*
 * Writes the layout of the text form, which is newlines with their tabs, padded labels and //
 * comments, and passes over it again on reading. In binary these calls do nothing, so the same
 * sequence of calls serves both forms. Formatting and labels are passed over by length and not
 * compared, so a reader must make the same calls, with the same label width, as the writer did.
 */
#include "QL_NumberText.h"
#include "QL_Serialiser.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr char c_tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
constexpr char c_spaces[] = "                ";
constexpr int c_runLength = 16;

/// Writes `count` copies of a character from a run of them.
void WriteRepeated(qlStream& stream, const char* run, int count)
{
    // 40 copies go out as 16, 16 and 8; a count of 0 or less writes nothing.
    for (; count > 0; count -= c_runLength)
    {
        stream.SerialiseData(const_cast<char*>(run), std::min(count, c_runLength));
    }
}
}  // namespace

qlSerialiser& qlSerialiser::TextFormatting(const char* text)
{
    if (IsBinary())
    {
        return *this;
    }
    if (!Reading())
    {
        for (const char* line = text; *line != '\0';)
        {
            // The text is cut after each newline so that the tabs can follow it, even at the end:
            // "{\n" at depth 2 is followed by two tabs.
            const char* newline = std::strchr(line, '\n');
            const int length = newline ? static_cast<int>(newline - line) + 1 : static_cast<int>(std::strlen(line));
            SerialiseData(const_cast<char*>(line), length);
            if (newline)
            {
                WriteRepeated(*this, c_tabs, m_indent);
            }
            line += length;
        }
        return *this;
    }

    // Reading passes over as many bytes as the text has, without comparing them.
    for (const char* expected = text; *expected != '\0'; ++expected)
    {
        char byte = '\0';
        ReadByte(byte);
        if (*expected != '\n')
        {
            continue;
        }
        for (int tab = 0; tab < m_indent; ++tab)
        {
            const int position = Tell();
            if (!ReadByte(byte))
            {
                break;
            }
            if (!qlIsSpace(byte))
            {
                // A line indented less than expected keeps its first character.
                Seek(position);
                break;
            }
        }
    }
    return *this;
}

qlSerialiser& qlSerialiser::TextNewLine()
{
    return TextFormatting("\n");
}

qlSerialiser& qlSerialiser::TextLabel(const char* label)
{
    if (IsBinary())
    {
        return *this;
    }
    const int length = static_cast<int>(std::strlen(label));
    // With width 12, "Size" gets 8 spaces. A label as long as the width or longer still gets one,
    // which keeps it apart from its value.
    const int padding = std::max(m_labelWidth - length, 1);
    if (!Reading())
    {
        TextFormatting(label);
        WriteRepeated(*this, c_spaces, padding);
        return *this;
    }

    // A file written with the same label width is read exactly; the label itself is not compared.
    SkipSpaces();
    char skipped[c_runLength];
    for (int left = length + padding; left > 0; left -= c_runLength)
    {
        SerialiseData(skipped, std::min(left, c_runLength));
    }
    return *this;
}

qlSerialiser& qlSerialiser::Comment(const char* text)
{
    if (Reading())
    {
        return SkipComments();
    }
    TextFormatting("// ");
    TextFormatting(text);
    return TextFormatting("\n");
}

qlSerialiser& qlSerialiser::SkipComments()
{
    if (IsBinary() || !Reading() || !Good())
    {
        return *this;
    }
    for (;;)
    {
        // Taken before the spaces, so if no comment follows they are given back too. After a
        // comment the loop starts anew behind its newline.
        const int position = Tell();
        char byte = '\0';
        while (ReadByte(byte) && qlIsSpace(byte))
        {
        }
        if (!Good())
        {
            SetGood(true);  // The end of the data at a block boundary is not a failure.
            return *this;
        }
        if (byte != '/')
        {
            Seek(position);
            return *this;
        }
        if (!ReadByte(byte))
        {
            Seek(position);
            SetGood(true);
            return *this;
        }
        if (byte != '/')
        {
            // A single slash is content, not a comment.
            Seek(position);
            return *this;
        }
        while (ReadByte(byte) && byte != '\n')
        {
        }
        if (!Good())
        {
            SetGood(true);
            return *this;
        }
    }
}
