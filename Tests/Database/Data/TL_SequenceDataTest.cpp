/*
 * Checks fields that hold a sequence: arrays edited by index, and splines of keys with linked
 * objects. Fields are changed in memory and then copied through the database form into a second
 * field, as text and as binary. Links come back from a stream as stored ids with null pointers,
 * and Resolve then looks the ids up in a database. The dictionary form, by contrast, declares an
 * array without its elements.
 */
#include "TL_DataFactory.h"
#include "TL_Object.h"

#include "QL_Serialiser.h"
#include "QL_TestStreams.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// The database form of `field`, read into `target`.
void DatabaseCopy(tlData& field, tlData& target, bool binary)
{
    qlTestOutput output(binary);
    {
        qlSerialiser serialiser(&output.Stream());
        field.SerialiseDatabaseData(serialiser);
    }
    const std::vector<unsigned char> bytes = output.Bytes();
    std::unique_ptr<qlStream> input = qlTestInput(binary, std::string(bytes.begin(), bytes.end()));
    qlSerialiser serialiser(input.get());
    target.SerialiseDatabaseData(serialiser);
    EXPECT_TRUE(serialiser.Good());
}
}  // namespace

TEST(SequenceData, ArraysInsertReplaceAndRemoveByIndex)
{
    tlFloatArrayData floats;
    floats.InsertDataFloatN(0, 2.0f);
    floats.InsertDataFloatN(0, 1.0f);
    // Index 2 equals the count at this point, so the insertion appends. The one before it went in
    // at 0 and moved 2.0 up to index 1, where the next call replaces it with 5.0.
    floats.InsertDataFloatN(2, 3.0f);
    floats.SetDataFloatN(1, 5.0f);
    EXPECT_EQ(floats.GetDataCountN(), 3);
    EXPECT_EQ(floats.GetDataFloatN(0), 1.0f);
    EXPECT_EQ(floats.GetDataFloatN(1), 5.0f);
    EXPECT_EQ(floats.GetDataFloatN(2), 3.0f);

    tlBoolArrayData bools;
    bools.InsertDataBoolN(0, true);
    bools.RemoveDataN(0);
    EXPECT_EQ(bools.GetDataCountN(), 0);
    // An array emptied by hand is not the same as an untouched one: the change has cleared the
    // flag, and removing the last element does not set it again.
    EXPECT_FALSE(bools.IsDefault());

    tlVectorArrayData points;
    points.InsertDataVectorN(0, mlVector3D(1.0f, 2.0f, 3.0f));
    points.SetDataVectorN(0, mlVector3D(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(points.GetDataVectorN(0).z, 6.0f);
}

TEST(SequenceData, ArraysStoreTheirElementsInBothForms)
{
    tlObject target;
    target.SetId(9);
    for (const bool binary : {false, true})
    {
        tlFloatArrayData floats;
        floats.InsertDataFloatN(0, 0.5f);
        floats.InsertDataFloatN(1, -8.0f);
        tlFloatArrayData floatsRead;
        DatabaseCopy(floats, floatsRead, binary);
        ASSERT_EQ(floatsRead.GetDataCountN(), 2);
        EXPECT_EQ(floatsRead.GetDataFloatN(1), -8.0f);

        tlBoolArrayData emptied;
        emptied.InsertDataBoolN(0, true);
        emptied.RemoveDataN(0);
        tlBoolArrayData emptiedRead;
        // The emptied array is stored as a set value with no elements. A default marker would
        // instead tell the reader to keep what it has.
        DatabaseCopy(emptied, emptiedRead, binary);
        EXPECT_FALSE(emptiedRead.IsDefault());
        EXPECT_EQ(emptiedRead.GetDataCountN(), 0);

        tlLinkArrayData links;
        links.InsertDataLinkN(0, &target);
        // A null link still takes up an element, stored with id 0, so the elements after it would
        // keep their indices.
        links.InsertDataLinkN(1, nullptr);
        tlLinkArrayData linksRead;
        DatabaseCopy(links, linksRead, binary);
        ASSERT_EQ(linksRead.GetDataCountN(), 2);
        EXPECT_EQ(linksRead.GetStoredId(0), 9);
        EXPECT_EQ(linksRead.GetStoredId(1), 0);
        EXPECT_EQ(linksRead.GetDataLinkN(0), nullptr);  // until resolved
    }
}

TEST(SequenceData, ResolveBindsEveryLinkElementWhateverTheDefaultFlag)
{
    tlObject target;
    tlLinkArrayData links;
    links.InsertDataLinkN(0, &target);
    EXPECT_EQ(links.GetStoredId(0), 0);
    tlDatabase empty;
    // The live pointer does not survive: each element is looked up by its stored id, and a
    // database without objects turns it into null.
    links.Resolve(empty);
    EXPECT_EQ(links.GetDataLinkN(0), nullptr);

    tlSplineData spline;
    spline.AddData(1.0f, &target);
    spline.Resolve(empty);
    // Starting from the target shows that the null below was written by GetDataN and not simply
    // left over.
    tlObject* linked = &target;
    spline.GetDataN(0, &linked);
    EXPECT_EQ(linked, nullptr);
}

TEST(SequenceData, ADictionaryDeclaresEveryArrayEmpty)
{
    for (const bool binary : {false, true})
    {
        tlVectorArrayData declared;
        declared.SetLabel("path");
        // The element is there to be dropped: the declaration must read back with a count of 0
        // even though the field written has one point.
        declared.InsertDataVectorN(0, mlVector3DZero);
        qlTestOutput output(binary);
        {
            qlSerialiser serialiser(&output.Stream());
            declared.SerialiseDictionaryData(serialiser);
        }
        const std::vector<unsigned char> bytes = output.Bytes();
        std::unique_ptr<qlStream> input = qlTestInput(binary, std::string(bytes.begin(), bytes.end()));
        qlSerialiser serialiser(input.get());
        nuxString keyword;
        // The keyword comes before the part that the field reads, so it has to be taken first;
        // otherwise the field would take it for its hint flag.
        serialiser.Word(keyword);
        EXPECT_EQ(keyword.compare("VectorArray"), 0);
        tlVectorArrayData read;
        read.SerialiseDictionaryData(serialiser);
        EXPECT_TRUE(serialiser.Good());
        EXPECT_EQ(read.GetDataCountN(), 0);
        EXPECT_EQ(read.GetLabel().compare("path"), 0);
    }

    // Any count reads as an empty array.
    std::unique_ptr<qlStream> input = qlTestInput(false, "\"False\" \"times\" 1000000 \"\"\n");
    qlSerialiser serialiser(input.get());
    tlFloatArrayData times;
    times.SerialiseDictionaryData(serialiser);
    EXPECT_TRUE(serialiser.Good());
    EXPECT_EQ(times.GetDataCountN(), 0);
}

TEST(SequenceData, ASplineKeepsItsOrderButIsStoredByKey)
{
    tlObject first, second, third;
    first.SetId(1);
    second.SetId(2);
    third.SetId(3);
    tlSplineData spline;
    spline.AddData(3.0f, &third);
    spline.AddData(1.0f, &first);
    spline.AddData(2.0f, &second);
    spline.AddData(1.0f, nullptr);  // equal keys keep their order

    int count = 0;
    spline.GetDataCount(count);
    EXPECT_EQ(count, 4);
    float key = 0.0f;
    tlObject* linked = nullptr;
    // In memory, index 0 is the element added first, with key 3, not the one with the lowest key.
    spline.GetDataN(0, key, &linked);
    EXPECT_EQ(key, 3.0f);

    for (const bool binary : {false, true})
    {
        tlSplineData read;
        DatabaseCopy(spline, read, binary);
        const std::vector<tlSplineData::Element>& elements = read.GetElements();
        ASSERT_EQ(elements.size(), 4u);
        // Added as 3, 1, 2, 1, the keys come back as 1, 1, 2, 3. Of the two with key 1, the link
        // to object 1 was added first and stays ahead of the null link, whose id is 0.
        const std::pair<float, uint32_t> expected[] = {{1.0f, 1}, {1.0f, 0}, {2.0f, 2}, {3.0f, 3}};
        for (size_t index = 0; index < 4; ++index)
        {
            EXPECT_EQ(elements[index].m_key, expected[index].first) << index;
            EXPECT_EQ(elements[index].m_storedId, expected[index].second) << index;
        }
    }
}

TEST(SequenceData, SplineRemovalsAndClone)
{
    tlObject target;
    tlSplineData spline;
    spline.AddData(2.0f, nullptr);
    spline.AddData(2.0f, nullptr);
    spline.AddData(5.0f, &target);
    // Removal by key takes out both elements at 2.0 and leaves the one at 5.0. Given an object
    // instead, RemoveData drops the element that links to it.
    spline.RemoveData(2.0f);
    int count = 0;
    spline.GetDataCount(count);
    ASSERT_EQ(count, 1);
    spline.RemoveData(&target);
    spline.GetDataCount(count);
    EXPECT_EQ(count, 0);

    // Extra values come only from a database, and a clone has none.
    std::unique_ptr<qlStream> input = qlTestInput(false, "NotDefault 1 0.5 4 \"curve\" 3 1.0 2.0 3.0\n");
    qlSerialiser serialiser(input.get());
    tlSplineData read;
    read.SerialiseDatabaseData(serialiser);
    ASSERT_TRUE(serialiser.Good());
    EXPECT_EQ(read.GetExtraValues(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(read.GetText().compare("curve"), 0);
    std::unique_ptr<tlData> copy(read.Clone(false));
    const tlSplineData& copied = static_cast<const tlSplineData&>(*copy);
    EXPECT_TRUE(copied.GetExtraValues().empty());
    EXPECT_EQ(copied.GetText().compare("curve"), 0);
    ASSERT_EQ(copied.GetElements().size(), 1u);
    // Id 4 was read but not resolved, so the element links nothing. The clone takes its id from
    // the linked object rather than from the stored number, and so gets 0.
    EXPECT_EQ(copied.GetElements()[0].m_storedId, 0u);
}
