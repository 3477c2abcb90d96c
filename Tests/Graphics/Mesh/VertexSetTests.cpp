/*
 * Exercises vertex sets through a recording device: reference counting, serialising, merging,
 * transforming and validating. The helpers fill a set from its vertex indices, write it to a
 * record held in a string and read it back, so that expected values can be worked out by hand.
 * Sets from the helpers come with a reference that the test must release, and several tests finish
 * by checking that the device has no live set left. Iterators are valid between a lock and the
 * matching Unlock, so values are compared before the set is unlocked.
 */
#include "ML_Transform.h"
#include "MemoryVertexSet.h"
#include "QL_Serialiser.h"
#include "QL_TestStreams.h"
#include "RecordingDevice.h"
#include "ZL_ValidationManager.h"
#include "ZL_VertexIteratorGroup.h"
#include "ZL_VertexSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr uint32_t c_positions = zlVertexSet::Attribute_Position;
constexpr uint32_t c_full = zlVertexSet::Attribute_Position | zlVertexSet::Attribute_Normal |
                            zlVertexSet::Attribute_Color | zlVertexSet::Attribute_TextureCoords |
                            zlVertexSet::Attribute_Intensity;

/// A set of `count` vertices whose values follow their index, with one normal of length 2 and one of 0.
zlVertexSet* MakeSet(RecordingDevice& device, int count, uint32_t attributes)
{
    zlVertexSet* set = device.CreateVertexSet(count, attributes);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Write);
    zlVertexIterator<float> intensities;
    // Intensities have their own iterator beside the group's; the one Unlock after the loop ends
    // both accesses.
    set->LockIntensity(zlVertexSet::AccessMode_Write, 0, count - 1, intensities);
    for (int index = 0; index < count; ++index)
    {
        const float f = static_cast<float>(index);
        // Vertex 2 gets (2, 2.5, -2), the value the merge and transform tests start from.
        group.m_position[index] = mlVector3D(f, f + 0.5f, -f);
        // An attribute the set was made without has a null iterator, so each optional array is
        // tested before it is written.
        if (!group.m_normal.IsNull())
        {
            group.m_normal[index] = index == 0   ? mlVector3D(0.0f, 2.0f, 0.0f)
                                    : index == 1 ? mlVector3D(0.0f, 0.0f, 0.0f)
                                                 : mlVector3D(1.0f, 0.0f, 0.0f);
        }
        if (!group.m_color.IsNull())
        {
            // Red is the second argument: vertex 1 has r = 0.25, which the merge test reads back.
            group.m_color[index] = zlColor(1.0f, 0.25f * f, 0.5f, 0.0f);
        }
        if (!group.m_textureCoords.IsNull())
        {
            group.m_textureCoords[index][0] = mlVector2D(f * 0.125f, 1.0f - f);
        }
        if (!intensities.IsNull())
        {
            intensities[index] = 0.5f + f;
        }
    }
    set->Unlock();
    // This reference belongs to the caller, who gives it up with Release.
    set->AddReference();
    return set;
}

// Also accepts a null set, which still yields a record that is not empty.
std::string WriteRecord(zlVertexSet* set, bool binary)
{
    const std::string record =
        qlTestWritten(binary, [&](qlSerialiser& serialiser) { zlVertexSetSerialise(&set, serialiser); });
    EXPECT_FALSE(record.empty());
    return record;
}

zlVertexSet* ReadRecord(const std::string& record, bool binary)
{
    zlVertexSet* set = nullptr;
    EXPECT_TRUE(qlTestRead(binary, record, [&](qlSerialiser& serialiser) { zlVertexSetSerialise(&set, serialiser); }));
    // A record may hold no set, so the caller's reference is added only when one was made.
    if (set != nullptr)
    {
        set->AddReference();
    }
    return set;
}

// Reports its own destruction through a flag and is built directly, not by a device. The flag is
// held by reference and must outlive the set.
class CountedSet : public MemoryVertexSet
{
public:
    CountedSet(bool& deleted) : MemoryVertexSet(1, c_positions), m_deleted(deleted) {}
    ~CountedSet() override { m_deleted = true; }

private:
    bool& m_deleted;
};
}  // namespace

TEST(VertexSet, ReleaseHandsTheLastHolderBackToTheDeviceOrDeletesWithoutOne)
{
    auto device = std::make_unique<RecordingDevice>();
    zlVertexSet* set = device->CreateVertexSet(3, c_positions);
    set->AddReference();
    EXPECT_EQ(device->GetLiveSetCount(), 1);
    set->Release();
    EXPECT_EQ(device->GetLiveSetCount(), 0);

    bool deleted = false;
    auto* orphan = new CountedSet(deleted);
    orphan->SetReferenceCount(2);
    // With the device gone there is nobody to hand the set back to, so a single Release from a
    // count of two has to delete it.
    device.reset();
    orphan->Release();
    EXPECT_TRUE(deleted);
}

TEST(VertexSet, RecordsRoundTripInBothFormsAndNormaliseNormals)
{
    RecordingDevice device;
    for (const bool binary : {true, false})
    {
        zlVertexSet* written = MakeSet(device, 4, c_full);
        const std::string record = WriteRecord(written, binary);
        zlVertexSet* read = ReadRecord(record, binary);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetAttributes(), c_full);
        zlVertexIteratorGroup from(*written, zlVertexSet::AccessMode_Read);
        zlVertexIteratorGroup to(*read, zlVertexSet::AccessMode_Read);
        for (int index = 0; index < 4; ++index)
        {
            EXPECT_EQ(to.m_position[index], from.m_position[index]) << index;
            EXPECT_EQ(to.m_color[index].r, from.m_color[index].r);
            EXPECT_EQ(to.m_textureCoords[index][0], from.m_textureCoords[index][0]);
        }
        // The normal of length 2 comes back as length 1, while the zero normal stays zero, since
        // it has no direction to scale.
        EXPECT_EQ(to.m_normal[0], mlVector3D(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(to.m_normal[1], mlVector3D(0.0f, 0.0f, 0.0f));
        written->Unlock();
        read->Unlock();
        written->Release();
        read->Release();
    }
    EXPECT_EQ(device.GetLiveSetCount(), 0);
}

TEST(VertexSet, ReadingWithDirectNormalsAddsTheirBitAndAMissingRecordGivesNoSet)
{
    RecordingDevice device;
    zlVertexSet* written = MakeSet(device, 2, c_positions | zlVertexSet::Attribute_Normal);
    const std::string record = WriteRecord(written, true);
    // The switch is global, so it is on just for this read and restored before any check can leave
    // the test. The record was written without the bit, which means that the reader adds it.
    g_zlVertexSetUseDirectNormals = true;
    zlVertexSet* read = ReadRecord(record, true);
    g_zlVertexSetUseDirectNormals = false;
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->HasAttribute(zlVertexSet::Attribute_DirectNormals));
    read->Release();
    written->Release();

    // Starting from a non-null pointer shows that the read itself stores the null.
    zlVertexSet* none = written;
    auto input = qlTestInput(true, WriteRecord(nullptr, true));
    qlSerialiser serialiser(input.get());
    zlVertexSetSerialise(&none, serialiser);
    EXPECT_EQ(none, nullptr);
}

TEST(VertexSet, CompiledSetsAreWrittenAndMergedFromTheirFloats)
{
    RecordingDevice device;
    // The cast relies on the recording device creating its sets as MemoryVertexSet.
    auto* compiled = static_cast<MemoryVertexSet*>(MakeSet(device, 3, c_full));
    // Once the normals are converted, writing and merging must still deliver the float values, not
    // the converted arrays.
    compiled->ConvertNormals();
    EXPECT_TRUE(compiled->HasConvertedArrays());

    zlVertexSet* read = ReadRecord(WriteRecord(compiled, true), true);
    zlVertexSet* merged = zlVertexSetUtility::MergeVertexSets(compiled, read);
    merged->AddReference();
    for (zlVertexSet* set : {read, merged})
    {
        zlVertexIterator<mlVector3D> normals;
        set->LockNormal(zlVertexSet::AccessMode_Read, 0, set->GetVertexCount() - 1, normals);
        ASSERT_FALSE(normals.IsNull());
        EXPECT_EQ(normals[2], mlVector3D(1.0f, 0.0f, 0.0f));
        // In the merged set of 3 + 3 vertices, index 2 is the last one from the compiled set and
        // index 5 the last one from the set read back, so both sources are checked. In the set
        // read back the two indices coincide.
        EXPECT_EQ(normals[set->GetVertexCount() - 1], mlVector3D(1.0f, 0.0f, 0.0f));
        set->Unlock();
    }
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (zlVertexSet* set : {static_cast<zlVertexSet*>(compiled), read, merged})
    {
        set->Release();
    }
    EXPECT_EQ(device.GetLiveSetCount(), 0);
}

TEST(VertexSet, MergingFillsWhatTheSourceLacksWithDefaults)
{
    RecordingDevice device;
    zlVertexSet* first = MakeSet(device, 2, c_full);
    zlVertexSet* second = MakeSet(device, 3, c_positions);
    zlVertexSet* merged = zlVertexSetUtility::MergeVertexSets(first, second);
    merged->AddReference();
    ASSERT_EQ(merged->GetVertexCount(), 5);
    EXPECT_EQ(merged->GetAttributes(), c_full);
    zlVertexIteratorGroup group(*merged, zlVertexSet::AccessMode_Read);
    // Vertices 0 and 1 come from the first set and 2 to 4 from the second, so merged vertex 4 is
    // the second set's vertex 2.
    EXPECT_EQ(group.m_position[4], mlVector3D(2.0f, 2.5f, -2.0f));
    // The second set has positions alone, so its vertices take a zero normal, a red of 1 and zero
    // texture coordinates in the merged set.
    EXPECT_EQ(group.m_normal[3], mlVector3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(group.m_color[3].r, 1.0f);
    EXPECT_EQ(group.m_color[1].r, 0.25f);
    EXPECT_EQ(group.m_textureCoords[4][0], mlVector2D(0.0f, 0.0f));
    merged->Unlock();
    for (zlVertexSet* set : {first, second, merged})
    {
        set->Release();
    }
}

TEST(VertexSet, TransformMovesPositionsAndKeepsNormalsUnit)
{
    RecordingDevice device;
    zlVertexSet* set = MakeSet(device, 3, c_positions | zlVertexSet::Attribute_Normal);
    const mlTransform transform(mlQuaternion(), mlVector3D(1.0f, 2.0f, 3.0f), 2.0f);
    set->Transform(transform);
    zlVertexIteratorGroup group(*set, zlVertexSet::AccessMode_Read);
    // Scaling comes before translation: (2, 2.5, -2) doubled is (4, 5, -4), and adding (1, 2, 3)
    // gives (5, 7, -1).
    EXPECT_EQ(group.m_position[2], mlVector3D(5.0f, 7.0f, -1.0f));
    // This normal went in with length 2, so Transform normalises as well as rotates, and the scale
    // of 2 leaves no trace.
    EXPECT_EQ(group.m_normal[0], mlVector3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(group.m_normal[1], mlVector3D(0.0f, 0.0f, 0.0f));
    set->Unlock();

    // The finding count is shared by the whole program, so the test compares it with an earlier
    // reading instead of with zero.
    const uint32_t findings = zlValidationManager::GetFindingCount();
    {
        zlVertexIterator<mlVector3D> normals;
        set->LockNormal(zlVertexSet::AccessMode_Write, 0, 2, normals);
        // Writing through the iterator stores the length of 3 unchanged, which leaves the bad
        // normal for Validate to find.
        normals[2] = mlVector3D(0.0f, 0.0f, 3.0f);
        set->Unlock();
    }
    set->Validate();
    EXPECT_GT(zlValidationManager::GetFindingCount(), findings);
    EXPECT_NE(zlValidationManager::GetLastFinding().find("invalid vertex normal (non-normalised)"), std::string::npos);
    set->Release();
}

TEST(VertexSet, ADamagedVertexCountMakesNoSet)
{
    RecordingDevice device;
    zlVertexSet* written = MakeSet(device, 2, c_full);
    std::string record = WriteRecord(written, true);
    written->Release();
    // The count follows the block's header: the name, its terminator, the comment flag and the size.
    const size_t name = record.find("VertexSet");
    ASSERT_NE(name, std::string::npos);
    // sizeof counts the terminator, so the offset from the name is 10 + 1 + 4 = 15 bytes.
    const size_t count = name + sizeof("VertexSet") + 1 + 4;
    ASSERT_EQ(record[count], 2);
    // More vertices than the rest of the record could hold positions for, though not more than its bytes.
    ASSERT_GT(record.size() - count, 100u);
    // Changing this one byte turns the count from 2 into 100. At three floats each, 100 positions
    // need 1200 bytes, so comparing the count with the remaining bytes alone would not be enough
    // to reject it.
    record[count] = 100;
    auto input = qlTestInput(true, record);
    qlSerialiser serialiser(input.get());
    zlVertexSet* read = nullptr;
    zlVertexSetSerialise(&read, serialiser);
    EXPECT_EQ(read, nullptr);
    EXPECT_FALSE(serialiser.Good());
    // The failed read must also leave no half-built set behind in the device.
    EXPECT_EQ(device.GetLiveSetCount(), 0);
}
