/*
 * Frames data in named blocks that can nest. A binary block is the mark, the name with its NUL, a
 * comment flag, an optional comment, and a four-byte size that counts itself and the content; a
 * text block has the marked name, an optional quoted comment, and braces around content indented
 * by one more tab. BeginBlock pushes an entry on m_blocks and EndBlock pops it, so the two must
 * pair up, and the entry carries the number format and label width to restore. The peeking methods
 * read ahead and then seek back, so a BeginBlock can follow them.
 */
#include "QL_NumberText.h"
#include "QL_Serialiser.h"

#include "NUX_FatalError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr char c_blockMark = '~';
constexpr int c_sizeFieldBytes = 4;
/// The mark, the name's terminator and the comment flag around a binary block name.
constexpr int c_binaryNameOverhead = 3;
}  // namespace

/// What the serialiser assigns wherever it clears a string, and the text form's closing marker.
const nuxString quibEmptyString;

qlSerialiser& qlSerialiser::BeginBlock(const nuxString& name, nuxString* comment)
{
    return BeginBlock(name.empty() ? nullptr : name.c_str(), comment);
}

// A block without a name gets no header at all: the stream then holds just the size field or the
// braces, and the reader must also ask for it without a name.
qlSerialiser& qlSerialiser::BeginBlock(const char* name, nuxString* comment)
{
    const bool named = name != nullptr && name[0] != '\0';
    if (named && Reading())
    {
        ReadBlockHeader(name, comment);
    }
    else if (named)
    {
        WriteBlockHeader(name, comment);
    }

    if (Reading() && Text())
    {
        char byte = '\0';
        // Whatever stands between the header and the brace is dropped.
        while (ReadByte(byte) && byte != '{')
        {
        }
        // The depth rises before the newline is passed, so the tabs in front of the first content
        // line are consumed as well.
        Indent(1);
        TextFormatting("\n");
    }
    else
    {
        TextFormatting("\n");
        // The depth rises between the two newlines: starting at depth 1 this gives a newline, one
        // tab, the brace, a newline and two tabs.
        Indent(1);
        TextFormatting("{\n");
    }
    PushBlock(named ? name : c_emptyString, comment);
    return *this;
}

void qlSerialiser::ReadBlockHeader(const char* name, nuxString* comment)
{
    SkipComments();
    const int nameLength = static_cast<int>(std::strlen(name));
    if (IsBinary())
    {
        // Exactly the mark, the name, its terminator and the comment flag; names of the usual length
        // need no heap block.
        char local[c_maxBlockName + c_binaryNameOverhead] = {};
        std::vector<char> large;
        char* header = local;
        // For the name "Mesh" this is 4 + 3 = 7 bytes: the mark at 0, the name at 1 to 4, its NUL
        // at 5 and the comment flag at 6.
        const int headerLength = nameLength + c_binaryNameOverhead;
        if (headerLength > static_cast<int>(sizeof local))
        {
            large.resize(headerLength, '\0');
            header = large.data();
        }
        SerialiseData(header, headerLength);
        if (header[0] != c_blockMark)
        {
            SetGood(false);
        }
        if (std::memcmp(header + 1, name, nameLength) != 0 || header[nameLength + 1] != '\0')
        {
            SetGood(false);
        }
        if (header[nameLength + 2] != 0)
        {
            nuxString discarded;
            // The comment is read even if the caller does not want it, because the size field
            // comes right after it.
            StringData(comment ? *comment : discarded);
        }
        else if (comment)
        {
            *comment = quibEmptyString;
        }
        return;
    }

    char token[c_maxToken + 1];
    ReadToken(token, sizeof token);
    if (token[0] != c_blockMark)
    {
        SetGood(false);
    }
    // The empty token is tested first, since nothing has then been stored at token + 1.
    if (token[0] == '\0' || std::strcmp(token + 1, name) != 0)
    {
        SetGood(false);
    }
    ReadTextComment(comment);
}

void qlSerialiser::ReadTextComment(nuxString* comment)
{
    const int position = Tell();
    char byte = '\0';
    // The search stops at the end of the line, so a quoted string further down in the content is
    // not mistaken for the comment.
    while (ReadByte(byte) && byte != '"' && byte != '\n')
    {
    }
    const bool quoted = Good() && byte == '"';
    // StringData looks for the opening quote itself, so the position goes back in front of it.
    Seek(position);
    if (quoted)
    {
        nuxString discarded;
        StringData(comment ? *comment : discarded);
    }
    else if (comment)
    {
        *comment = quibEmptyString;
    }
}

void qlSerialiser::WriteBlockHeader(const char* name, nuxString* comment)
{
    char mark = c_blockMark;
    Serialise(&mark, 1);
    SerialiseText(const_cast<char*>(name), 0);
    if (IsBinary())
    {
        // The flag is written for a comment that is present but empty too; the reader then finds a
        // string of length 0.
        bool hasComment = comment != nullptr;
        Serialise(hasComment);
    }
    if (comment)
    {
        StringData(*comment);
    }
}

void qlSerialiser::PushBlock(const char* name, const nuxString* comment)
{
    info block;
    // Saved here and restored by EndBlock, so settings changed inside a block do not reach the
    // code around it.
    GetPrecision(block.savedWidth, block.savedPrecision);
    block.savedLabelWidth = m_labelWidth;
    SetPrecision(-1, -1);
    m_labelWidth = c_defaultLabelWidth;

    if (IsBinary() && !Reading())
    {
        // The size is unknown until the content is written. EndBlock returns to this position to
        // fill it in, so the output must be able to seek.
        block.position = Tell();
        int placeholder = 0;
        Serialise(placeholder);
    }
    else if (IsBinary())
    {
        int size = 0;
        Serialise(size);
        const int contentStart = Tell();
        if (size < c_sizeFieldBytes)
        {
            // A block that would end before its content starts: empty, and the file is damaged.
            SetGood(false);
            block.position = contentStart;
        }
        else
        {
            // The size counts its own field: with the field at 100, the content starts at 104 and
            // a size of 12 puts the end at 12 + 104 - 4 = 112. The sum is made in 64 bits and
            // capped, so a huge size cannot wrap to a negative position.
            block.position = static_cast<int>(
                std::min<int64_t>(int64_t{size} + contentStart - c_sizeFieldBytes, std::numeric_limits<int>::max()));
        }
    }
    block.name = name;
    if (comment)
    {
        block.comment = *comment;
    }
    if (Reading() && BlockDepth() >= c_maxBlockDepth)
    {
        // The block is pushed all the same, so that its EndBlock does not pop an outer one.
        SetGood(false);
    }
    m_blocks.push_back(std::move(block));
}

qlSerialiser& qlSerialiser::EndBlock(const nuxString& name)
{
    return EndBlock(name == c_defaultComment ? nullptr : name.c_str());
}

qlSerialiser& qlSerialiser::EndBlock(const char* name)
{
    if (name == c_defaultComment)
    {
        // Null asks WriteBlockEnd to build the trailer from the block's own name and comment.
        name = nullptr;
    }
    if (m_blocks.empty())
    {
        SetGood(false);
        return *this;
    }
    // The depth drops before the newline is written, which puts the closing brace in line with the
    // opening one.
    Indent(-1);
    if (Reading() && Text())
    {
        ReadBlockEnd();
    }
    else
    {
        TextFormatting("\n}");
    }
    const info block = std::move(m_blocks.back());
    m_blocks.pop_back();

    if (IsBinary() && Reading())
    {
        if (Tell() != block.position)
        {
            SetGood(false);  // The content must be consumed exactly.
        }
    }
    else if (IsBinary())
    {
        const int end = Tell();
        // A field at 100 and content up to 112 give 12, the value PushBlock turns back into 112.
        // The second seek is needed so that later data follows the content.
        int size = end - block.position;
        Seek(block.position);
        Serialise(size);
        Seek(end);
    }
    else if (Reading())
    {
        SkipComments();  // the trailer, through its newline
        if (Good())
        {
            // The writer puts one tab per remaining depth after the trailer's newline. They are
            // taken in full or, if something else turns up, not at all.
            const int position = Tell();
            for (int tab = 0; tab < m_indent; ++tab)
            {
                char byte = '\0';
                if (!ReadByte(byte) || byte != '\t')
                {
                    SetGood(true);
                    Seek(position);
                    break;
                }
            }
        }
    }
    else
    {
        WriteBlockEnd(block, name);
    }

    SetPrecision(block.savedWidth, block.savedPrecision);
    m_labelWidth = block.savedLabelWidth;
    if (!Reading())
    {
        TextFormatting("\n");
    }
    return *this;
}

void qlSerialiser::ReadBlockEnd()
{
    SkipComments();
    char byte = '\0';
    // At the end of the data ReadByte leaves a NUL in byte, so a missing brace is caught by the
    // same test.
    while (ReadByte(byte) && qlIsSpace(byte))
    {
    }
    if (byte != '}')
    {
        nuxInternal::FatalErrorStream::s_instance
            << nuxInternal::FormatDebugString("EndBlock: '}' expected in %s\n", FileName().c_str());
        SetGood(false);
    }
}

// A null name writes the block's own, as in } // Mesh "left"; another name replaces it and drops
// the comment; an empty name writes no trailer.
void qlSerialiser::WriteBlockEnd(const info& block, const char* name)
{
    if (name == nullptr)
    {
        TextFormatting(" // ");
        TextFormatting(block.name.c_str());
        if (block.comment)
        {
            TextFormatting(" \"");
            TextFormatting(block.comment->c_str());
            TextFormatting("\"");
        }
    }
    else if (name[0] != '\0')
    {
        TextFormatting(" // ");
        TextFormatting(name);
    }
}

nuxString qlSerialiser::PeekBlockType()
{
    SkipComments();
    const int position = Tell();
    char token[c_maxToken + 1];
    ReadToken(token, sizeof token);
    if (token[0] != c_blockMark)
    {
        SetGood(false);
    }
    // The header stays unread, so BeginBlock can still check it.
    Seek(position);
    return token[0] == '\0' ? nuxString() : nuxString(token + 1);
}

nuxString qlSerialiser::PeekOptionalBlockType()
{
    // A failure from before the call is kept; only one caused by the peek itself is cleared below,
    // so a missing block gives an empty name on a good stream.
    if (!Good())
    {
        return nuxString();
    }
    nuxString type = PeekBlockType();
    if (!Good())
    {
        SetGood(true);
        return nuxString();
    }
    return type;
}

qlSerialiser& qlSerialiser::PeekBlockInfo(nuxString& name, nuxString& comment)
{
    SkipComments();
    const int position = Tell();
    char token[c_maxToken + 1];
    ReadToken(token, sizeof token);
    if (token[0] != c_blockMark)
    {
        SetGood(false);
        Seek(position);
        return *this;
    }
    name = token + 1;
    if (IsBinary())
    {
        bool hasComment = false;
        Serialise(hasComment);
        if (hasComment)
        {
            StringData(comment);
        }
        else
        {
            comment = quibEmptyString;
        }
    }
    else
    {
        ReadTextComment(&comment);
    }
    Seek(position);
    return *this;
}

qlSerialiser& qlSerialiser::SkipBlock()
{
    // BeginBlock compares the header with the name just peeked, so a block of unknown type can be
    // passed over.
    const nuxString name = PeekBlockType();
    BeginBlock(name, nullptr);
    return ExitBlock();
}

qlSerialiser& qlSerialiser::ExitBlock()
{
    SeekBlockEnd();
    if (IsBinary())
    {
        return EndBlock(c_defaultComment);
    }
    return EndBlock(quibEmptyString);
}

qlSerialiser& qlSerialiser::SeekBlockEnd()
{
    if (IsBinary())
    {
        if (m_blocks.empty())
        {
            SetGood(false);
            return *this;
        }
        // EndBlock accepts only this exact position in binary, so leaving a block early has to go
        // through here.
        Seek(m_blocks.back().position);
        return *this;
    }

    // The block ends at a newline followed by exactly one tab less than its content and then the brace.
    char byte = '\0';
    for (;;)
    {
        int newline = Tell();
        if (!ReadByte(byte))
        {
            return *this;
        }
        while (byte == '\n')
        {
            if (m_indent == 0)
            {
                Seek(newline);
                return *this;
            }
            int tabs = 0;
            int next = 0;
            for (;;)
            {
                next = Tell();
                if (!ReadByte(byte))
                {
                    return *this;
                }
                if (byte != '\t')
                {
                    break;
                }
                ++tabs;
            }
            // At content depth 2, content lines and the braces of nested blocks start with two
            // tabs or more, and the closing brace with one. The brace itself is not compared. The
            // position goes back to the newline, from where EndBlock reads on to the brace.
            if (tabs == m_indent - 1)
            {
                Seek(newline);
                return *this;
            }
            newline = next;  // The byte that ended the tabs may itself be the next newline.
        }
    }
}

bool qlSerialiser::BlockEnded()
{
    if (!Good())
    {
        // A failed stream counts as ended, so a loop that runs until the block ends cannot spin on
        // it.
        return true;
    }
    if (IsBinary())
    {
        // Outside any block, the end of the data takes the place of the block's end.
        return m_blocks.empty() ? Eof() : Tell() >= m_blocks.back().position;
    }

    const int position = Tell();
    char byte = '\0';
    while (ReadByte(byte) && qlIsSpace(byte))
    {
    }
    if (!Good())
    {
        return true;  // The data ends inside the block.
    }
    if (byte != '}')
    {
        Seek(position);
        return false;
    }
    // A brace closes only if a space or the end of the data follows; one with other text attached,
    // such as }x, is taken as content.
    const bool closes = !ReadByte(byte) || qlIsSpace(byte);
    SetGood(true);  // A brace that ends the data still closes the block.
    Seek(position);
    return closes;
}
