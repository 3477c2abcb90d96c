#pragma once

#include "QL_StreamDecorator.h"

#include <cstdint>
#include <deque>
#include <optional>

/// The structured layer through which every library loads and saves its files: named, nested blocks,
/// labels, comments, quoted strings, words and hex data over a stream, which it does not own. The same
/// caller code reads and writes; the wrapped stream chooses the direction and the form:
///
/// - binary: the magic "QUIB", then blocks that carry their size, so a reader can skip or leave a block
///   it does not understand. Integers little-endian.
/// - text: braces, indentation, labels and comments, for people to read and edit.
///
/// One record, read or written alike:
///
///     serialiser.BeginBlock("Light", nullptr);
///     serialiser.TextLabel("Range");
///     serialiser.Serialise(range);
///     serialiser.TextNewLine();
///     serialiser.EndBlock(qlSerialiser::c_defaultComment);
///
/// Failures clear the stream's good flag; a loader tests Good() after a record. Three are also reported
/// through the fatal-error stream: a binary input stream that is bad from the start, a wrong magic, and a
/// text block whose closing brace is missing. Reading outside input safely takes three rules, which the helpers below
/// keep:
///
/// - a count read from the file is checked before anything is allocated from it (SerialiseCount);
/// - every read loop ends once the stream is not good: BlockEnded() answers true then;
/// - an optional block is looked for with PeekOptionalBlockType(), which leaves the good flag as it was.
///
/// Blocks nest at most c_maxBlockDepth deep when reading, so a damaged file cannot drive a loader's
/// recursion without bound. Reading limits: block names c_maxBlockName characters; StringData 555 bytes
/// in binary and 549 characters in text; OldStringData 515 and 499; Word 135 and 127. A longer or
/// negative stored length turns the stream not good and leaves the target unchanged. Writers enforce
/// no limit, so strings beyond them are written whole but cannot be read back.
class qlSerialiser : public qlStreamDecorator
{
public:
    /// EndBlock's argument for the default trailer: the block's own name and comment.
    static constexpr const char c_defaultComment[] = "DEFAULT COMMENT";
    static constexpr const char c_emptyString[] = "";

    static constexpr int c_maxBlockDepth = 512;
    static constexpr int c_maxBlockName = 124;
    static constexpr int c_maxToken = 127;
    static constexpr int c_defaultLabelWidth = 16;

    /// Wraps `stream`, which must outlive the serialiser. A binary reader checks the magic at once and
    /// reports "%s not binary file\n<%s>\n<%s>\n" on a mismatch; a binary writer writes it.
    explicit qlSerialiser(qlStream* stream);
    /// Writes nothing: open blocks stay open and, in binary, keep their placeholder sizes.
    ~qlSerialiser() override = default;

    /// Reading, a missing "~" or another name turns the stream not good; the comment is read into
    /// `comment` (emptied when the block has none) when it is not null. Writing, `comment` is written when
    /// it is not null.
    virtual qlSerialiser& BeginBlock(const nuxString& name, nuxString* comment);
    /// With c_defaultComment, the default trailer; with "" none; otherwise " // " and the text.
    virtual qlSerialiser& EndBlock(const nuxString& name);
    virtual qlSerialiser& BeginBlock(const char* name, nuxString* comment);
    virtual qlSerialiser& EndBlock(const char* name);
    /// The next block's name without consuming anything; empty, with the stream not good, when no block
    /// follows.
    virtual nuxString PeekBlockType();
    /// The next block's name and comment without consuming anything.
    virtual qlSerialiser& PeekBlockInfo(nuxString& name, nuxString& comment);
    virtual qlSerialiser& SkipBlock();
    /// Leaves the innermost block, passing over what is left of it.
    virtual qlSerialiser& ExitBlock();
    /// Positions the stream for EndBlock of the innermost block without consuming the end.
    virtual qlSerialiser& SeekBlockEnd();
    /// True when the innermost block has no more content, and whenever the stream is not good, so that
    /// every loop over a block's content ends on damaged data.
    virtual bool BlockEnded();
    virtual qlSerialiser& TextFormatting(const char* text);
    virtual qlSerialiser& TextLabel(const char* label);
    virtual qlSerialiser& TextNewLine();
    virtual qlSerialiser& SetLabelWidth(int width);
    virtual qlSerialiser& BinaryData(void* data, int size);
    virtual qlSerialiser& StringData(nuxString& text);
    /// The older string form: in text, no escapes.
    virtual qlSerialiser& OldStringData(nuxString& text);
    virtual qlSerialiser& Word(nuxString& word);
    virtual qlSerialiser& Comment(const char* text);
    virtual qlSerialiser& Indent(int delta);
    virtual qlSerialiser& SkipComments();

    /// Reads or writes an element count. Reading, a negative count, or one whose elements cannot fit in
    /// the rest of the data, turns the stream not good and gives 0, before the caller allocates anything.
    /// `minimumElementBytes` is the least that one element occupies in the binary form (at least 1); in
    /// the text form every element is taken to hold at least one value and its separator.
    qlSerialiser& SerialiseCount(int& count, int minimumElementBytes);
    /// The check of SerialiseCount for a count read some other way (a short, a field of a header);
    /// turns the stream not good and answers false when the count cannot be sound. A count worked out in
    /// 64 bits may be given as it is: one past the range of int fails like one past the data.
    bool CountFits(int64_t count, int minimumElementBytes);
    /// As PeekBlockType, but the good flag stays as it was: empty when no block follows. The way to look
    /// for an optional block, which a valid file may leave out.
    nuxString PeekOptionalBlockType();
    /// Blocks open now.
    int BlockDepth() const { return static_cast<int>(m_blocks.size()); }

private:
    struct info
    {
        int position = 0;  ///< binary writing: the size field's position; binary reading: the block's end
        int savedWidth = -1;
        int savedPrecision = -1;
        int savedLabelWidth = c_defaultLabelWidth;
        nuxString name;
        std::optional<nuxString> comment;
    };

    bool Reading() const { return IsInput(); }
    bool Text() const { return !IsBinary(); }
    void ReadBlockHeader(const char* name, nuxString* comment);
    void WriteBlockHeader(const char* name, nuxString* comment);
    void PushBlock(const char* name, const nuxString* comment);
    void ReadBlockEnd();
    void WriteBlockEnd(const info& block, const char* name);
    void ReadTextComment(nuxString* comment);
    bool ReadToken(char* token, int capacity);
    bool ReadByte(char& byte);
    /// Reads past blanks, leaving the position at the next other byte; at the end of the data the stream is not good.
    void SkipSpaces();
    bool ReadStringLength(int& length, int limit);
    void ReadQuoted(nuxString& text, int limit, bool escapes);
    void WriteQuoted(const nuxString& text);
    int BytesLeft();

    int m_indent = 0;
    int m_labelWidth = c_defaultLabelWidth;
    std::deque<info> m_blocks;
};
