#pragma once

// User-interface descriptions in the text form, written out as a person writes them: one tab a level, each
// block's name as its comment, the version line, then the fields.

#include <string>

namespace peDescription
{

inline std::string System(const std::string& screens)
{
    return "~UISystem \"\"\n{\n\tVersion = 1\n" + screens + "}\n";
}

inline std::string ScreenBlock(const std::string& name, const std::string& defaultFocus, const std::string& speeds,
                               const std::string& items)
{
    return "\t~Screen \"" + name + "\"\n\t{\n\t\tVersion = 2\n\t\t\"" + defaultFocus + "\" " + speeds + "\n" + items +
           "\t}\n";
}

/// `fields` is the rest after the flags line: point, size, alignment, size scale, colour, label, font.
inline std::string Text(const std::string& name, const std::string& flags, const std::string& fields,
                        const std::string& type = "ItemText", const std::string& version = "1:2",
                        const std::string& extra = "")
{
    return "\t\t~" + type + " \"" + name + "\"\n\t\t{\n\t\t\tVersion = " + version + "\n\t\t\t" + flags + "\n\t\t\t" +
           fields + "\n" + (extra.empty() ? "" : "\t\t\t" + extra + "\n") + "\t\t}\n";
}

/// `fields`: X1 Y1 X2 Y2, the texture file and the render depth.
inline std::string Image(const std::string& name, const std::string& flags, const std::string& fields)
{
    return "\t\t~ItemImage \"" + name + "\"\n\t\t{\n\t\t\tVersion = 1:1\n\t\t\t" + flags + "\n\t\t\t" + fields +
           "\n\t\t}\n";
}

/// A game's menu entry: a text item and its responses to Select, Back and Down.
inline std::string Entry(const std::string& name, const std::string& flags, const std::string& fields,
                         const std::string& select, const std::string& back, const std::string& down = "")
{
    return Text(name, flags, fields, "ItemActiveText", "1:2:1", "\"" + select + "\" \"" + back + "\" \"" + down + "\"");
}

}  // namespace peDescription
