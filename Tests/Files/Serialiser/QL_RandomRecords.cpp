#include "QL_RandomRecords.h"

#include <bit>

namespace
{
int Below(std::mt19937& random, int limit)
{
    return static_cast<int>(random() % static_cast<uint32_t>(limit));
}

std::string DrawName(std::mt19937& random, int maxLength)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    std::string name(1 + Below(random, maxLength), ' ');
    for (char& c : name)
    {
        c = letters[Below(random, sizeof letters - 1)];
    }
    return name;
}

/// Any byte but NUL, with the characters that need escapes made frequent.
std::string DrawText(std::mt19937& random)
{
    static const char special[] = "\"\\\n\t\r\a\b\v\f {}~/";
    std::string text(Below(random, 40), ' ');
    for (char& c : text)
    {
        c = Below(random, 3) == 0 ? special[Below(random, sizeof special - 1)]
                                  : static_cast<char>(1 + Below(random, 255));
    }
    return text;
}

nuxString ToNux(const std::string& text)
{
    return nuxString(text.data(), text.size());
}
}  // namespace

RandomRecord RandomRecord::Draw(std::mt19937& random, int depth)
{
    RandomRecord record;
    record.name = DrawName(random, 12);
    if (Below(random, 2) == 0)
    {
        record.comment = DrawName(random, 20);
    }
    record.precise = Below(random, 2) == 0;
    const int fieldCount = Below(random, 6);
    for (int i = 0; i < fieldCount; ++i)
    {
        Field field;
        field.kind = Below(random, Kind_Count);
        switch (field.kind)
        {
        case Kind_Int:
            field.number = static_cast<int32_t>(random());
            break;
        case Kind_Short:
            field.number = static_cast<int16_t>(random());
            break;
        case Kind_Float:
            // Exact in six digits unless the record asks for nine.
            field.real = record.precise ? std::bit_cast<float>(static_cast<uint32_t>(random() & 0xBF7FFFFFu))
                                        : static_cast<float>(Below(random, 4000) - 2000) / 8.0f;
            break;
        case Kind_Bool:
            field.number = Below(random, 2);
            break;
        case Kind_String:
            field.text = DrawText(random);
            break;
        case Kind_Word:
            field.text = DrawName(random, 20);
            break;
        default:
            field.bytes.resize(Below(random, 70));
            for (unsigned char& byte : field.bytes)
            {
                byte = static_cast<unsigned char>(random());
            }
            break;
        }
        record.fields.push_back(field);
    }
    const int childCount = depth > 0 ? Below(random, 4) : 0;
    for (int i = 0; i < childCount; ++i)
    {
        record.children.push_back(Draw(random, depth - 1));
    }
    return record;
}

void RandomRecord::Transfer(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    nuxString blockName = ToNux(name);
    nuxString blockComment = ToNux(comment.value_or(""));
    if (reading)
    {
        serialiser.PeekBlockInfo(blockName, blockComment);
        name.assign(blockName.c_str(), blockName.size());
        comment.reset();
        if (!blockComment.empty())
        {
            comment = std::string(blockComment.c_str(), blockComment.size());
        }
    }
    serialiser.BeginBlock(blockName, comment ? &blockComment : nullptr);
    serialiser.TextLabel("Precise");
    serialiser.Serialise(precise);
    if (precise)
    {
        serialiser.SetPrecision(-1, 9);
    }

    int fieldCount = static_cast<int>(fields.size());
    serialiser.TextLabel("Fields");
    serialiser.SerialiseCount(fieldCount, 2);
    serialiser.TextNewLine();
    fields.resize(fieldCount);
    for (Field& field : fields)
    {
        serialiser.TextLabel("Kind");
        serialiser.Serialise(field.kind);
        nuxString text = ToNux(field.text);
        int size = static_cast<int>(field.bytes.size());
        short shortNumber = static_cast<short>(field.number);
        bool flag = field.number != 0;
        switch (field.kind)
        {
        case Kind_Int:
            serialiser.Serialise(field.number);
            break;
        case Kind_Short:
            serialiser.Serialise(shortNumber);
            field.number = shortNumber;
            break;
        case Kind_Float:
            serialiser.Serialise(field.real);
            break;
        case Kind_Bool:
            serialiser.Serialise(flag);
            field.number = flag ? 1 : 0;
            break;
        case Kind_String:
        case Kind_Word:
            if (field.kind == Kind_String)
            {
                serialiser.StringData(text);
            }
            else
            {
                serialiser.Word(text);
            }
            field.text.assign(text.c_str(), text.size());
            break;
        case Kind_Hex:
            serialiser.SerialiseCount(size, 1);
            field.bytes.resize(size);
            serialiser.BinaryData(field.bytes.data(), size);
            break;
        default:
            serialiser.SetGood(false);  // a kind that no writer wrote
            break;
        }
        serialiser.TextNewLine();
        if (!serialiser.Good())
        {
            break;
        }
    }

    if (reading)
    {
        children.clear();
        while (!serialiser.BlockEnded())
        {
            children.emplace_back().Transfer(serialiser);
        }
    }
    else
    {
        for (RandomRecord& child : children)
        {
            child.Transfer(serialiser);
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
