/*
 * Checks how text is measured, wrapped, auto-sized, parsed and cut, through Label and through
 * TextLayout directly. Direct TextLayout calls supply expected values for labels, so the settings
 * passed to them have to match the label's. A label's results already reflect a change when they
 * are read, so most tests alter a property and query at once without stepping a frame. Sizes are
 * in canvas units, and character indices count parsed characters, not source bytes.
 */
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/tests/UiFixture.hpp"

namespace engine::uitest {
namespace {

// Everything except size and wrapping stays at the TextSettings defaults, so a comparison with a
// label must add whatever else that label changes.
TextSettings Sized(float size, bool wrap = true) {
    TextSettings settings;
    settings.fontSize = size;
    settings.wrap = wrap;
    return settings;
}

class LabelTest : public UiTest {
protected:
    // Sets only size, text and rectangle; wrapping, overflow and font stay at the label's own
    // defaults. Each call makes a new canvas.
    Label* MakeLabel(const std::string& text, float size, Vector2 box) {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = Box("Label", canvas->gameObject(), {0, 0, box.x, box.y});
        auto* label = rt->gameObject()->AddComponent<Label>();
        label->SetFontSize(size);
        label->SetText(text);
        return label;
    }
};

TEST_F(LabelTest, MetricsComeFromTheShippedFontFile) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "DejaVuSans");

    // Measured independently by the font library at 200 pixels: the label's preferred width at
    // size 200 is the same run of advances.
    const std::string path = (Application::ContentPath() / "fonts" / "DejaVuSans.ttf").string();
    TTF_Font* reference = TTF_OpenFont(path.c_str(), 200);
    ASSERT_NE(reference, nullptr);
    // Hinting fits glyphs to the pixel grid, which would pull the reference away from widths that
    // scale evenly with the size.
    TTF_SetFontHinting(reference, TTF_HINTING_NONE);
    int w = 0, h = 0;
    TTF_SizeUTF8(reference, "Tile Duel", &w, &h);
    TTF_CloseFont(reference);

    Label* label = MakeLabel("Tile Duel", 200, {2000, 400});
    EXPECT_NEAR(label->preferredWidth(), static_cast<float>(w), static_cast<float>(w) * 0.01f);
    // The line height cancels out, leaving (ascent - descent) * 200; the descent is a negative
    // number, so subtracting it adds the part below the baseline.
    EXPECT_NEAR(label->GetPreferredValues().y,
                font->lineHeight() * 200 - (font->lineHeight() - font->ascent() + font->descent()) * 200, 1.0f)
        << "one line: ascent to descent";

    // Layout is in canvas units: neither the screen nor the canvas scale changes it.
    const float before = label->preferredWidth();
    Screen::SetResolution(540, 960);
    label->canvas()->SetScaleFactor(0.5f);
    driver.Step();
    EXPECT_FLOAT_EQ(label->preferredWidth(), before);
    label->SetFontSize(100);
    EXPECT_NEAR(label->preferredWidth(), before / 2, 0.5f) << "metrics scale with the size";
}

TEST_F(LabelTest, WrapsAtSpacesAndReportsEachLinesCharacters) {
    Label* label = MakeLabel("alpha beta gamma", 40, {1000, 400});
    const float full = label->preferredWidth();
    // A width of 0 sets no limit, so this is the length of the text on a single line.
    const float alphaBeta = TextLayout::PreferredSize("alpha beta", Sized(40), 0).x;
    // Two units of slack keep rounding from pushing "beta" down, yet leave no room for "gamma".
    label->rectTransform()->SetSizeDelta({alphaBeta + 2, 400});
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.lineCount, 2);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    // "alpha beta " is 11 characters, 0 to 10, and "gamma" takes 11 to 15.
    EXPECT_EQ(info.lineInfo[0].lastCharacterIndex, 10) << "the first line keeps its trailing space";
    EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 11);
    EXPECT_EQ(info.lineInfo[1].lastCharacterIndex, 15);
    // The trailing space belongs to the line's characters but adds nothing to its width.
    EXPECT_NEAR(info.lineInfo[0].width, alphaBeta, 0.5f);
    EXPECT_LT(info.lineInfo[0].width, full);
    EXPECT_NEAR(label->preferredHeight(), info.textSize.y, 0.01f) << "preferred height is at the current width";
    // The text takes two lines at the limited width and one without a limit, so the height has to
    // nearly double.
    EXPECT_GT(label->GetPreferredValues(alphaBeta + 2, 0).y, label->GetPreferredValues(0, 0).y * 1.9f);

    // A word longer than the line is split; hard breaks and <br> always break.
    label->SetText("abcdefghijklmnopqrstuvwxyz");
    label->rectTransform()->SetSizeDelta({200, 400});
    EXPECT_GT(label->textInfo().lineCount, 2);
    label->SetText("one\ntwo<br>three");
    label->rectTransform()->SetSizeDelta({1000, 400});
    const TextInfo& lines = label->textInfo();
    ASSERT_EQ(lines.lineCount, 3);
    // Each break counts as one character, also when written <br>: "one" and its break fill 0 to 3,
    // "two" and its break 4 to 7, so "three" starts at 8.
    EXPECT_EQ(lines.lineInfo[1].firstCharacterIndex, 4);
    EXPECT_EQ(lines.lineInfo[2].firstCharacterIndex, 8);
}

TEST_F(LabelTest, AutoSizePicksTheLargestSizeThatFits) {
    Label* label = MakeLabel("Score 12345", 30, {300, 80});
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(10);
    label->SetFontSizeMax(120);
    // Without wrapping the text has to fit on one line, so the search cannot gain size by breaking
    // it.
    label->SetEnableWordWrapping(false);
    const float chosen = label->currentFontSize();
    EXPECT_GT(chosen, 10);
    EXPECT_LT(chosen, 120);
    TextSettings probe = Sized(chosen, false);
    EXPECT_LE(TextLayout::PreferredSize("Score 12345", probe, 0).x, 300.01f);
    // Together with the check above, this pins the chosen size to within a quarter unit of the
    // largest that fits. Exceeding either side of the box is enough to rule a size out.
    probe.fontSize = chosen + 0.25f;
    const Vector2 bigger = TextLayout::PreferredSize("Score 12345", probe, 0);
    EXPECT_TRUE(bigger.x > 300 || bigger.y > 80) << "a quarter step more would not fit";

    label->rectTransform()->SetSizeDelta({3000, 800});
    // This box has room to spare even at the maximum, so the size stops there instead of growing
    // on.
    EXPECT_FLOAT_EQ(label->currentFontSize(), 120);
    label->rectTransform()->SetSizeDelta({5, 5});
    EXPECT_FLOAT_EQ(label->currentFontSize(), 10) << "nothing fits: the minimum";
}

TEST_F(LabelTest, RightToLeftRunsEachLineFromTheRight) {
    Label* label = MakeLabel("abc", 40, {1000, 100});
    // A copy, so that it still holds the left-to-right layout after the direction changes.
    const TextInfo ltr = label->textInfo();
    label->SetIsRightToLeftText(true);
    const TextInfo& rtl = label->textInfo();
    ASSERT_EQ(rtl.characterCount, 3);
    EXPECT_GT(rtl.characterInfo[0].origin.x, rtl.characterInfo[2].origin.x);
    // The first character is now rightmost, and the last one stands at the left edge where the
    // first used to be.
    EXPECT_NEAR(rtl.characterInfo[2].origin.x, ltr.characterInfo[0].origin.x, 0.01f) << "the line keeps its place";
}

TEST_F(LabelTest, RichTextKeepsToItsTagSetAndBounds) {
    TextSettings settings = Sized(20);
    const auto parsed =
        TextLayout::Parse("<b>B</b><color=#ff0000>R</color><size=500>S</size><wobble>x</wobble></b>", settings);
    std::u32string text;
    for (const auto& c : parsed) text.push_back(c.character);
    EXPECT_EQ(text, U"BRS<wobble>x</wobble></b>") << "unknown tags and unmatched closes are shown as text";
    EXPECT_EQ(parsed[0].style & kFontBold, kFontBold);
    EXPECT_EQ(parsed[1].color, (Color{1, 0, 0, 1}));
    // The tag asks for 500, but four times the base of 20 is 80.
    EXPECT_FLOAT_EQ(parsed[2].size, 80) << "sizes are clamped to four times the base";
    // Index 3 is the '<' of the unknown tag; its normal style shows that the bold run ended at its
    // own closing tag.
    EXPECT_EQ(parsed[3].style, kFontNormal);

    const auto percent = TextLayout::Parse("<size=50%>h</size>", settings);
    // A percentage is taken of the base size: half of 20.
    EXPECT_FLOAT_EQ(percent[0].size, 10);
    const auto badColor = TextLayout::Parse("<color=#zz>x</color>", settings);
    // All of it is shown: 11 characters of opening tag, the x and 8 of closing tag. The close has
    // nothing to match, since the opening tag was refused.
    EXPECT_EQ(badColor.size(), 20u) << "a malformed value leaves the tag as text";

    // Downloaded hostile text stays bounded: deep nesting and sheer length.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<b>";
    deep += "x";
    const auto nested = TextLayout::Parse(deep, settings);
    // The first kMaxTagDepth tags take effect; every further "<b>" appears as three characters,
    // and the x adds one.
    EXPECT_EQ(nested.size(), (1000 - TextLayout::kMaxTagDepth) * 3 + 1);
    const std::string huge(200000, 'w');
    const TextInfo info = TextLayout::Layout(huge, settings, {0, 0, 500, 100});
    EXPECT_EQ(info.characterCount, static_cast<int>(TextLayout::kMaxCharacters));
    const auto broken = TextLayout::Parse(std::string("a\xff\xc3", 3), settings);
    // The a is kept, and the two broken bytes yield one character each.
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_EQ(broken[1].character, U'\uFFFD');
}

// A tag is at most kMaxTagLength characters between its brackets, wherever its '>' is looked for
// from: a longer one is text, and unclosed '<' before a tag leave it a tag.
TEST_F(LabelTest, TagsEndWithinTheirLengthLimit) {
    const TextSettings settings = Sized(20);
    // Between the brackets stand "size=" with 5 characters, the zeros and "10" with 2, so
    // kMaxTagLength - 7 zeros hit the limit exactly and one more exceeds it. Leading zeros leave
    // the value at 10.
    const std::string longest = "<size=" + std::string(TextLayout::kMaxTagLength - 7, '0') + "10>";
    const std::string tooLong = "<size=" + std::string(TextLayout::kMaxTagLength - 6, '0') + "10>";
    ASSERT_EQ(longest.size(), TextLayout::kMaxTagLength + 2);
    // The size of the last character tells whether a size tag took effect: 10 if it did, the base
    // of 20 if it stayed text.
    struct Case {
        std::string text;
        std::string shown;
        float lastSize;
    };
    // In the fourth case the long name is within the limit but unknown, so it is shown, and the
    // <i> behind it must still work. In the fifth only the last '<' opens the tag, and the two
    // before it are text.
    const std::vector<Case> cases{
        {longest + "x", "x", 10},
        {tooLong + "x", tooLong + "x", 20},
        {std::string(100, '<') + "<b>x", std::string(100, '<') + "x", 20},
        {"<" + std::string(TextLayout::kMaxTagLength, 'a') + "><i>x",
         "<" + std::string(TextLayout::kMaxTagLength, 'a') + ">x", 20},
        {"<<<size=10>x", "<<x", 10},
        {"x<", "x<", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = TextLayout::Parse(c.text, settings);
        std::string shown;
        // The cases are plain ASCII, so the narrowing cast loses nothing.
        for (const auto& character : parsed) shown.push_back(static_cast<char>(character.character));
        EXPECT_EQ(shown, c.shown);
        ASSERT_FALSE(parsed.empty());
        EXPECT_FLOAT_EQ(parsed.back().size, c.lastSize);
    }
}

TEST_F(LabelTest, OverflowModesDropLinesThatDoNotFit) {
    // At size 40 the height of 60 has room for one line but not for two.
    Label* label = MakeLabel("one two three four five six seven", 40, {200, 60});
    label->SetOverflowMode(TextOverflow::Overflow);
    const int all = label->textInfo().lineCount;
    EXPECT_GT(all, 1);
    label->SetOverflowMode(TextOverflow::Truncate);
    EXPECT_EQ(label->textInfo().lineCount, 1);
    EXPECT_TRUE(label->textInfo().isTruncated);
    label->SetOverflowMode(TextOverflow::Ellipsis);
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(info.lineCount, 1);
    // The ellipsis is a character of the layout itself, and the line is cut early enough for it to
    // fit within the width.
    EXPECT_EQ(info.characterInfo.back().character, U'\u2026');
    EXPECT_LE(info.lineInfo[0].width, 200.01f);
}

TEST_F(LabelTest, ALabelRefilledWithNewTextsLaysEachOutAsAFreshLayoutWould) {
    // A list row's label is refilled many times; nothing of an earlier text may linger.
    Label* label = MakeLabel("", 40, {200, 60});
    label->SetOverflowMode(TextOverflow::Ellipsis);
    // These code points are Arabic presentation forms, which stand for letters already in their
    // joined shapes.
    const std::string shapedArabic = "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E \uFE91\uFEDC\uFEE2 \uFED3\uFEF2 \uFEE3\uFEAE\uFEA3\uFE92\uFE8E";
    // The order matters: lengths go down to empty and up again, and "short" returns after styled
    // and cut texts, so leftovers in a reused layout would show up as differences.
    const std::vector<std::string> texts = {
        "one two three four five six seven",  // cut to one line with an ellipsis
        "short",
        "",
        "a\nb",
        "<b>bold</b> <color=#ff0000>red</color> <size=50%>small</size>",
        shapedArabic,  // cut from its right end
        "short",
    };
    for (const std::string& text : texts) {
        label->SetText(text);
        // These settings have to mirror the label's size, overflow mode and colour, or the two
        // layouts would differ for reasons unrelated to reuse.
        TextSettings settings = Sized(40);
        settings.overflow = TextOverflow::Ellipsis;
        settings.color = label->color();
        const Rect area = label->rectTransform()->rect();
        const TextInfo fresh = TextLayout::Layout(text, settings, area);
        const TextInfo& reused = label->textInfo();
        // The counts are asserted first because the loop below indexes both layouts by the fresh
        // one's length.
        ASSERT_EQ(reused.characterCount, fresh.characterCount) << text;
        ASSERT_EQ(reused.lineCount, fresh.lineCount) << text;
        EXPECT_EQ(reused.isTruncated, fresh.isTruncated) << text;
        EXPECT_EQ(reused.textSize, fresh.textSize) << text;
        for (std::size_t i = 0; i < fresh.characterInfo.size(); ++i) {
            EXPECT_EQ(reused.characterInfo[i].character, fresh.characterInfo[i].character) << text << " at " << i;
            EXPECT_EQ(reused.characterInfo[i].origin, fresh.characterInfo[i].origin) << text << " at " << i;
            EXPECT_EQ(reused.characterInfo[i].style, fresh.characterInfo[i].style) << text << " at " << i;
        }
        // Measuring comes after the layout was read, so it too runs on a label that already holds
        // results, once without a width limit and once at 200.
        EXPECT_EQ(label->GetPreferredValues(), TextLayout::PreferredSize(text, Sized(40), 0)) << text;
        EXPECT_EQ(label->GetPreferredValues(200, 0), TextLayout::PreferredSize(text, Sized(40), 200)) << text;
    }
}

}  // namespace
}  // namespace engine::uitest
