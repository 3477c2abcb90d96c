/*
 * Reads and writes the basic scene values, with one function serving both directions. Values are
 * usually copied into locals, passed to the serialiser by reference and stored back, so a read
 * replaces them and a write puts the same values back. The order of the calls is therefore the
 * file layout, and changing it breaks existing files. Text layout calls are made without testing
 * the format; only transforms and the infinite radius treat binary and text differently.
 */
#include "ZL_Serialise.h"

#include "NUX_FatalError.h"
#include "QL_Serialiser.h"
#include "ZL_BoundingVolume.h"
#include "ZL_Color.h"
#include "ZL_Material.h"

namespace
{
// Text layout of the values: width and precision while they are written.
constexpr int c_rotationWidth = 10;
constexpr int c_rotationPrecision = 6;
constexpr int c_colorWidth = 6;
constexpr int c_colorPrecision = 4;

constexpr int c_boundingVolumeVersion = 1;
constexpr int c_boundingVolumeSphereType = 1;
/// How text files print the infinite radius; reading it back gives a slightly smaller float.
constexpr float c_textInfiniteRadius = 3.40282e37f;

// The transform record's flag byte: which parts are left out as equal to the identity's.
constexpr unsigned char c_noTranslation = 0x1;
constexpr unsigned char c_noRotation = 0x2;
constexpr unsigned char c_noScale = 0x4;

/// Sets a text layout for its lifetime and puts the previous one back.
class ScopedPrecision
{
public:
    ScopedPrecision(qlSerialiser& serialiser, int width, int precision) : m_serialiser(serialiser)
    {
        // The old layout has to be fetched before the new one is set, or there would be nothing to
        // restore.
        m_serialiser.GetPrecision(m_width, m_precision);
        m_serialiser.SetPrecision(width, precision);
    }
    ScopedPrecision(const ScopedPrecision&) = delete;
    ScopedPrecision& operator=(const ScopedPrecision&) = delete;
    // Runs on every way out of the scope, so a caller's own width and precision survive a nested
    // value.
    ~ScopedPrecision() { m_serialiser.SetPrecision(m_width, m_precision); }

private:
    qlSerialiser& m_serialiser;
    int m_width = -1;
    int m_precision = -1;
};

// A null label emits nothing. The zlSerialiseNamedType functions rely on this after emitting the
// name themselves.
void Label(qlSerialiser& serialiser, const char* label)
{
    if (label != nullptr)
    {
        serialiser.TextLabel(label);
    }
}

// Works in place: after a read the array holds the new values, and the caller must copy them back
// to its own type. The closing bracket also ends the text line.
void SerialiseFloats(qlSerialiser& serialiser, float* values, int count)
{
    serialiser.TextFormatting("( ");
    for (int index = 0; index < count; ++index)
    {
        serialiser.Serialise(values[index]);
    }
    serialiser.TextFormatting(")\n");
}

// The channels come in by value, so readBack may point to the very colour they were taken from. A
// null readBack discards what was read. The file order is red, green, blue, alpha, while the
// zlColor constructor used below takes alpha first.
void SerialiseColorFloats(qlSerialiser& serialiser, float red, float green, float blue, float alpha, zlColor* readBack)
{
    ScopedPrecision precision(serialiser, c_colorWidth, c_colorPrecision);
    float values[4] = {red, green, blue, alpha};
    SerialiseFloats(serialiser, values, 4);
    if (readBack != nullptr)
    {
        *readBack = zlColor(values[3], values[0], values[1], values[2]);
    }
}
}  // namespace

// Returns the data's version so that the caller can branch on it. With code version 3,
// OlderOrEqual accepts data version 2 and reports 4, while Equal reports both. After a failed read
// the result means nothing, so check the serialiser's state first.
int zlSerialiseVersion(qlSerialiser& serialiser, int codeVersion, zlVersionCompatibility compatibility)
{
    serialiser.TextFormatting("Version\t");
    // Starting from the code version means that a write stores that version and passes the check
    // below.
    int dataVersion = codeVersion;
    serialiser.Serialise(dataVersion);
    const bool accepted =
        compatibility == zlVersionCompatibility_Equal ? dataVersion == codeVersion : dataVersion <= codeVersion;
    // A failed read leaves no version to speak of; the caller sees the stream's state.
    if (!accepted && serialiser.Good())
    {
        nuxInternal::FatalErrorStream::s_instance << nuxInternal::FormatDebugString(
            "zlSerialiseVersion() -- code/data version mismatch during serialisation.\nData version (%08x) %s code "
            "version (%08x).\n",
            static_cast<unsigned int>(dataVersion),
            compatibility == zlVersionCompatibility_Equal ? "does not match" : "is more recent than",
            static_cast<unsigned int>(codeVersion));
    }
    serialiser.TextNewLine();
    return dataVersion;
}

// Binary data starts with a flag byte and leaves out the parts equal to the identity; text always
// holds all three. A translation of (1, 2, 3) with no rotation and scale 1 gives flags 0x2 | 0x4 =
// 0x6, followed by just the three translation floats.
void zlSerialiseTransform(qlSerialiser& serialiser, mlTransform& transform)
{
    mlQuaternion rotation = transform.GetRotation();
    mlVector3D translation = transform.GetTranslation();
    float scale = transform.GetScale();

    if (serialiser.IsBinary())
    {
        unsigned char flags = 0;
        if (!serialiser.IsInput())
        {
            // An exact comparison, so nothing is rounded away. A rotation with w = -1 and zeros
            // elsewhere turns nothing either, but is still stored in full.
            const bool identityRotation =
                rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
            flags = static_cast<unsigned char>((translation == mlVector3D() ? c_noTranslation : 0) |
                                               (identityRotation ? c_noRotation : 0) | (scale == 1.0f ? c_noScale : 0));
        }
        serialiser.Serialise(flags);
        // Parts missing from the data must become the identity's; without this reset they would
        // keep the values the transform had before the read.
        if (serialiser.IsInput())
        {
            translation = mlVector3D();
            rotation = mlQuaternion();
            scale = 1.0f;
        }
        if ((flags & c_noTranslation) == 0)
        {
            serialiser.Serialise(translation.x).Serialise(translation.y).Serialise(translation.z);
        }
        if ((flags & c_noRotation) == 0)
        {
            serialiser.Serialise(rotation.x).Serialise(rotation.y).Serialise(rotation.z).Serialise(rotation.w);
        }
        if ((flags & c_noScale) == 0)
        {
            serialiser.Serialise(scale);
        }
    }
    else
    {
        // Covers the position and the scale as well as the rotation, since it lives to the end of
        // this branch.
        ScopedPrecision precision(serialiser, c_rotationWidth, c_rotationPrecision);
        serialiser.TextLabel("position");
        zlSerialise(serialiser, translation);
        serialiser.TextLabel("rotation");
        float values[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
        SerialiseFloats(serialiser, values, 4);
        // The data holds w last, but the constructor takes it first.
        rotation = mlQuaternion(values[3], values[0], values[1], values[2]);
        serialiser.TextLabel("scale");
        serialiser.Serialise(scale);
        serialiser.TextNewLine();
    }

    // Only a read changes the transform; a write leaves it untouched.
    if (serialiser.IsInput())
    {
        transform.SetTranslation(translation);
        transform.SetRotation(rotation);
        transform.SetScale(scale);
    }
}

// The volume keeps its earlier value when the data says there is none or has an older version. The
// block is closed in each case, to match BeginBlock.
void zlSerialiseBoundingVolume(qlSerialiser& serialiser, zlBoundingVolume& volume)
{
    serialiser.BeginBlock("BoundingVolume", nullptr);
    const int version = zlSerialiseVersion(serialiser, c_boundingVolumeVersion, zlVersionCompatibility_OlderOrEqual);

    // Nothing here sets this to false, so a write always stores a volume; false can only come from
    // data.
    bool hasVolume = true;
    serialiser.TextFormatting("HasBoundingVolume\t");
    serialiser.Serialise(hasVolume);
    serialiser.TextNewLine();

    if (hasVolume && version == c_boundingVolumeVersion)
    {
        int type = c_boundingVolumeSphereType;  // read and ignored
        serialiser.TextFormatting("Type\t");
        serialiser.Serialise(type);
        serialiser.TextNewLine();

        mlVector3D centre = volume.GetSphereCentre();
        serialiser.TextFormatting("Sphere Centre\t");
        zlSerialise(serialiser, centre);
        serialiser.TextNewLine();

        float radius = volume.GetSphereRadius();
        serialiser.TextFormatting("Sphere Radius\t");
        serialiser.Serialise(radius);
        serialiser.TextNewLine();

        if (serialiser.IsInput())
        {
            // A binary radius is compared with the full constant, while text needs the lower limit
            // because its printed digits were rounded down.
            const float infiniteFrom =
                serialiser.IsBinary() ? zlBoundingVolume::c_infiniteRadius : c_textInfiniteRadius;
            // Written as a negation so that NaN, which fails every comparison, lands here together
            // with negative radii. A radius of exactly 0 passes on and makes a sphere at the
            // centre read.
            if (!(radius >= 0.0f))
            {
                volume = zlBoundingVolume(zlBoundingVolumeType_Zero);
            }
            else if (radius >= infiniteFrom)
            {
                volume = zlBoundingVolume(zlBoundingVolumeType_Infinite);
            }
            else
            {
                volume = zlBoundingVolume(centre, radius);
            }
        }
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

void zlSerialise(qlSerialiser& serialiser, mlVector3D& vector)
{
    float values[3] = {vector.x, vector.y, vector.z};
    SerialiseFloats(serialiser, values, 3);
    vector.Set(values[0], values[1], values[2]);
}

void zlSerialise(qlSerialiser& serialiser, mlVector4D& vector)
{
    float values[4] = {vector.x, vector.y, vector.z, vector.w};
    SerialiseFloats(serialiser, values, 4);
    vector = mlVector4D(values[0], values[1], values[2], values[3]);
}

void zlSerialise(qlSerialiser& serialiser, mlVector3D& vector, const char* label)
{
    Label(serialiser, label);
    zlSerialise(serialiser, vector);
    serialiser.TextNewLine();
}

// Stored as x, y, z, w and rebuilt with w first. SerialiseFloats ends the text line, so no
// TextNewLine() follows.
void zlSerialise(qlSerialiser& serialiser, mlQuaternion& quaternion, const char* label)
{
    Label(serialiser, label);
    ScopedPrecision precision(serialiser, c_rotationWidth, c_rotationPrecision);
    float values[4] = {quaternion.x, quaternion.y, quaternion.z, quaternion.w};
    SerialiseFloats(serialiser, values, 4);
    quaternion = mlQuaternion(values[3], values[0], values[1], values[2]);
}

void zlSerialise(qlSerialiser& serialiser, zlColor& color, const char* label)
{
    Label(serialiser, label);
    SerialiseColorFloats(serialiser, color.r, color.g, color.b, color.a, &color);
}

// Takes the packed colour apart into four bytes, serialises them as red, green, blue, alpha and
// packs them again. For 0x80FF4020 the values are 255, 64, 32 and 128.
void zlSerialiseColorPacked(qlSerialiser& serialiser, unsigned int& argb, const char* label)
{
    Label(serialiser, label);
    unsigned char alpha = static_cast<unsigned char>(argb >> 24);
    unsigned char red = static_cast<unsigned char>(argb >> 16);
    unsigned char green = static_cast<unsigned char>(argb >> 8);
    unsigned char blue = static_cast<unsigned char>(argb);
    serialiser.TextFormatting("( ");
    serialiser.Serialise(red).Serialise(green).Serialise(blue).Serialise(alpha);
    serialiser.TextFormatting(")\n");
    // Each byte is widened to unsigned before its shift; as a signed int, an alpha of 128 or more
    // would be shifted into the sign bit.
    argb = static_cast<unsigned int>(alpha) << 24 | static_cast<unsigned int>(red) << 16 |
           static_cast<unsigned int>(green) << 8 | blue;
}

void zlSerialise(qlSerialiser& serialiser, int& value, const char* label)
{
    Label(serialiser, label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void zlSerialiseUnsignedInt(qlSerialiser& serialiser, unsigned int& value, const char* label)
{
    Label(serialiser, label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void zlSerialise(qlSerialiser& serialiser, float& value, const char* label)
{
    Label(serialiser, label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void zlSerialise(qlSerialiser& serialiser, bool& value, const char* label)
{
    Label(serialiser, label);
    serialiser.Serialise(value);
    serialiser.TextNewLine();
}

void zlSerialise(qlSerialiser& serialiser, nuxString& text, const char* label)
{
    Label(serialiser, label);
    serialiser.StringData(text);
    serialiser.TextNewLine();
}

// Specular and ambient are read straight into the material. Diffuse goes through a local colour,
// because the material keeps it as three separate channels plus opacity.
void zlSerialise(qlSerialiser& serialiser, zlMaterial& material)
{
    serialiser.BeginBlock("Material", nullptr);
    zlColor diffuse = material.GetDiffuse();
    serialiser.TextLabel("diffuse");
    SerialiseColorFloats(serialiser, diffuse.r, diffuse.g, diffuse.b, diffuse.a, &diffuse);
    serialiser.TextLabel("specular");
    SerialiseColorFloats(serialiser, material.specular.r, material.specular.g, material.specular.b, material.specular.a,
                         &material.specular);
    serialiser.TextLabel("ambient");
    SerialiseColorFloats(serialiser, material.ambient.r, material.ambient.g, material.ambient.b, material.ambient.a,
                         &material.ambient);
    serialiser.TextLabel("specularPower");
    serialiser.Serialise(material.specularPower);
    serialiser.TextNewLine();
    serialiser.EndBlock(qlSerialiser::c_defaultComment);

    material.diffuseRed = diffuse.r;
    material.diffuseGreen = diffuse.g;
    material.diffuseBlue = diffuse.b;
    // The diffuse alpha in the file is the material's opacity.
    material.opacity = diffuse.a;
}

// The name is emitted here, so the call below passes a null label to keep it from appearing twice.
template <>
void zlSerialiseNamedType<float>(qlSerialiser& serialiser, const char* name, float& value)
{
    serialiser.TextLabel(name);
    zlSerialise(serialiser, value, nullptr);
}

template <>
void zlSerialiseNamedType<mlQuaternion>(qlSerialiser& serialiser, const char* name, mlQuaternion& value)
{
    serialiser.TextLabel(name);
    zlSerialise(serialiser, value, nullptr);
}

template <>
void zlSerialiseNamedType<mlVector3D>(qlSerialiser& serialiser, const char* name, mlVector3D& value)
{
    serialiser.TextLabel(name);
    // Uses the overload without a label, which adds no TextNewLine() after the one SerialiseFloats
    // writes.
    zlSerialise(serialiser, value);
}
