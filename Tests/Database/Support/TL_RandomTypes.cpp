/*
 * Draws random type dictionaries as text, changes the fields of instances at random and compares
 * two databases or two dictionaries field by field. All randomness comes from the caller's
 * generator, one draw after another, so the same seed repeats the same data as long as the order
 * and number of draws stay the same. The comparisons report differences through gtest instead of
 * returning a result. They walk objects and fields with first and next calls whose position is
 * kept by the object or dictionary walked, so a second walk of the same one must not start inside
 * the first.
 */
#include "TL_RandomTypes.h"

#include "QL_TestStreams.h"
#include "TL_DataFactory.h"
#include "TL_Database.h"
#include "TL_Dictionary.h"
#include "TL_Object.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The position in this table is the kind number that Entry switches on, so the two must be
// reordered together, and c_kindCount must match the table's length.
const char* const c_keywords[] = {"Enum",      "Integer",   "Flag",        "Float", "Bool",
                                  "String",    "Point",     "Quaternion",  "Link",  "FloatArray",
                                  "LinkArray", "BoolArray", "VectorArray", "Spline"};
constexpr int c_kindCount = 14;
constexpr int c_nameCount = 4;  // names of an Enum's or a Flag's hint

uint32_t Below(std::mt19937& random, uint32_t bound)
{
    // The remainder is the same on every standard library for a given seed, which the standard
    // distributions do not promise. The bound must not be 0.
    return static_cast<uint32_t>(random() % bound);
}

float Quarter(std::mt19937& random)
{
    // Below gives 0 to 80, so the result runs from -10 to 10: a draw of 43 becomes 3, then 0.75.
    // The cast to int comes before the subtraction because an unsigned 0 less 40 would wrap to a
    // huge number.
    return static_cast<float>(static_cast<int>(Below(random, 81)) - 40) * 0.25f;
}

/// Three quarters, drawn in order: arguments of one call would be drawn in an order that each compiler chooses.
mlVector3D Point(std::mt19937& random)
{
    const float x = Quarter(random);
    const float y = Quarter(random);
    const float z = Quarter(random);
    return mlVector3D(x, y, z);
}

std::string Word(std::mt19937& random, char first, int length)
{
    // The first character counts towards the length, so a length of 1 gives that character alone
    // and draws nothing.
    std::string word(1, first);
    for (int index = 1; index < length; ++index)
    {
        word += static_cast<char>('a' + Below(random, 26));
    }
    return word;
}

std::string Number(float value)
{
    char text[32];
    // Six significant digits are enough for a quarter between -10 and 10: -9.75 is written as
    // -9.75 and 10 as 10.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

/// One dictionary line of a field of the kind: keyword, hint flag, label, value, hint.
std::string Entry(std::mt19937& random, int kind, const std::string& label)
{
    // A finished line looks like Integer "True" "fab" -42 "", where the last pair of quotes holds
    // the hint and stays empty for kinds without one.
    std::string line =
        std::string(c_keywords[kind]) + (Below(random, 2) ? " \"True\" \"" : " \"False\" \"") + label + "\" ";
    std::string hint;
    switch (kind)
    {
    case 0:
        // The value must be one of the names in the hint, so c_nameCount and the list N0 to N3
        // have to change together.
        line += "\"N" + std::to_string(Below(random, c_nameCount)) + "\"";
        hint = "[N0,N1,N2,N3]";
        break;
    case 1:
        line += std::to_string(static_cast<int>(Below(random, 2000)) - 1000);
        break;
    case 2:
        line += "\"N1,N3\"";
        hint = "Radius [N0,N1,N2,N3]";
        break;
    case 3:
        line += Number(Quarter(random));
        hint = Below(random, 2) ? "Slider(-10,10)" : "Range(0,1)";
        break;
    case 4:
        line += Below(random, 2) ? "true" : "false";
        break;
    case 5:
        line += "\"" + Word(random, 's', 5) + " with spaces\"";
        break;
    case 6:
    {
        const mlVector3D point = Point(random);
        line += Number(point.x) + " " + Number(point.y) + " " + Number(point.z);
        hint = "Radius";
        break;
    }
    case 7:
        line += "1 0 0 0";
        break;
    // A Link has no value in the text; the hint follows the label directly.
    case 8:
        break;
    case 13:
        line += "\"" + Word(random, 'c', 4) + "\"";
        break;
    default:
        line += "0";  // arrays are declared empty
        break;
    }
    return line + " \"" + hint + "\"\n";
}

std::string Dictionary(const std::string& includes, const std::string& types)
{
    return "3521\n~IncludedFiles\n{\n" + includes + "}\n~Dictionary\n{\n" + types + "}\n";
}

tlObject* Linked(std::mt19937& random, const tlDatabase& database, int objectCount)
{
    // One link in four is null. Otherwise the id runs from 1 to objectCount, which must be at
    // least 1, as a bound of 0 would divide by zero.
    return Below(random, 4) == 0 ? nullptr : database.GetObject(1 + Below(random, static_cast<uint32_t>(objectCount)));
}

void ChangeField(std::mt19937& random, tlData& field, const tlDatabase& database, int objectCount)
{
    switch (field.GetType())
    {
    case tlDataType_Enum:
        field.SetDataEnum(static_cast<int>(Below(random, c_nameCount)));
        break;
    case tlDataType_Long:
        // Takes all 32 bits, so negative and very large numbers occur too.
        field.SetDataLong(static_cast<int>(random()));
        break;
    case tlDataType_Flag:
        field.SetDataFlag(static_cast<unsigned int>(random()));
        break;
    case tlDataType_Float:
        field.SetDataFloat(Quarter(random));
        break;
    case tlDataType_Bool:
        field.SetDataBool(!field.GetDataBool());
        break;
    case tlDataType_String:
        field.SetDataString(Word(random, 'v', 1 + static_cast<int>(Below(random, 8))).c_str());
        break;
    case tlDataType_Vector:
        field.SetDataVector(Point(random));
        break;
    case tlDataType_Quaternion:
    {
        // The axis is drawn in a statement of its own, which leaves a single draw among the
        // arguments below and so a fixed order.
        const mlVector3D axis = Point(random);
        field.SetDataQuaternion(mlQuaternion(Quarter(random), axis.x, axis.y, axis.z));
        break;
    }
    case tlDataType_Link:
        field.SetDataLink(Linked(random, database, objectCount));
        break;
    case tlDataType_FloatArray:
        // Appends at the end, while the other array kinds insert at the front, so both positions
        // are exercised.
        field.InsertDataFloatN(field.GetDataCountN(), Quarter(random));
        break;
    case tlDataType_LinkArray:
        field.InsertDataLinkN(0, Linked(random, database, objectCount));
        break;
    case tlDataType_BoolArray:
        field.InsertDataBoolN(0, Below(random, 2) != 0);
        break;
    case tlDataType_VectorArray:
        field.InsertDataVectorN(0, mlVector3D(Quarter(random), 0.5f, -0.25f));
        break;
    case tlDataType_Spline:
    {
        // Drawn before the call for the same reason as the quaternion's axis: Linked draws as
        // well, and the order of arguments is not fixed.
        const float key = Quarter(random);
        static_cast<tlSplineData&>(field).AddData(key, Linked(random, database, objectCount));
        break;
    }
    default:
        break;
    }
}

uint32_t IdOf(const tlObject* object)
{
    // Object ids start at 1, so 0 can stand for a null link without matching a real object.
    return object != nullptr ? object->GetId() : 0;
}

void ExpectSameField(tlData& expected, tlData& actual, const std::string& where)
{
    // The casts and typed getters below rely on both fields having the same type. A failed ASSERT
    // leaves only this function, so the caller goes on with the next field.
    ASSERT_EQ(expected.GetType(), actual.GetType()) << where;
    EXPECT_EQ(expected.IsDefault(), actual.IsDefault()) << where;
    switch (expected.GetType())
    {
    case tlDataType_Enum:
        EXPECT_EQ(expected.GetDataEnum(), actual.GetDataEnum()) << where;
        break;
    case tlDataType_Long:
        EXPECT_EQ(expected.GetDataLong(), actual.GetDataLong()) << where;
        break;
    case tlDataType_Flag:
        EXPECT_EQ(expected.GetDataFlag(), actual.GetDataFlag()) << where;
        break;
    case tlDataType_Float:
        EXPECT_EQ(expected.GetDataFloat(), actual.GetDataFloat()) << where;
        break;
    case tlDataType_Bool:
        EXPECT_EQ(expected.GetDataBool(), actual.GetDataBool()) << where;
        break;
    case tlDataType_String:
        EXPECT_STREQ(expected.GetDataString().c_str(), actual.GetDataString().c_str()) << where;
        break;
    case tlDataType_Vector:
        EXPECT_EQ(expected.GetDataVector(), actual.GetDataVector()) << where;
        break;
    case tlDataType_Quaternion:
        EXPECT_EQ(expected.GetDataQuaternion().w, actual.GetDataQuaternion().w) << where;
        EXPECT_EQ(expected.GetDataQuaternion().z, actual.GetDataQuaternion().z) << where;
        break;
    case tlDataType_Link:
        // The two links point into different databases, so their ids are compared and not their
        // addresses.
        EXPECT_EQ(IdOf(expected.GetDataLink()), IdOf(actual.GetDataLink())) << where;
        break;
    case tlDataType_Spline:
    {
        const auto& first = static_cast<tlSplineData&>(expected).GetElements();
        const auto& second = static_cast<tlSplineData&>(actual).GetElements();
        ASSERT_EQ(first.size(), second.size()) << where;
        // Stored by key, so the read spline holds them in key order.
        std::vector<std::pair<float, uint32_t>> sorted;
        for (const auto& element : first)
        {
            sorted.emplace_back(element.m_key, IdOf(element.m_object));
        }
        // Only the expected side is sorted; the actual one must already be in key order. The sort
        // is stable so that equal keys keep the order they were added in: keys 2.5, -1, 2.5 become
        // -1, then the two 2.5 as they came.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t index = 0; index < first.size(); ++index)
        {
            EXPECT_EQ(sorted[index].first, second[index].m_key) << where;
            EXPECT_EQ(sorted[index].second, IdOf(second[index].m_object)) << where;
        }
        break;
    }
    default:
        // The four array kinds end up here. The counts must agree first, because the loop reads
        // both sides by the same index.
        ASSERT_EQ(expected.GetDataCountN(), actual.GetDataCountN()) << where;
        for (int index = 0; index < expected.GetDataCountN(); ++index)
        {
            if (expected.GetType() == tlDataType_FloatArray)
            {
                EXPECT_EQ(expected.GetDataFloatN(index), actual.GetDataFloatN(index)) << where;
            }
            else if (expected.GetType() == tlDataType_LinkArray)
            {
                EXPECT_EQ(IdOf(expected.GetDataLinkN(index)), IdOf(actual.GetDataLinkN(index))) << where;
            }
            else if (expected.GetType() == tlDataType_BoolArray)
            {
                EXPECT_EQ(expected.GetDataBoolN(index), actual.GetDataBoolN(index)) << where;
            }
            else
            {
                EXPECT_EQ(expected.GetDataVectorN(index), actual.GetDataVectorN(index)) << where;
            }
        }
        break;
    }
}
}  // namespace

void tlRandomTypes::DrawDictionaries(std::mt19937& random, int typeCount, std::string& base, std::string& game,
                                     std::vector<std::string>& typeNames)
{
    std::set<std::string> used;
    typeNames.clear();
    std::string baseTypes;
    std::string gameTypes;
    // The first third goes to Base: of 30 types, 0 to 9 are in Base and 10 to 29 in Game. With
    // fewer than three types Base stays empty.
    const int baseCount = typeCount / 3;
    int fieldsDrawn = 0;
    for (int type = 0; type < typeCount; ++type)
    {
        std::string name;
        do
        {
            const char first = static_cast<char>('A' + Below(random, 26));
            // A name already taken is drawn again, since type names must be unique across both
            // dictionaries.
            name = Word(random, first, 4);
        } while (!used.insert(name).second);

        // A parent from earlier types; the Game dictionary's may come from Base.
        std::string block = "~" + name + "\n{\n";
        const bool inBase = type < baseCount;
        if (type > 0 && Below(random, 4) != 0)
        {
            // A parent's index is always below the type's own, so there are no cycles. Base types
            // come first and can therefore draw only Base parents, which matters because Game
            // includes Base and not the other way round.
            const uint32_t limit = inBase ? static_cast<uint32_t>(type) : static_cast<uint32_t>(type);
            block += ":" + typeNames[Below(random, limit)] + "\n";
        }
        // The second type is empty, and the first fields drawn take every kind in turn.
        const int fieldCount = type == 1 || Below(random, 5) == 0 ? 0 : 1 + static_cast<int>(Below(random, 6));
        for (int field = 0; field < fieldCount; ++field, ++fieldsDrawn)
        {
            const int drawnKind = static_cast<int>(Below(random, c_kindCount));
            // The kind is drawn even where it is not used, so forcing the first fourteen does not
            // shift the later draws. The count runs on across types, so all kinds occur once
            // fourteen fields have been drawn.
            const int kind = fieldsDrawn < c_kindCount ? fieldsDrawn : drawnKind;
            const std::string label = Word(random, 'f', 3);
            block += Entry(random, kind, label);
        }
        block += "}\n";
        (inBase ? baseTypes : gameTypes) += block;
        // Added after the parent was drawn, so that the list holds earlier types only.
        typeNames.push_back(name);
    }
    base = Dictionary("", baseTypes);
    game = Dictionary("\"Base.tmd\"\n", gameTypes);
}

void tlRandomTypes::Change(std::mt19937& random, tlObject& instance, const tlDatabase& database, int objectCount)
{
    for (tlObject* level = &instance; level != nullptr; level = level->GetParent())
    {
        for (tlData* field = level->GetFirstData(); field != nullptr; field = level->GetNextData())
        {
            // About two thirds of the fields are changed. The look-up from the instance skips a
            // field hidden by one of the same label nearer to it: with Level on both child and
            // parent, only the child's can change.
            if (Below(random, 3) != 0 && instance.GetData(field->GetLabel()) == field)
            {
                ChangeField(random, *field, database, objectCount);
            }
        }
    }
}

void tlRandomTypes::ExpectSame(const tlDatabase& expected, const tlDatabase& actual)
{
    // Ids must run from 1 without a gap, because the first one missing from the expected database
    // ends the comparison; the actual database must lack it too.
    for (uint32_t id = 1;; ++id)
    {
        tlObject* first = expected.GetObject(id);
        tlObject* second = actual.GetObject(id);
        if (first == nullptr)
        {
            EXPECT_EQ(second, nullptr) << id;
            return;
        }
        ASSERT_NE(second, nullptr) << id;
        // Both parent chains are climbed in step. The loop stops at the shorter one, and the check
        // after it reports a difference in length.
        for (; first != nullptr && second != nullptr; first = first->GetParent(), second = second->GetParent())
        {
            const std::string where = std::to_string(id) + " " + first->GetTypeName().c_str();
            EXPECT_STREQ(first->GetTypeName().c_str(), second->GetTypeName().c_str()) << where;
            EXPECT_EQ(first->GetId(), second->GetId()) << where;
            tlData* field = first->GetFirstData();
            tlData* other = second->GetFirstData();
            for (; field != nullptr && other != nullptr; field = first->GetNextData(), other = second->GetNextData())
            {
                EXPECT_STREQ(field->GetLabel().c_str(), other->GetLabel().c_str()) << where;
                ExpectSameField(*field, *other, where + "." + field->GetLabel().c_str());
            }
            // If one side has more fields, the loop above ends early and only this check notices.
            EXPECT_EQ(field == nullptr, other == nullptr) << where;
        }
        EXPECT_EQ(first == nullptr, second == nullptr) << id;
    }
}

void tlRandomTypes::ExpectSame(tlDictionary& expected, tlDictionary& actual, bool withHints)
{
    tlObject* first = expected.GetFirstObject();
    tlObject* second = actual.GetFirstObject();
    for (; first != nullptr && second != nullptr; first = expected.GetNextObject(), second = actual.GetNextObject())
    {
        const std::string where = first->GetTypeName().c_str();
        EXPECT_STREQ(first->GetTypeName().c_str(), second->GetTypeName().c_str());
        EXPECT_EQ(first->GetParent() == nullptr, second->GetParent() == nullptr) << where;
        // A parent on one side only has already been reported; this keeps the names from being
        // read through a null pointer.
        if (first->GetParent() != nullptr && second->GetParent() != nullptr)
        {
            EXPECT_STREQ(first->GetParent()->GetTypeName().c_str(), second->GetParent()->GetTypeName().c_str())
                << where;
        }
        tlData* field = first->GetFirstData();
        tlData* other = second->GetFirstData();
        for (; field != nullptr && other != nullptr; field = first->GetNextData(), other = second->GetNextData())
        {
            const std::string label = where + "." + field->GetLabel().c_str();
            EXPECT_STREQ(field->GetLabel().c_str(), other->GetLabel().c_str()) << where;
            ExpectSameField(*field, *other, label);
            // Comparing hints needs a hint holder on each field of both sides, as the pointers are
            // used directly. A field fresh from the factory has none.
            if (withHints)
            {
                EXPECT_EQ(field->GetHintHolder()->GetFlag(), other->GetHintHolder()->GetFlag()) << label;
                nuxString hint, otherHint;
                field->GetHint().ParseHint(hint, false);
                other->GetHint().ParseHint(otherHint, false);
                EXPECT_STREQ(hint.c_str(), otherHint.c_str()) << label;
            }
        }
        EXPECT_EQ(field == nullptr, other == nullptr) << where;
    }
    // Catches a dictionary with more prototypes than the other, as the loop stops at the shorter
    // one.
    EXPECT_EQ(first == nullptr, second == nullptr);
}

uint32_t tlRandomTypes::Checksum(const std::string& bytes)
{
    return qlTestChecksum(bytes);
}
