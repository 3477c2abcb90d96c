/*
 * Checks what field types share through tlData: the report and fallback when an accessor belongs
 * to another type, the default flag, links held as a pointer with a stored id, and cloning. The
 * fields are changed directly in memory, with no stream involved. Linking and resolving act on the
 * same pointer, id and flag, so the order of those calls decides the results.
 */
#include "TL_DataFactory.h"
#include "TL_FatalLog.h"
#include "TL_Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(Data, OperationsOfAnotherTypeReportAndGiveTheirFallback)
{
    tlFloatData speed;
    speed.SetLabel("speed");
    tlStringData name;
    name.SetLabel("name");
    tlLongData count;
    count.SetLabel("count");
    tlSplineData path;
    path.SetLabel("path");

    // The log exists before the first mismatched call, and the messages are compared in call
    // order, so a call added here needs its message at the same place in the list.
    tlFatalLog log;
    EXPECT_EQ(speed.GetDataLong(), 0);
    // The float fallback is a tenth of the largest float, not FLT_MAX, so the numeric limit cannot
    // stand in for this literal.
    EXPECT_EQ(name.GetDataFloat(), 3.4028235e37f);
    EXPECT_FALSE(count.GetDataBool());
    EXPECT_EQ(path.GetDataCountN(), 0);
    EXPECT_EQ(count.GetDataLink(), nullptr);
    EXPECT_EQ(count.GetDataString().length(), 0u);
    // The 42 shows that a refused GetDataCount leaves its out parameter alone instead of writing
    // 0.
    int untouched = 42;
    count.GetDataCount(untouched);
    count.SetDataFloat(2.0f);
    EXPECT_EQ(untouched, 42);
    EXPECT_TRUE(count.IsDefault());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{
                              "tlData::GetDataLong(): Data labeled \"speed\" is not of type int",
                              "tlData::GetDataFloat(): Data labeled \"name\" is not of type float",
                              "tlData::GetDataBool(): Data labeled \"count\" is not of type int",
                              "tlData::GetDataCountN(): Data labeled \"path\" is not an array type",
                              "tlData::GetDataLink(): Data labeled \"count\" is not of type Link",
                              "tlData::GetDataString(): Data labeled \"count\" is not of type nuxString",
                              "tlData::GetDataCount(): Data labeled \"count\" is not of type link",
                              "tlData::SetDataFloat(): Data labeled \"count\" is not of type mlFloat",
                          }));
}

TEST(Data, ASetterClearsTheDefaultOnlyWhenTheValueChanges)
{
    tlLongData count;
    count.SetDataLong(0);
    EXPECT_TRUE(count.IsDefault());
    count.SetDataLong(5);
    EXPECT_FALSE(count.IsDefault());
    // Going back to 0 does not restore the default: the flag records that a change happened, not
    // that the value differs from the initial one.
    count.SetDataLong(0);
    EXPECT_FALSE(count.IsDefault());

    // Entry n is applied to field n below. The vector differs from zero in z alone and the
    // quaternion from the identity in w alone, so a comparison that overlooked either component
    // would leave the flag set.
    const std::pair<const char*, std::function<void(tlData&)>> changes[] = {
        {"NaN float", [](tlData& data) { data.SetDataFloat(std::numeric_limits<float>::quiet_NaN()); }},
        {"vector z", [](tlData& data) { data.SetDataVector(mlVector3D(0.0f, 0.0f, -1.0f)); }},
        {"quaternion w", [](tlData& data) { data.SetDataQuaternion(mlQuaternion(0.0f, 0.0f, 0.0f, 0.0f)); }},
        {"string", [](tlData& data) { data.SetDataString("a"); }},
    };
    std::unique_ptr<tlData> fields[] = {std::make_unique<tlFloatData>(), std::make_unique<tlVectorData>(),
                                        std::make_unique<tlQuaternionData>(), std::make_unique<tlStringData>()};
    for (size_t index = 0; index < std::size(changes); ++index)
    {
        changes[index].second(*fields[index]);
        EXPECT_FALSE(fields[index]->IsDefault()) << changes[index].first;
    }

    tlQuaternionData same;
    same.SetDataQuaternion(mlQuaternionIdentity);
    EXPECT_TRUE(same.IsDefault());
}

TEST(Data, ALinkToNothingIsTheDefaultAndResolvesOnlyWhenStored)
{
    tlObject target;
    target.SetId(7);
    tlLinkData link;
    link.SetDataLink(&target);
    EXPECT_FALSE(link.IsDefault());
    EXPECT_EQ(link.GetStoredId(), 7);

    link.SetDataLink(nullptr);
    EXPECT_TRUE(link.IsDefault());
    EXPECT_EQ(link.GetStoredId(), 7);  // kept

    tlDatabase empty;
    link.Resolve(empty);
    EXPECT_EQ(link.GetDataLink(), nullptr);

    link.SetDataLink(&target);
    // The field is no longer default, so id 7 is looked up and the live pointer gives way to the
    // result, here null. The flag stays clear even though nothing is linked.
    link.Resolve(empty);  // no object 7 there
    EXPECT_EQ(link.GetDataLink(), nullptr);
    EXPECT_FALSE(link.IsDefault());
}

TEST(Data, ALinkCloneTakesTheIdOfTheLinkedObject)
{
    tlObject target;
    target.SetId(12);
    tlLinkData link;
    link.SetDataLink(&target);
    link.SetDataLink(nullptr);  // links nothing, stored id 12
    std::unique_ptr<tlData> copy(link.Clone(false));
    EXPECT_EQ(static_cast<tlLinkData&>(*copy).GetStoredId(), tlLinkData::c_noObjectId);
    EXPECT_TRUE(copy->IsDefault());

    link.SetDataLink(&target);
    // The id is read from the object at cloning time: SetDataLink stored 12, the target has since
    // become 3, and the clone holds 3.
    target.SetId(3);
    std::unique_ptr<tlData> linked(link.Clone(false));
    EXPECT_EQ(linked->GetDataLink(), &target);
    EXPECT_EQ(static_cast<tlLinkData&>(*linked).GetStoredId(), 3);
}

TEST(Data, CloneCopiesTheHintOnlyWhenAskedAndRenumbersItsNames)
{
    tlEnumData colour;
    colour.SetLabel("colour");
    colour.SetDataEnum(1);
    colour.GetHintHolder();
    colour.GetHint().GetNames() = {{2, "Red"}, {5, "Blue"}};
    colour.GetHintHolder()->SetFlag(true);

    std::unique_ptr<tlData> bare(colour.Clone(false));
    EXPECT_EQ(bare->GetHintHolder(), nullptr);
    EXPECT_EQ(bare->GetLabel().compare("colour"), 0);
    EXPECT_FALSE(bare->IsDefault());
    EXPECT_EQ(bare->GetDataEnum(), 1);

    std::unique_ptr<tlData> hinted(colour.Clone(true));
    ASSERT_NE(hinted->GetHintHolder(), nullptr);
    EXPECT_TRUE(hinted->GetHintHolder()->GetFlag());
    const tlHint::Names& names = hinted->GetHint().GetNames();
    ASSERT_EQ(names.size(), 2u);
    // The source names sit at 2 and 5, and the clone numbers them 0 and 1 in index order.
    EXPECT_EQ(names.at(0).compare("Red"), 0);
    EXPECT_EQ(names.at(1).compare("Blue"), 0);
}
