/*
 * Checks the registry through which tlDataFactory<tlData> turns a dictionary keyword into a new
 * field. The tests share its static state: the keyword registry, the registry of type names and
 * the count of factories. They rely on fourteen entries being there before a test starts, so the
 * test that adds a factory must leave the count as it found it.
 */
#include "TL_DataFactory.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DataFactory, KeywordsMakeTheirKindsAndNothingElse)
{
    const std::pair<const char*, int32_t> kinds[] = {
        {"Enum", tlDataType_Enum},
        {"Integer", tlDataType_Long},
        {"Flag", tlDataType_Flag},
        {"Float", tlDataType_Float},
        {"Bool", tlDataType_Bool},
        {"String", tlDataType_String},
        {"Point", tlDataType_Vector},
        {"Quaternion", tlDataType_Quaternion},
        {"Link", tlDataType_Link},
        {"FloatArray", tlDataType_FloatArray},
        {"LinkArray", tlDataType_LinkArray},
        {"BoolArray", tlDataType_BoolArray},
        {"VectorArray", tlDataType_VectorArray},
        {"Spline", tlDataType_Spline},
    };
    for (const auto& [keyword, type] : kinds)
    {
        std::unique_ptr<tlData> made(tlDataFactory<tlData>::MakeData(keyword));
        ASSERT_NE(made, nullptr) << keyword;
        EXPECT_EQ(made->GetType(), type) << keyword;
        EXPECT_TRUE(made->IsDefault()) << keyword;
        EXPECT_EQ(made->GetHintHolder(), nullptr) << keyword;
        EXPECT_EQ(made->GetLabel().length(), 0u) << keyword;
    }
    // Long and Vector echo the type constants, whose keywords are Integer and Point; integer and
    // FLOAT show that case counts.
    for (const char* unknown : {"Long", "Vector", "integer", "FLOAT", ""})
    {
        EXPECT_EQ(tlDataFactory<tlData>::MakeData(unknown), nullptr) << unknown;
    }

    std::unique_ptr<tlData> link(tlDataFactory<tlData>::MakeData("Link"));
    EXPECT_EQ(static_cast<tlLinkData&>(*link).GetStoredId(), 65535);
}

TEST(DataFactory, TheTypeRegistryNamesEveryKind)
{
    ASSERT_NE(tlDataFactory<tlData>::s_pNameRegistry, nullptr);
    const tlDataFactory<tlData>::NameRegistry& names = *tlDataFactory<tlData>::s_pNameRegistry;
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(names.at(typeid(tlLongData)).compare("Integer"), 0);
    EXPECT_EQ(names.at(typeid(tlSplineData)).compare("Spline"), 0);
    EXPECT_EQ(names.at(typeid(tlVectorData)).compare("Point"), 0);
}

TEST(DataFactory, ALaterFactoryOfAKeywordIsCountedButNotEntered)
{
    const uint32_t before = tlDataFactory<tlData>::s_refs;
    EXPECT_EQ(before, 14u);
    {
        // The count rises from 14 to 15 while the registry stays at 14 entries: the second factory
        // makes nothing, and Float is still served by the first. Its end must lower the count
        // without taking the registry away.
        const tlDataObjectFactory second("Float");
        EXPECT_EQ(tlDataFactory<tlData>::s_refs, 15u);
        EXPECT_EQ(tlDataFactory<tlData>::s_pRegistry->size(), 14u);
        EXPECT_EQ(second.MakeObject(), nullptr);
        std::unique_ptr<tlData> made(tlDataFactory<tlData>::MakeData("Float"));
        EXPECT_EQ(made->GetType(), tlDataType_Float);
    }
    EXPECT_EQ(tlDataFactory<tlData>::s_refs, before);
    EXPECT_NE(tlDataFactory<tlData>::s_pRegistry, nullptr);
}
