/*
 * Checks the path handling of qlDirectory: tidying a path, joining two, expressing one relative to
 * another, and the stack of current directories. The path functions are checked by comparing text,
 * with tables of inputs and expected results. The stack is shared state, so its test requires "/"
 * at the start and pops back to it.
 */
#include "NUX_CapturedOutput.h"
#include "QL_Directory.h"

#include <gtest/gtest.h>

TEST(Directory, SimplifyResolvesSeparatorsAndParents)
{
    // Non-empty results end in a slash. In the Maps case the backslash becomes a slash, the empty
    // component vanishes and ".." removes Old, leaving Maps/New/.
    const std::pair<const char*, const char*> cases[] = {
        {"A\\B//./C/../", "A/B/"},
        {"./X", "X/"},
        {"../../Y/", "../../Y/"},
        {"/A/../B", "/B/"},
        {"/./X", "/X/"},
        {"A/B/../../C", "C/"},
        {"././A/./B", "A/B/"},
        {"A./B", "A./B/"},  // only whole components are "." or ".."
        {"A../B/..", "A../"},
        {"Maps\\Old//../New", "Maps/New/"},
        {"", ""},
    };
    for (const auto& [path, simplified] : cases)
    {
        EXPECT_STREQ(qlDirectory::Simplify(path).c_str(), simplified) << path;
    }
}

TEST(Directory, ClimbingAboveTheStartIsReported)
{
    nuxCapturedOutput output;
    EXPECT_STREQ(qlDirectory::Simplify("/../Z").c_str(), "/../Z/");
    // The first ".." cancels A; the second has nothing left to remove, so it is kept and reported.
    EXPECT_STREQ(qlDirectory::Simplify("A/../../B").c_str(), "../B/");
    const std::string reports = output.Take();
    EXPECT_NE(reports.find("Bad path: /../Z"), std::string::npos);
    EXPECT_NE(reports.find("Bad path: A/../../B"), std::string::npos);
}

TEST(Directory, CombineKeepsAbsolutePaths)
{
    // A second path starting with a slash or a drive replaces the first. Otherwise they are joined
    // and simplified, even if the first lacks its final slash.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/DATA/", "LEVEL1", "/DATA/LEVEL1/"},
        {"/DATA/", "/OTHER", "/OTHER/"},
        {"/DATA/", "C:X", "C:X/"},
        {"/DATA/", "", "/DATA/"},
        {"/DATA/SUB", "../UP", "/DATA/UP/"},
    };
    for (const auto& [a, b, combined] : cases)
    {
        EXPECT_STREQ(qlDirectory::Combine(a, b).c_str(), combined) << a << " + " << b;
    }
}

TEST(Directory, RelativePathsClimbWhatIsNotShared)
{
    // Only whole components count as shared: /AB/ and /A/ have only the root in common, hence
    // "../A/".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/A/B/", "/A/C/D/", "../C/D/"}, {"/A/", "/A/", ""},       {"/", "/X/Y/", "X/Y/"},
        {"/X/Y/", "/", "../../"},        {"/AB/", "/A/", "../A/"}, {"", "/A/", "A/"},
    };
    for (const auto& [from, to, relative] : cases)
    {
        EXPECT_STREQ(qlDirectory::BuildRelativePath(from, to).c_str(), relative) << from << " -> " << to;
    }
}

TEST(Directory, PushAndPopKeepAStack)
{
    ASSERT_STREQ(qlDirectory::Get().c_str(), "/");
    EXPECT_FALSE(qlDirectory::Push("MAPS"));  // the platform hook answers false
    EXPECT_STREQ(qlDirectory::Get().c_str(), "/MAPS/");
    // Resolved against the current /MAPS/, so ".." leads to the root before FONTS is added.
    EXPECT_FALSE(qlDirectory::Push("../FONTS"));
    EXPECT_STREQ(qlDirectory::Get().c_str(), "/FONTS/");
    // Pop returns the directory that is current again, not the one it leaves.
    EXPECT_STREQ(qlDirectory::Pop().c_str(), "/MAPS/");
    EXPECT_STREQ(qlDirectory::Pop().c_str(), "/");

    // Captured only from here, so the message must come from the Pop on the empty stack, which
    // leaves "/" in place.
    nuxCapturedOutput output;
    EXPECT_STREQ(qlDirectory::Pop().c_str(), "/");
    EXPECT_NE(output.Take().find("qlDirectory::Pop() no directory pushed"), std::string::npos);
}
