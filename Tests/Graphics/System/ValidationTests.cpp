/*
 * Feeds bad values to the validation utility and reads the outcome back from the validation
 * manager's finding count and last message. That count is shared by the whole process, so a
 * counter object remembers where it stood and must be made before the calls it measures. The
 * contexts alive when a finding is made set its indent, two spaces a level, which is why the
 * expected messages start with runs of spaces.
 */
#include "ML_Transform.h"
#include "ZL_Color.h"
#include "ZL_Material.h"
#include "ZL_ValidationContext.h"
#include "ZL_ValidationManager.h"
#include "ZL_ValidationUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
/// The findings made while it lives, as counted by the validation manager.
class FindingCounter
{
public:
    uint32_t Count() const { return zlValidationManager::GetFindingCount() - m_start; }
    std::string Last() const { return zlValidationManager::GetLastFinding().c_str(); }

private:
    // Taken when the counter is constructed, so findings left by earlier tests drop out of Count.
    uint32_t m_start = zlValidationManager::GetFindingCount();
};
}  // namespace

TEST(Validation, AColourOutOfRangeIsFoundUnderItsContexts)
{
    const FindingCounter findings;
    zlValidationUtility::ValidateColor({1.5f, 0.0f, 0.0f, 0.0f}, "tint");
    EXPECT_EQ(findings.Count(), 1u);
    EXPECT_EQ(findings.Last(), "    value out of range (  1.500000)\n");
    EXPECT_EQ(zlValidationContext::GetLevel(), 0);
}

TEST(Validation, AnInvalidFloatNamesItsBits)
{
    const FindingCounter findings;
    zlValidationUtility::ValidateFraction(std::numeric_limits<float>::infinity(), "share");
    EXPECT_EQ(findings.Count(), 2u);  // invalid, and out of range too
    zlValidationUtility::ValidateVector({0.0f, std::nanf(""), 0.0f}, "offset");
    EXPECT_EQ(findings.Count(), 3u);
    EXPECT_EQ(findings.Last().rfind("  vector.y invalid float -- ", 0), 0u) << findings.Last();
    // The bits of a quiet NaN in single precision, printed in hexadecimal.
    EXPECT_NE(findings.Last().find(" 7fc00000\n"), std::string::npos) << findings.Last();
}

TEST(Validation, AQuaternionMayBeAThousandthOffUnit)
{
    // Squared magnitudes with the findings expected: 1.0009 is within 0.001 of 1 and passes, while
    // 1.0011 and 0.9989 are 0.0011 off and fail. The square root below turns each into the one
    // non-zero component.
    const std::pair<float, uint32_t> cases[] = {{1.0009f, 0u}, {1.0011f, 1u}, {0.9989f, 1u}};
    for (const auto& [magnitudeSquared, expected] : cases)
    {
        const FindingCounter findings;
        const mlTransform transform({std::sqrt(magnitudeSquared), 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f);
        zlValidationUtility::ValidateTransform(transform, "node");
        EXPECT_EQ(findings.Count(), expected) << magnitudeSquared;
        if (expected != 0)
        {
            EXPECT_EQ(findings.Last().rfind("    invalid quaternion (non-normalised)\n", 0), 0u) << findings.Last();
        }
    }
}

TEST(Validation, AMaterialChecksOpacityAndEveryColour)
{
    const FindingCounter findings;
    zlMaterial material;
    material.Validate();
    EXPECT_EQ(findings.Count(), 0u);
    material.opacity = 2.0f;
    material.diffuseBlue = -1.0f;
    material.specular.r = 3.0f;
    material.Validate();
    EXPECT_EQ(findings.Count(), 3u);
}

TEST(Validation, ContextsNestDeeperThanForty)
{
    // Owning pointers keep every context alive past its loop pass; a plain local would close its
    // level again at once.
    std::vector<std::unique_ptr<zlValidationContext>> contexts;
    for (int level = 0; level < 50; ++level)
    {
        contexts.push_back(std::make_unique<zlValidationContext>("level %d", level));
    }
    EXPECT_EQ(zlValidationContext::GetLevel(), 50);
    EXPECT_STREQ(zlValidationContext::GetContext(45).c_str(), "level 45");
    EXPECT_EQ(g_validationContextLevel, 50);
    ASSERT_NE(g_validationContextArray, nullptr);
    ASSERT_GE(g_validationContextArray->size(), 50u);
    EXPECT_STREQ((*g_validationContextArray)[49].c_str(), "level 49");
    const FindingCounter findings;
    zlValidationManager::ThrowError("deep\n");
    // Fifty levels at two spaces each give the 100 spaces.
    EXPECT_EQ(findings.Last(), std::string(100, ' ') + "deep\n");
    contexts.clear();
    EXPECT_EQ(zlValidationContext::GetLevel(), 0);
}
