#pragma once

#include <string>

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
