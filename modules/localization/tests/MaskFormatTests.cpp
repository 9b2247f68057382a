/*
 * Checks that FillMask replaces {0}, {1} and {2} with its arguments and leaves other text as it
 * stands, including malformed or formatted placeholders.
 */
#include <gtest/gtest.h>

#include "modules/localization/Extensions/MaskFormat.hpp"

namespace localization_test {
namespace {

using localization::FillMask;

TEST(MaskFormatTest, OnlyTheThreeExactPlaceholdersAreFilled) {
    struct Case {
        const char* mask;
        const char* filled;
    };
    // Braces have no escape form: in "{{0}}" the inner {0} becomes "+", and the outer pair stays,
    // giving "{+}". Placeholders may repeat or come in another order.
    const Case cases[] = {
        {"{0}{1}{2}", "+1.2K"},
        {"{2} {1}{0}", "K 1.2+"},
        {"{1}{1}", "1.21.2"},
        {"no placeholders", "no placeholders"},
        {"", ""},
        {"{3}{1}", "{3}1.2"},
        {"{0:N0}|{ 1}|{1 }|{-1}", "{0:N0}|{ 1}|{1 }|{-1}"},
        {"{{0}}", "{+}"},
        {"{", "{"},
        {"{1", "{1"},
        {"}{", "}{"},
        {"%s%n%d{1}", "%s%n%d1.2"},
        {"{٠}{1}", "{٠}1.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillMask(c.mask, "+", "1.2", "K"), c.filled) << c.mask;
}

TEST(MaskFormatTest, ArgumentsAreInsertedAsTheyStand) {
    EXPECT_EQ(FillMask("{0}-{1}", "{1}", "%s"), "{1}-%s") << "an argument is never filled again";
    EXPECT_EQ(FillMask("{2}", "a"), "") << "a missing argument is empty";
}

}  // namespace
}  // namespace localization_test
