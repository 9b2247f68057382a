/*
 * Checks how Arabic text is prepared for display: letters become joined glyph forms, lines are
 * reversed on request, placeholders and tags survive the reversal, and alignments are mirrored.
 * Most expected texts are spelled as code points and converted to UTF-8, because Arabic glyphs in
 * a literal may be shown reordered by an editor and are then hard to compare. Inputs are in
 * reading order, first letter first.
 */
#include <gtest/gtest.h>

#include "base/Utf.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"

namespace localization_test {
namespace {

using namespace localization;

std::string U8(std::u32string_view s) { return base::Utf32ToUtf8(s); }

// سلام: seen initial, lam-alef final ligature, meem isolated.
const std::u32string kSalamShaped = U"\uFEB3\uFEFC\uFEE1";

TEST(ArabicTest, ShapesJoiningFormsAndLigaturesAndReversesOnRequest) {
    // The last argument decides on reversal: with false the glyphs stay in reading order, while
    // the next call, using the defaults, gives the same three from last to first. Four letters
    // make three glyphs because lam and alef merge.
    EXPECT_EQ(ArabicFixer::Fix("سلام", false, false, false), U8(kSalamShaped));
    EXPECT_EQ(ArabicFixer::Fix("سلام"), U8(U"\uFEE1\uFEFC\uFEB3"));
    // Numbers and Latin words keep their reading order inside the reversed line; brackets mirror.
    EXPECT_EQ(ArabicFixer::Fix("با 123 ok", false, false, true), U8(U"123 ok \uFE8E\uFE91"));
    EXPECT_EQ(ArabicFixer::Fix("(با)", false, false, true), U8(U"(\uFE8E\uFE91)"));
    // The middle flag turns 1 and 2 into U+0661 and U+0662, which keep their order although the
    // number now stands before the word.
    EXPECT_EQ(ArabicFixer::Fix("با 12", false, true, true), U8(U"\u0661\u0662 \uFE8E\uFE91"))
        << "Hindu digits on request";
    EXPECT_EQ(ArabicFixer::Fix("بَا", false, false, false), U8(U"\uFE91\uFE8E"))
        << "diacritics dropped without tashkeel";
    EXPECT_EQ(ArabicFixer::Fix(""), "");
}

TEST(ArabicTest, MultiLineTextsShapeEachLineAndKeepLineOrder) {
    // Each line is reversed on its own; reversing the whole text at once would put the second line
    // first.
    EXPECT_EQ(ArabicFixer::Fix("با\nمن"), U8(U"\uFE8E\uFE91\n\uFEE6\uFEE3"));
}

TEST(ArabicTest, PlaceholdersStayReadableAndTildesAreNeverTouched) {
    const std::string fixed = ArabicSupport::Fix("لغز {0} ~ {name}");
    EXPECT_NE(fixed.find("{0}"), std::string::npos) << fixed;
    EXPECT_NE(fixed.find("{name}"), std::string::npos) << fixed;
    EXPECT_NE(fixed.find("~"), std::string::npos) << fixed;
    EXPECT_EQ(ArabicSupport::Fix("~~ {0} ~"), "~ {0} ~~") << "only the placeholder stands in for itself";
    // Reversed, the four characters read "{ }{", and mirroring each brace then gives "} {}".
    EXPECT_EQ(ArabicSupport::Fix("{} {"), "} {}") << "malformed braces are text, reversed and mirrored";
    // Placeholders move as the neutral marks they are: two of them swap places like words do.
    EXPECT_EQ(ArabicSupport::Fix("{0} {1}"), "{1} {0}");
    EXPECT_EQ(ArabicSupport::Fix("لغز {0}"), "{0} " + ArabicFixer::Fix("لغز"));
    // A private-use character of the text itself is never taken for a placeholder.
    EXPECT_EQ(ArabicSupport::Fix(U8(U"\U000F0000 {0} \U000F0001")), U8(U"\U000F0001 {0} \U000F0000"));
}

TEST(ArabicTest, TaggedStringsKeepTheirTagsAroundTheRightRuns) {
    ArabicTaggedString tagged("<b>با</b>من");
    ASSERT_EQ(tagged.Parts().size(), 2u);
    EXPECT_EQ(tagged.Parts()[0].OpenTag, U"<b>");
    EXPECT_EQ(tagged.Parts()[0].CloseTag, U"</b>");
    // Left-to-right output puts the second run first and reverses the glyphs in each run, yet a
    // tag still opens before its run and closes after it. ConstructRtl keeps the reading order.
    EXPECT_EQ(tagged.ConstructLtr(), U8(U"\uFEE6\uFEE3<b>\uFE8E\uFE91</b>"));
    EXPECT_EQ(tagged.ConstructRtl(), U8(U"<b>\uFE91\uFE8E</b>\uFEE3\uFEE6"));

    ArabicTaggedString nested("<b><i>با</i></b>");
    ASSERT_EQ(nested.Parts().size(), 1u);
    EXPECT_EQ(nested.ConstructLtr(), U8(U"<i>\uFE8E\uFE91</i>")) << "only the innermost tags stay";

    ArabicTaggedString stray("a>b");
    ASSERT_EQ(stray.Parts().size(), 1u);
    EXPECT_EQ(stray.Parts()[0].OpenTag, U"a>");

    // Display positions count text only, so a cut by positions keeps every piece in its tags.
    ArabicTaggedString split("<b>abc</b><i>de</i>f");
    // "abc" takes positions 0 to 2, "de" 3 and 4, "f" 5. So Substring(2, 3) covers c, d and e, and
    // Substring(4, 2) covers e and f.
    EXPECT_EQ(split.Parts()[1].StartIndex, 3);
    EXPECT_EQ(split.Parts()[2].StartIndex, 5);
    EXPECT_EQ(split.Substring(2, 3, true), "<b>c</b><i>de</i>");
    EXPECT_EQ(split.Substring(4, 2, false), "ef");

    // The list holds the beginnings of tags without the closing bracket, so "<b" admits "<b>"
    // while "<x>" stays in the text.
    ArabicTaggedString listed("<x>a<b>c</b>", {"<b", "</b"});
    ASSERT_FALSE(listed.Parts().empty());
    EXPECT_EQ(listed.Parts()[0].Value, U"<x>a") << "a tag not on the list is text";
}

TEST(ArabicTest, AlignmentsMirrorLeftAndRight) {
    using A = engine::TextAlignment;
    const std::pair<A, A> cases[] = {{A::TopLeft, A::TopRight}, {A::Right, A::Left}, {A::BottomLeft, A::BottomRight},
                                     {A::Center, A::Center},    {A::Top, A::Top},    {A::Bottom, A::Bottom}};
    for (auto [in, out] : cases) EXPECT_EQ(ArabicLabelTextHelper::InvertHorizontalTextAlignment(in), out);
    // Each group of three is turned round, so 0, 1, 2 become 2, 1, 0. The value 9 lies outside the
    // nine anchors and comes back unchanged.
    const int anchors[] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ArabicTextHelper::InvertHorizontalTextAnchor(i), anchors[i]);
    EXPECT_EQ(ArabicTextHelper::InvertHorizontalTextAnchor(9), 9);
}

TEST(ArabicTest, MixedDirectionKeepsLatinWords) {
    // Each word comes out with a space after it, the last one included, which is why "now " ends
    // in a space that the input lacks.
    EXPECT_EQ(ArabicFixer::Fix("Play با now", false), "Play " + ArabicFixer::Fix("با ") + "now ");
    EXPECT_EQ(ArabicFixer::Fix("Игра با", false), "Игра " + ArabicFixer::Fix("با ")) << "any cased script";
    EXPECT_EQ(ArabicSupport::Fix("12 {0} با", false), ArabicSupport::Fix("12 {0} با ", false, true))
        << "digits are no word to keep";
}

}  // namespace
}  // namespace localization_test
