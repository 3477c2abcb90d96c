#pragma once

// The object database of a menu, written out by hand: a dictionary of the item and screen types and the
// database's instances, each named "<screen>" or "<screen>.<item>" by its "m_Name" field.

#include "PE_Item.h"
#include "PE_Screen.h"
#include "PE_System.h"
#include "TL_Data.h"
#include "TL_Database.h"
#include "TL_Object.h"

#include <string>

namespace peMenuDatabase
{

/// Colours are stored with the top bit inverted: 2147483647 is opaque white.
inline constexpr char c_dictionary[] = R"tmd(3521
~IncludedFiles
{
}
~Dictionary
{
	~UIItem
	{
		String "False" "m_Name" "" ""
		Enum "False" "m_Flag" "Active" "[Active,Disabled,Visible]"
	}
	~UIText
	{
		:UIItem
		Float "False" "m_X" 0 ""
		Float "False" "m_Y" 0 ""
		Float "False" "m_Width" 400 ""
		Float "False" "m_Height" 30 ""
		Enum "False" "m_TextAlign.horizontal" "Left" "[Centre,Left,Right]"
		Float "False" "m_Size" 1 ""
		Integer "False" "m_Color" 2147483647 ""
		String "False" "m_TextLabel" "" ""
		String "False" "m_FontFile" "menu" ""
	}
	~UIImage
	{
		:UIItem
		Float "False" "m_X1" 0 ""
		Float "False" "m_Y1" 0 ""
		Float "False" "m_X2" 0 ""
		Float "False" "m_Y2" 0 ""
		String "False" "m_TextureFile" "" ""
		Float "False" "m_RenderDepth" 0 ""
	}
	~UIScreen
	{
		String "False" "m_Name" "" ""
		String "False" "m_DefaultFocus" "" ""
		Float "False" "m_TransInSpeed" 0 ""
		Float "False" "m_TransOutSpeed" 0 ""
	}
}
)tmd";

/// A database of `instances` under the schema that they use, including the dictionary "Menu.tmd" beside it.
inline std::string Database(const std::string& instances)
{
    return R"tdb(3505
~IncludedFiles
{
	"Menu.tmd"
}
~FileDictionary
{
	~UIItem
	{
		"m_Name"
		"m_Flag"
	}
	~UIText
	{
		":UIItem"
		"m_X"
		"m_Y"
		"m_TextAlign.horizontal"
		"m_Color"
		"m_TextLabel"
	}
	~UIImage
	{
		":UIItem"
		"m_X1"
		"m_Y1"
		"m_X2"
		"m_Y2"
		"m_TextureFile"
	}
	~UIScreen
	{
		"m_Name"
		"m_DefaultFocus"
		"m_TransInSpeed"
		"m_TransOutSpeed"
	}
}
~Instances
{
)tdb" + instances +
           "}\n";
}

/// An instance's block: its type, ObjectId and the values in schema order, "Default" or "NotDefault <value>",
/// separated by '|', which becomes a line of its own for each.
inline std::string Instance(const std::string& type, int id, const std::string& values)
{
    std::string block = "\t~" + type + "\n\t{\n\t\tObjectId:       " + std::to_string(id) + "\n\t\t";
    for (const char character : values)
    {
        block += character == '|' ? std::string("\n\t\t") : std::string(1, character);
    }
    return block + "\n\t}\n";
}

/// Hands each screen and item of `system` the object of its name in `database` and has it copy its fields.
inline void Bind(peSystem& system, tlDatabase& database)
{
    for (tlObject* object = database.GetFirstObject(); object != nullptr; object = database.GetNextObject())
    {
        const tlData* nameField = object->GetData("m_Name");
        const std::string name = nameField != nullptr ? const_cast<tlData*>(nameField)->GetDataString().c_str() : "";
        const size_t dot = name.find('.');
        peScreen* screen = system.GetScreen(name.substr(0, dot).c_str());
        if (screen == nullptr)
        {
            continue;
        }
        if (dot == std::string::npos)
        {
            screen->SetTlobject(object);
            screen->TapselToPellam();
        }
        else if (peItem* item = screen->GetItem(name.substr(dot + 1).c_str()))
        {
            item->SetTlobject(object);
            item->TapselToPellam();
        }
    }
}

}  // namespace peMenuDatabase
