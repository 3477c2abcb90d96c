/*
 * Exercises tlObject's parent chain: look-ups, attaching parents, adding fields and cloning. Chain
 * builds most of the objects, with Level repeated on each level and Own0, Own1 and so on present
 * on one level only, so that a result tells which level it came from. A chain goes with its bottom
 * object, so the tests hold just that one and must not leave two owners on the same chain.
 */
#include "TL_Object.h"
#include "TL_DataFactory.h"
#include "TL_FatalLog.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// A chain of `count` objects, the first at the bottom, each typed "T<level>" with a Float field "Level" and
/// one of its own, "Own<level>".
std::unique_ptr<tlObject> Chain(int count)
{
    tlObject* top = nullptr;
    // Built from the top down, so that each parent exists before its child: Chain(3) makes T2,
    // then T1, then T0, and returns T0.
    for (int level = count - 1; level >= 0; --level)
    {
        auto* object = new tlObject;
        object->SetTypeName(nuxFormatString("T%d", level));
        object->AddData("Level", static_cast<float>(level));
        object->AddData(nuxFormatString("Own%d", level), static_cast<float>(level));
        object->SetParent(top);
        top = object;
    }
    return std::unique_ptr<tlObject>(top);
}

int ChainLength(const tlObject* object)
{
    int length = 0;
    for (; object != nullptr; object = object->GetParent())
    {
        ++length;
    }
    return length;
}
}  // namespace

TEST(Object, LookUpsSearchTheParentChain)
{
    std::unique_ptr<tlObject> child = Chain(3);
    tlData* own = child->GetData("Own2");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, child->GetParent()->GetParent()->GetData("Own2"));
    EXPECT_EQ(child->GetData("Level")->GetDataFloat(), 0.0f);  // the nearest
    EXPECT_EQ(child->GetData("Nowhere"), nullptr);

    EXPECT_TRUE(child->IsOfType("T2"));
    EXPECT_FALSE(child->IsOfType("t2"));
    EXPECT_FALSE(child->IsOfType("T3"));
}

TEST(Object, SetParentRefusesCyclesAndChainsOverAHundred)
{
    std::unique_ptr<tlObject> chain = Chain(3);
    tlObject* grandparent = chain->GetParent()->GetParent();
    // T0 already reaches T2 through T1, so making T0 the parent of T2 would close a loop and a
    // walk up the chain would not end.
    grandparent->SetParent(chain.get());
    EXPECT_EQ(grandparent->GetParent(), nullptr);
    chain->SetParent(chain.get());
    EXPECT_NE(chain->GetParent(), chain.get());

    std::unique_ptr<tlObject> hundred = Chain(100);
    // The limit applies to the chain being attached. Chain(101) can be built because its last
    // object goes under a chain of 100, but a further object under these 101 is refused.
    std::unique_ptr<tlObject> hundredOne = Chain(101);
    tlObject accepted, refused;
    accepted.SetParent(hundred.get());
    refused.SetParent(hundredOne.get());
    EXPECT_EQ(accepted.GetParent(), hundred.get());
    EXPECT_EQ(refused.GetParent(), nullptr);
    accepted.SetParent(nullptr);  // the chain is its owner's again
    EXPECT_EQ(ChainLength(hundred.get()), 100);
}

TEST(Object, AddDataMakesTheKindOfItsValueAndShadowsParents)
{
    std::unique_ptr<tlObject> object = Chain(2);
    EXPECT_TRUE(object->AddData("Count", 3));
    // A label that the object itself holds is refused, and the value stays 3.
    EXPECT_FALSE(object->AddData("Count", 4));
    tlData* count = object->GetData("Count");
    EXPECT_EQ(count->GetType(), tlDataType_Enum);
    EXPECT_EQ(count->GetDataEnum(), 3);
    EXPECT_FALSE(count->IsDefault());
    {
        tlFatalLog log;
        // Reading an Enum as a Long gives 0 and reports one fatal error, which the log catches.
        EXPECT_EQ(count->GetDataLong(), 0);
        EXPECT_EQ(log.Take().size(), 1u);
    }

    // Own1 exists on the parent only, so it can be added here and then hides the parent's.
    EXPECT_TRUE(object->AddData("Own1", nuxString("mine")));
    EXPECT_EQ(object->GetData("Own1")->GetDataString().compare("mine"), 0);
    EXPECT_TRUE(object->AddData("Zero", 0.0f));
    EXPECT_TRUE(object->GetData("Zero")->IsDefault());  // no change from a new field's value
    EXPECT_TRUE(object->AddData("Where", mlVector3D(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(object->AddData("Turn", mlQuaternion(0.0f, 1.0f, 0.0f, 0.0f)));

    std::vector<std::string> labels;
    for (tlData* field = object->GetFirstData(); field != nullptr; field = object->GetNextData())
    {
        labels.emplace_back(field->GetLabel().c_str());
    }
    // The walk goes by label, not by order of adding, and leaves out the parent's fields.
    EXPECT_EQ(labels, (std::vector<std::string>{"Count", "Level", "Own0", "Own1", "Turn", "Where", "Zero"}));
    tlObject empty;
    EXPECT_EQ(empty.GetFirstData(), nullptr);
}

TEST(Object, CloneFlagsChooseWhatIsInherited)
{
    std::unique_ptr<tlObject> source = Chain(3);
    source->GetData("Level")->GetHint().GetNames()[0] = "hinted";

    // Flattening gathers the fields of T0, T1 and T2 in one object; for Level the nearest value,
    // 0, wins over 1 and 2.
    std::unique_ptr<tlObject> flat(source->Clone(tlCloneFlag_Flatten | tlCloneFlag_NoInherited));
    EXPECT_EQ(flat->GetParent(), nullptr);
    EXPECT_EQ(flat->GetData("Own2")->GetDataFloat(), 2.0f);
    EXPECT_EQ(flat->GetData("Level")->GetDataFloat(), 0.0f);
    EXPECT_EQ(flat->GetData("Level")->GetHintHolder(), nullptr);

    std::unique_ptr<tlObject> own(source->Clone(tlCloneFlag_NoInherited | tlCloneFlag_Hints));
    EXPECT_EQ(own->GetParent(), nullptr);
    EXPECT_EQ(own->GetData("Own1"), nullptr);
    EXPECT_EQ(own->GetData("Level")->GetHint().GetNames().at(0).compare("hinted"), 0);

    std::unique_ptr<tlObject> whole(source->Clone(0));
    ASSERT_EQ(ChainLength(whole.get()), 3);
    EXPECT_NE(whole->GetParent(), source->GetParent());
    EXPECT_EQ(whole->GetParent()->GetParent()->GetTypeName().compare("T2"), 0);
    whole.reset();
    EXPECT_EQ(source->GetData("Own2")->GetDataFloat(), 2.0f);  // the source's chain is intact
}
