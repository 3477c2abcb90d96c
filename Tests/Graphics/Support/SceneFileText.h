#pragma once

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

/// Pieces of text-form node records written out by hand, as the serialiser lays them out; `tabs` is the
/// indentation of the record's fields.

/// A "BoundingVolume" block with the centre and radius as the text form prints them.
inline std::string TextVolume(const std::string& tabs, const std::string& centre, const std::string& radius)
{
    return "~BoundingVolume \n" + tabs + "{\n" + tabs + "\tVersion\t1 \n" + tabs + "\tHasBoundingVolume\ttrue \n" +
           tabs + "\tType\t1 \n" + tabs + "\tSphere Centre\t( " + centre + ")\n" + tabs + "\t\n" + tabs +
           "\tSphere Radius\t" + radius + " \n" + tabs + "\t\n" + tabs + "} // BoundingVolume\n" + tabs;
}

/// A transform record with no rotation and scale 1; `position` as the text form prints it.
inline std::string TextTransform(const std::string& tabs, const std::string& position)
{
    return "position        ( " + position + ")\n" + tabs +
           "rotation        (    0.00000    0.00000    0.00000    1.00000 )\n" + tabs +
           "scale              1.00000 \n" + tabs;
}

/// The node part of a node at the origin with no attributes from the file, a zero node volume and an infinite
/// tree volume, up to its children.
inline std::string TextPlainNodePart(const std::string& tabs)
{
    return "Version\t3 \n" + tabs + TextTransform(tabs, "   0.00000    0.00000    0.00000 ") + "attributes      0 \n" +
           tabs + TextVolume(tabs, "0 0 0 ", "-1") + TextVolume(tabs, "0 0 0 ", "3.40282e+37");
}

/// Floats as the text form prints a row of them: each as "%#10.6g" followed by a space.
inline std::string TextFloats(std::initializer_list<float> values)
{
    std::string text;
    for (const float value : values)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%#10.6g ", static_cast<double>(value));
        text += buffer;
    }
    return text;
}

/// A labelled value: the label padded to 16 columns, the value and a space.
inline std::string TextLabelled(const std::string& label, const std::string& value)
{
    constexpr size_t labelColumns = 16;
    return label + std::string(label.size() < labelColumns ? labelColumns - label.size() : 1, ' ') + value + " ";
}

/// A block "~name" around `body`, which starts one tab in from `tabs` and ends with a line break and that
/// indentation; the form closes every such block with an empty line.
inline std::string TextBlock(const std::string& tabs, const std::string& name, const std::string& body)
{
    return "~" + name + " \n" + tabs + "{\n" + tabs + "\t" + body + "\n" + tabs + "} // " + name + "\n" + tabs;
}

/// The node part of a placed node (scale 1, no attributes from the file) with a node sphere about its origin and
/// an infinite tree volume, up to its children.
inline std::string TextPlacedNodePart(const std::string& tabs, std::initializer_list<float> position,
                                      std::initializer_list<float> rotation, const std::string& radius)
{
    return "Version\t3 \n" + tabs + "position        ( " + TextFloats(position) + ")\n" + tabs + "rotation        ( " +
           TextFloats(rotation) + ")\n" + tabs + "scale              1.00000 \n" + tabs + "attributes      0 \n" +
           tabs + TextVolume(tabs, "0 0 0 ", radius) + TextVolume(tabs, "0 0 0 ", "3.40282e+37");
}

/// A camera record: its near and far clip distances and field of view in degrees (each printed as "%g"), then
/// `nodePart`, written at one tab in from `tabs`.
inline std::string TextCamera(const std::string& tabs, const std::string& name, const std::string& clipAndFieldOfView,
                              const std::string& nodePart)
{
    const std::string inner = tabs + "\t";
    return "~Camera \"" + name + "\" \n" + tabs + "{\n" + inner + clipAndFieldOfView + " \n" + inner + nodePart + "\n" +
           tabs + "} // Camera \"" + name + "\"\n" + tabs;
}

/// What a mesh record of one element holds: a vertex set of positions, normals and texture coordinates, a
/// triangle list and the element's diffuse colour (red, green, blue, opacity), with no texture.
struct TextMeshContent
{
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> textureCoords;
    std::vector<unsigned short> indices;
    std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};
};

/// A mesh record of one element, then `nodePart`; the mesh and its element carry the attributes a mesh
/// written by the engine has.
inline std::string TextMesh(const std::string& tabs, const std::string& name, const TextMeshContent& content,
                            const std::string& nodePart)
{
    const std::string t1 = tabs + "\t";
    const std::string t2 = t1 + "\t";
    const std::string t3 = t2 + "\t";
    const std::string t4 = t3 + "\t";
    const auto rows3 = [&](const std::vector<std::array<float, 3>>& rows) {
        std::string text;
        for (const auto& row : rows)
        {
            text += TextFloats({row[0], row[1], row[2]}) + "\n" + t3;
        }
        return text;
    };
    std::string coords;
    for (const auto& row : content.textureCoords)
    {
        coords += TextFloats({row[0], row[1]}) + "\n" + t3;
    }
    std::string indices;
    for (const unsigned short index : content.indices)
    {
        indices += std::to_string(index) + " ";
    }
    char diffuse[64];
    std::snprintf(diffuse, sizeof diffuse, "(%#7.4g%#7.4g%#7.4g%#7.4g )", static_cast<double>(content.diffuse[0]),
                  static_cast<double>(content.diffuse[1]), static_cast<double>(content.diffuse[2]),
                  static_cast<double>(content.diffuse[3]));
    constexpr int positionNormalCoords = 0x45;

    const std::string vertexSet = TextLabelled("VertexCount", std::to_string(content.positions.size())) + "\n" + t2 +
                                  TextLabelled("attributes", std::to_string(positionNormalCoords)) + "\n" + t2 +
                                  "(Position Normal TextureCoords )\n" + t2 + "Version\t1 \n" + t2 +
                                  TextBlock(t2, "PositionArray", rows3(content.positions)) +
                                  TextBlock(t2, "NormalArray", rows3(content.normals)) +
                                  TextBlock(t2, "TextureCoords", coords);
    const std::string faceSet = "Version\t1 \n" + t4 +
                                TextLabelled("indexCount", std::to_string(content.indices.size())) + "\n" + t4 +
                                TextLabelled("primitiveType", "0") + "\n" + t4 + "~IndexArray \n" + t4 + "{\n" + t4 +
                                "\t" + indices + "\n" + t4 + "} // IndexArray\n" + t4;
    const std::string t5 = t4 + "\t";
    const std::string material =
        "diffuse         " + std::string(diffuse) + "\n" + t5 + "specular        (  0.000  0.000  0.000  1.000 )\n" +
        t5 + "ambient         (  0.000  0.000  0.000  1.000 )\n" + t5 + TextLabelled("specularPower", "0") + "\n" + t5;
    const std::string states =
        "Version\t2 \n" + t5 + TextLabelled("PixelBlend", "0") + "\n" + t5 + TextLabelled("TextureBlend", "0") + "\n" +
        t5 + TextLabelled("TextureClamp", "0") + "\n" + t5 + TextLabelled("TextureFlip", "0") + "\n" + t5 +
        TextLabelled("TextureFilter", "0") + "\n" + t5 + TextLabelled("CullMode", "0") + "\n" + t5;
    const std::string surface = "Version\t1 \n" + t4 + "Texture\t\"\" \n" + t4 + TextBlock(t4, "Material", material) +
                                TextBlock(t4, "RenderStateGroup", states);
    const std::string element = "Version\t4 \n" + t3 + TextBlock(t3, "MeshFaceSet", faceSet) +
                                TextBlock(t3, "SurfaceProperties", surface) + TextLabelled("attributes", "1") + "\n" +
                                t3;
    return "~Mesh \"" + name + "\" \n" + tabs + "{\n" + t1 + TextLabelled("elementCount", "1") + "\n" + t1 +
           TextBlock(t1, "ExtendedInfo", "Version\t1 \n" + t2 + TextLabelled("attributes", "0") + "\n" + t2) + "\n" +
           t1 + TextBlock(t1, "VertexSet", vertexSet) + "\n" + t1 +
           TextBlock(t1, "ElementArray", TextBlock(t2, "Element0", element)) + "\n" + t1 + nodePart + "\n" + tabs +
           "} // Mesh \"" + name + "\"\n" + tabs;
}
