/*
 * Reads and writes a vertex set as a "VertexSet" block, with the same code for both directions.
 * zlVertexSetSerialise handles the outer part: the vertex count, the attribute word and, when
 * reading, the creation of the set through the render device. It then calls the set's own
 * Serialise, which handles a version and one block for each supported array. The order of the
 * arrays and the number of values in each are the format, so reader and writer must keep to the
 * same sequence.
 */
#include "NUX_String.h"
#include "QL_Serialiser.h"
#include "ZL_RenderDeviceBase.h"
#include "ZL_Serialise.h"
#include "ZL_VertexSet.h"

// Affects reading alone: a set whose record has normals is then created with
// Attribute_DirectNormals as well.
constinit bool g_zlVertexSetUseDirectNormals = false;

namespace
{
constexpr int c_recordVersion = 1;
constexpr int c_valueWidth = 10;
constexpr int c_valuePrecision = 6;

/// The attribute names of the text record, in their order there.
struct AttributeName
{
    zlVertexSet::Attribute attribute;
    const char* name;
};
// The order matters when reading, since one word is taken from the stream for each set bit in this
// sequence. Moving or adding an entry changes the text format.
constexpr AttributeName c_attributeNames[] = {
    {zlVertexSet::Attribute_Position, "Position"},
    {zlVertexSet::Attribute_Intensity, "Intensity"},
    {zlVertexSet::Attribute_Normal, "Normal"},
    {zlVertexSet::Attribute_Color, "Color"},
    {zlVertexSet::Attribute_TextureCoords, "TextureCoords"},
};

/// Each vertex's `count` floats from `iterator` on a line, or into a scratch value (read) or as zeros (written)
/// when the set gave no array, so that the record stays aligned.
template <typename T, typename Access>
void SerialiseArray(qlSerialiser& serialiser, const char* blockName, int vertexCount, zlVertexIterator<T>& iterator,
                    int valuesPerVertex, Access access)
{
    serialiser.BeginBlock(blockName, nullptr);
    int width = -1;
    int precision = -1;
    // The caller's number format is saved here and put back before the block ends, so the fixed
    // format stays inside this array.
    serialiser.GetPrecision(width, precision);
    serialiser.SetPrecision(c_valueWidth, c_valuePrecision);
    // A failed stream ends the loop early, so a bad record does not run through all the remaining
    // vertices.
    for (int index = 0; index < vertexCount && serialiser.Good(); ++index)
    {
        for (int value = 0; value < valuesPerVertex; ++value)
        {
            float scratch = 0.0f;
            // With two vertices, three values each and a null iterator, six floats still pass
            // through the stream, and the next block starts where it should.
            float& target = iterator.IsNull() ? scratch : access(iterator[index], value);
            serialiser.Serialise(target);
        }
        serialiser.TextNewLine();
    }
    serialiser.SetPrecision(width, precision);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

// Returns a reference so that one accessor serves both directions. Any index other than 0 or 1
// gives z, and SerialiseArray asks for 0 to 2 here.
float& VectorComponent(mlVector3D& vector, int component)
{
    return component == 0 ? vector.x : component == 1 ? vector.y : vector.z;
}
}  // namespace

void zlVertexSet::Serialise(qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    // Reading never takes this path: the arrays are then filled in place.
    if (!reading && HasConvertedArrays())
    {
        // The compiled arrays are compressed; the clone has them as floats again.
        if (zlVertexSet* floats = Clone())
        {
            // This reference holds the clone during the nested call, and the matching Release lets
            // it go. If Clone gives null, the code falls through and the missing arrays are
            // written as zeros.
            floats->AddReference();
            floats->Serialise(serialiser);
            floats->Release();
            return;
        }
    }
    zlSerialiseVersion(serialiser, c_recordVersion, zlVersionCompatibility_OlderOrEqual);
    // Reading the stream means writing the arrays, so the two modes are crossed.
    const AccessMode mode = reading ? AccessMode_Write : AccessMode_Read;
    const int count = GetVertexCount();
    const int last = count - 1;

    if (IsAttributeSupported(Attribute_Position))
    {
        zlVertexIterator<mlVector3D> positions;
        LockPosition(mode, 0, last, positions);
        SerialiseArray(serialiser, "PositionArray", count, positions, 3, VectorComponent);
        Unlock();
    }
    if (IsAttributeSupported(Attribute_Intensity))
    {
        zlVertexIterator<float> intensities;
        LockIntensity(mode, 0, last, intensities);
        SerialiseArray(serialiser, "IntensityArray", count, intensities, 1,
                       [](float& value, int) -> float& { return value; });
        Unlock();
    }
    // Either kind of normal uses the same block of three floats, so a record reads the same
    // whichever attribute the set was created with.
    if (IsAttributeSupported(Attribute_Normal) || IsAttributeSupported(Attribute_DirectNormals))
    {
        zlVertexIterator<mlVector3D> normals;
        LockNormal(mode, 0, last, normals);
        SerialiseArray(serialiser, "NormalArray", count, normals, 3, VectorComponent);
        // Text holds a limited number of decimals, so normals read back can be slightly off unit
        // length and are normalised again. Zero normals stay zero. When writing, the loop ends at
        // once.
        for (int index = 0; reading && !normals.IsNull() && index < count; ++index)
        {
            mlVector3D& normal = normals[index];
            if (normal.x != 0.0f || normal.y != 0.0f || normal.z != 0.0f)
            {
                normal.Normalise();
            }
        }
        Unlock();
    }
    if (IsAttributeSupported(Attribute_Color))
    {
        zlVertexIterator<zlColor> colors;
        LockColor(mode, 0, last, colors);
        SerialiseArray(serialiser, "ColorArray", count, colors, 4, [](zlColor& color, int channel) -> float& {
            return channel == 0 ? color.r : channel == 1 ? color.g : channel == 2 ? color.b : color.a;
        });
        Unlock();
    }
    if (IsAttributeSupported(Attribute_TextureCoords))
    {
        zlVertexIterator<TextureCoords> textureCoords;
        LockTextureCoords(mode, 0, last, textureCoords);
        const int stages = GetTextureStageCount();
        serialiser.BeginBlock("TextureCoords", nullptr);
        int width = -1;
        int precision = -1;
        serialiser.GetPrecision(width, precision);
        serialiser.SetPrecision(c_valueWidth, c_valuePrecision);
        for (int index = 0; index < count && serialiser.Good(); ++index)
        {
            for (int stage = 0; stage < stages; ++stage)
            {
                mlVector2D scratch;
                // Stages beyond c_maxTextureStages go through the scratch pair, which keeps the
                // index inside the vertex's array while the record still has one pair for each
                // stage.
                mlVector2D& coords =
                    textureCoords.IsNull() || stage >= c_maxTextureStages ? scratch : textureCoords[index][stage];
                serialiser.Serialise(coords.x);
                serialiser.Serialise(coords.y);
                serialiser.TextNewLine();
            }
        }
        serialiser.SetPrecision(width, precision);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        Unlock();
    }
}

// Writing a null set puts nothing in the stream. Reading mirrors this: if the next block is not a
// "VertexSet", the result is null and the caller carries on from there.
void zlVertexSetSerialise(zlVertexSet** set, qlSerialiser& serialiser)
{
    const bool reading = serialiser.IsInput();
    if (reading)
    {
        *set = nullptr;
        if (serialiser.PeekOptionalBlockType() != "VertexSet")
        {
            return;
        }
    }
    else if (*set == nullptr)
    {
        return;
    }

    serialiser.BeginBlock("VertexSet", nullptr);
    int vertexCount = reading ? 0 : (*set)->GetVertexCount();
    serialiser.TextLabel("VertexCount");
    serialiser.SerialiseCount(vertexCount, 1);
    serialiser.TextNewLine();

    unsigned int attributes = reading ? 0 : (*set)->GetAttributes();
    if (serialiser.IsBinary())
    {
        serialiser.Serialise(attributes);
    }
    else
    {
        serialiser.TextLabel("attributes");
        serialiser.Serialise(attributes);
        serialiser.TextNewLine();
        serialiser.TextFormatting("(");
        for (const AttributeName& entry : c_attributeNames)
        {
            // When reading, the number just read decides how many words follow. The words
            // themselves are consumed and dropped, so the number alone sets the attributes.
            if ((attributes & entry.attribute) != 0)
            {
                nuxString word(entry.name);
                serialiser.Word(word);
            }
        }
        serialiser.TextFormatting(")");
        serialiser.TextNewLine();
    }

    if (reading)
    {
        // A record with positions holds three floats a vertex: that bounds a damaged count before any allocation.
        constexpr int positionBytes = 12;
        // For 100 vertices with positions the record must have room for 1200 bytes; without
        // positions, one byte a vertex is the bound. The return value is not used: the Good test
        // below decides whether a set is created.
        serialiser.CountFits(vertexCount, (attributes & zlVertexSet::Attribute_Position) != 0 ? positionBytes : 1);
        // Done after the names are read, because the added bit is not part of the record.
        if (g_zlVertexSetUseDirectNormals && (attributes & zlVertexSet::Attribute_Normal) != 0)
        {
            attributes |= zlVertexSet::Attribute_DirectNormals;
        }
        zlRenderDeviceBase* device = zlRenderDeviceBase::s_instance;
        if (serialiser.Good() && device != nullptr)
        {
            *set = device->CreateVertexSet(vertexCount, attributes);
        }
        if (*set == nullptr)
        {
            // No set could be made, from a failed stream, a missing device or a refused creation.
            // The block is left without reading its arrays, and the caller gets null.
            serialiser.ExitBlock();
            return;
        }
    }
    (*set)->Serialise(serialiser);
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}
