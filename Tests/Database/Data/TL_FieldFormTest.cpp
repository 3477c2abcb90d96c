/*
 * Writes fields through qlSerialiser and reads them back, as text and as binary, to check two
 * stored forms. The dictionary form declares a field, with its type keyword, label and value, and
 * in text its hint; the database form has a default marker and, when the field is not default, its
 * value. Each round trip writes with one serialiser, turns the bytes into an input stream and
 * reads with a second serialiser. Where a test needs input that the writer would not produce, it
 * gives the reader text of its own.
 */
#include "TL_DataFactory.h"
#include "TL_FatalLog.h"
#include "TL_Object.h"

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// The dictionary form of `field` in one encoding, read back into a new field of the keyword it wrote.
std::unique_ptr<tlData> DictionaryRoundTrip(tlData& field, bool binary, std::string* written = nullptr)
{
    qlTestOutput output(binary);
    {
        qlSerialiser serialiser(&output.Stream());
        field.SerialiseDictionaryData(serialiser);
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    const std::string data(bytes.begin(), bytes.end());
    if (written != nullptr)
    {
        *written = data;
    }
    std::unique_ptr<qlStream> input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    nuxString keyword;
    // The writer puts the keyword first, but SerialiseDictionaryData does not expect it when
    // reading. It is taken here to choose the class, and the field then starts at its hint flag.
    serialiser.Word(keyword);
    std::unique_ptr<tlData> read(tlDataFactory<tlData>::MakeData(keyword));
    EXPECT_NE(read, nullptr) << keyword.c_str();
    if (read != nullptr)
    {
        read->SerialiseDictionaryData(serialiser);
        EXPECT_TRUE(serialiser.Good());
    }
    return read;
}

// The database form names no type, so the caller supplies a target of the right one. What the
// target holds beforehand matters, since a default marker leaves it in place. Ownership passes in
// and comes back with the result.
std::unique_ptr<tlData> DatabaseRoundTrip(tlData& field, bool binary, std::unique_ptr<tlData> target)
{
    qlTestOutput output(binary);
    {
        qlSerialiser serialiser(&output.Stream());
        field.SerialiseDatabaseData(serialiser);
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    const std::string data(bytes.begin(), bytes.end());
    std::unique_ptr<qlStream> input = qlTestInput(binary, data);
    qlSerialiser serialiser(input.get());
    target->SerialiseDatabaseData(serialiser);
    EXPECT_TRUE(serialiser.Good());
    return target;
}

// Gives the field a label and a hint parsed from text, which numbers the names from 0 in list
// order: "[Red,Green,Blue]" makes Green 1. The hint goes through a local nuxString because
// ParseHint takes a string that it can also write to.
void Name(tlData& field, const char* label, const char* hint)
{
    field.SetLabel(label);
    nuxString text(hint);
    field.GetHint().ParseHint(text, true);
}
}  // namespace

TEST(FieldForm, EnumsAreNamedInTextAndNumberedInBinary)
{
    tlEnumData colour;
    Name(colour, "colour", "[Red,Green,Blue]");
    colour.SetDataEnum(1);

    std::string text;
    // The text holds the name in place of the number 1, and the reader can turn "Green" back into
    // 1 because the hint list is part of the same entry.
    std::unique_ptr<tlData> fromText = DictionaryRoundTrip(colour, false, &text);
    EXPECT_NE(text.find("\"Green\""), std::string::npos) << text;
    EXPECT_EQ(fromText->GetDataEnum(), 1);
    EXPECT_TRUE(fromText->IsDefault());  // a dictionary's value is the default

    std::unique_ptr<tlData> fromBinary = DictionaryRoundTrip(colour, true);
    EXPECT_EQ(fromBinary->GetDataEnum(), 1);
    ASSERT_NE(fromBinary->GetHintHolder(), nullptr);
    EXPECT_TRUE(fromBinary->GetHint().GetNames().empty());  // binary dictionaries carry no hints
}

TEST(FieldForm, EnumAndFlagWriterFailuresStillWriteAnEntryThatReadsBack)
{
    tlFatalLog log;
    tlEnumData bare;
    bare.SetLabel("mode");
    tlFlagData unnamed;
    unnamed.SetLabel("bits");
    tlEnumData outOfRange;
    Name(outOfRange, "level", "[Low,High]");
    outOfRange.SetDataEnum(4);
    tlFlagData highUnnamed;
    Name(highUnnamed, "mask", "[A]");
    // 5 sets bits 0 and 2 while the hint names bit 0 alone, so the highest set bit has no name,
    // which is what gets reported.
    highUnnamed.SetDataFlag(5);

    for (tlData* field : std::initializer_list<tlData*>{&bare, &unnamed, &outOfRange, &highUnnamed})
    {
        std::unique_ptr<tlData> read = DictionaryRoundTrip(*field, false);
        EXPECT_EQ(read->GetLabel().compare(field->GetLabel()), 0);
    }
    const std::vector<std::string> messages = log.Take();
    // The reports follow the order of the fields. Each enum gives two, one from the writer and one
    // from the reader that meets the empty name; each flag gives one, from the writer, as its
    // reader accepts what was written.
    const std::vector<std::string> expected = {
        "[Tapsel] tlEnumData::SerialiseDictionaryData(): Error: Cannot serialise enumeration \"mode\" without hints\n",
        // The reader then finds an empty name, which no hint holds.
        "[Tapsel] tlEnumData::SerialiseDictionaryData(): Enumeration string \"\" not defined in \"mode\"\n",
        "[Tapsel] tlFlagData::SerialiseDictionaryData(): Cannot serialise a flag \"bits\" without hints\n",
        "[Tapsel] tlEnumData::SerialiseDictionaryData(): Enumeration value 4 has no valid matching string\n",
        "[Tapsel] tlEnumData::SerialiseDictionaryData(): Enumeration string \"\" not defined in \"level\"\n",
        "[Tapsel] tlFlagData::SerialiseDictionaryData(): Enumeration value 5 has no valid matching string\n",
    };
    EXPECT_EQ(messages, expected);
}

TEST(FieldForm, FlagsAreWrittenByTheNamesOfTheirBits)
{
    // 6 is bits 1 and 2, the second and third names, hence "B,C". No bits give an empty string,
    // which reads back as 0 without a name lookup failing.
    const std::tuple<const char*, unsigned int, const char*> cases[] = {
        {"[A,B,C]", 6, "\"B,C\""},
        {"[A,B,C]", 0, "\"\""},
    };
    for (const auto& [hint, value, names] : cases)
    {
        tlFlagData flags;
        Name(flags, "flags", hint);
        flags.SetDataFlag(value);
        std::string text;
        std::unique_ptr<tlData> read = DictionaryRoundTrip(flags, false, &text);
        EXPECT_NE(text.find(names), std::string::npos) << text;
        EXPECT_EQ(read->GetDataFlag(), value);
    }

    // A set bit without a name is passed over while the highest has one.
    tlFlagData sparse;
    sparse.SetLabel("sparse");
    sparse.GetHint().GetNames()[1] = "B";
    // 3 sets bits 0 and 1, and only bit 1 is named, so "B" alone is written.
    sparse.SetDataFlag(3);
    std::string text;
    DictionaryRoundTrip(sparse, false, &text);
    EXPECT_NE(text.find("\"B\""), std::string::npos) << text;

    tlFatalLog log;
    tlFlagData unknown;
    Name(unknown, "unknown", "[A,B]");
    // The words are the hint flag, the label, the value and the hint. X is not in the list, so it
    // adds no bit and is reported by name.
    std::unique_ptr<qlStream> input = qlTestInput(false, "\"False\" \"unknown\" \"X\" \"[A,B]\"\n");
    qlSerialiser serialiser(input.get());
    unknown.SerialiseDictionaryData(serialiser);
    EXPECT_EQ(unknown.GetDataFlag(), 0u);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"[Tapsel] tlEnumData::SerialiseDictionaryData(): No Flag string "
                                                   "\"X\" defined for \"unknown\"\n"});
}

TEST(FieldForm, TheHintFlagIsClearOnlyForFalse)
{
    // The comparison is exact and case-sensitive, so "false" and even an empty word leave the flag
    // set. The holder exists although the hint text is empty, and the value after the label is
    // read in each case.
    for (const auto& [flag, set] : {std::pair{"False", false}, {"false", true}, {"True", true}, {"", true}})
    {
        tlBoolData field;
        std::unique_ptr<qlStream> input = qlTestInput(false, std::string("\"") + flag + "\" \"on\" true \"\"\n");
        qlSerialiser serialiser(input.get());
        field.SerialiseDictionaryData(serialiser);
        ASSERT_NE(field.GetHintHolder(), nullptr);
        EXPECT_EQ(field.GetHintHolder()->GetFlag(), set) << flag;
        EXPECT_TRUE(field.GetDataBool());
    }
}

TEST(FieldForm, DatabaseValuesFollowOnlyAMarkerThatIsNotDefault)
{
    for (const bool binary : {false, true})
    {
        tlVectorData point;
        point.SetDataVector(mlVector3D(1.5f, -2.0f, 3.25f));
        std::unique_ptr<tlData> read = DatabaseRoundTrip(point, binary, std::make_unique<tlVectorData>());
        // The target began as default, so the cleared flag comes from the marker that was read.
        EXPECT_FALSE(read->IsDefault());
        EXPECT_EQ(read->GetDataVector().y, -2.0f);

        // A default marker leaves the value that the field has, which an instance cloned from its prototype.
        tlQuaternionData unchanged;
        auto target = std::make_unique<tlQuaternionData>();
        target->SetDataQuaternion(mlQuaternion(0.0f, 1.0f, 0.0f, 0.0f));
        std::unique_ptr<tlData> kept = DatabaseRoundTrip(unchanged, binary, std::move(target));
        // Reading makes the field default again while x stays 1, so a default field does not
        // necessarily hold the initial value of its type.
        EXPECT_TRUE(kept->IsDefault());
        EXPECT_EQ(kept->GetDataQuaternion().x, 1.0f);
    }

    // Only the exact word counts as the default marker.
    tlLongData count;
    // In lower case the word is not the marker, so the field counts as set and 7 is read as its
    // value.
    std::unique_ptr<qlStream> input = qlTestInput(false, "default 7\n");
    qlSerialiser serialiser(input.get());
    count.SerialiseDatabaseData(serialiser);
    EXPECT_FALSE(count.IsDefault());
    EXPECT_EQ(count.GetDataLong(), 7);
}
