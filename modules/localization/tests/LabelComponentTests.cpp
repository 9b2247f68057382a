/*
 * Checks how the localized components change labels and transforms when the language changes
 * between English and Arabic. The fixture loads the shipped settings, adds an Arabic text file and
 * font set, and starts the language and fonts controllers. A test builds a label with a component
 * on it, calls Start where the component needs it, then switches the language on the controller
 * and reads the text, font, pivot, scale and alignment back. Options are set before Start or
 * before the switch, because they are read when the component updates. Several tests switch back
 * to English to show that mirroring is undone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Utf.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/ui/tests/UiFixture.hpp"
#include "modules/localization/Components/LabelArabicFixer.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/localization/Components/LocalizedRectTransform.hpp"
#include "modules/localization/Components/LocalizedTextField.hpp"
#include "modules/localization/Components/TransformArabicFixer.hpp"
#include "modules/localization/Extensions/SettingsFile.hpp"
#include "modules/localization/Parts/Providers/LocalizationSettingsChecker.hpp"
#include "modules/localization/Parts/Providers/LocalizationTextFileProviderBase.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"

namespace localization_test {
namespace {

const std::filesystem::path kLabelFixtures =
    std::filesystem::path(LOCALIZATION_SOURCE_ROOT) / "modules/localization/tests/fixtures";

// Where the tests leave pictures: TEST_OUTPUT_DIR when the run names one, else this library's
// build folder; never the working directory, which may be the source tree.
std::filesystem::path TestOutputFolder() {
    std::filesystem::path folder = LOCALIZATION_TEST_OUTPUT_DIR;
    // An empty variable counts as unset and keeps the build folder.
    if (const char* given = std::getenv("TEST_OUTPUT_DIR"); given && *given) folder = given;
    std::filesystem::create_directories(folder);
    return folder;
}

// Parses the fixture and serializes the result again, so the label file gets its text in the form
// the module's own serializer writes. The Arabic keys used below come from here; common_puzzle is
// not among them.
std::shared_ptr<LocalizationTextLabelFile> ArabicFixture() {
    auto text = ReadSettingsFile(kLabelFixtures / "ar.json");
    std::optional<LocalizationData> data;
    std::string error;
    // The text is tested first, so a file that could not be read is not passed to the parser.
    EXPECT_TRUE(text && LocalizationTextFileUtils::TryParse(*text, true, false, data, error)) << error;
    auto asset = std::make_shared<TextAsset>(TextAsset{"ar", LocalizationDataSerializerFacade::Serialize(*data)});
    return std::make_shared<LocalizationTextLabelFile>(std::vector{Lang("ar")}, "ar", TextAssetReference(asset), true,
                                                       false);
}

// The shipped English file and settings, with the Arabic fixture file and font set beside them.
class LocalizedLabelTest : public engine::uitest::UiTest {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body but still runs
    // TearDown.
    void SetUp() override {
        UiTest::SetUp();
        auto files = LocalizationLabelFiles::Load(ContentFolder() / "LocalizationLabelFiles.json");
        ASSERT_TRUE(files) << files.error().message;
        (*files)->FilesList.push_back(ArabicFixture());
        auto fonts = LabelFontsControllerSettings::Load(ContentFolder() / "LabelFontsControllerSettings.json");
        ASSERT_TRUE(fonts) << fonts.error().message;
        auto arabic = std::make_shared<LabelFontFileMeta>();
        // No download link is set, and the fonts controller below gets an empty setup, so Arabic
        // is served from the fixture's own font file.
        arabic->Languages = {"ar"};
        arabic->FontFileReference = kLabelFixtures / "ArabicFontSet.json";
        (*fonts)->Fonts.push_back(arabic);
        auto culture = CultureInfoConfig::Load(ContentFolder() / "CultureInfoConfig.json");
        ASSERT_TRUE(culture) << culture.error().message;

        auto checker = std::make_shared<LocalizationSettingsChecker>(*files, *fonts);
        // The device asks for Arabic on purpose: the English start then shows that the language
        // forced below wins over the detected one.
        auto detector =
            std::make_shared<LanguageDetector>(std::make_shared<FixedDeviceLanguages>(std::vector<Language>{{"ar"}}));
        provider = std::make_shared<LocalizationTextFileProvider>(
            detector, *files, std::make_shared<CultureInfoConfig>(*culture), checker);
        provider->Initialize();
        // Set before the controller exists, so the controller starts in English and no component
        // sees a change of language during setup.
        provider->SetActualLocalization("en-US");
        controller = std::make_unique<LocalizationController>(provider);
        controller->Initialize();
        fontsController = std::make_unique<LabelFontsController>(controller.get(), *fonts, LabelFontsControllerSetup{});
        fontsController->Initialize();
    }
    // The base class clears up first, while both controllers still exist. The fonts controller
    // then goes before the language controller, to which it holds a raw pointer. Both resets are
    // harmless if SetUp stopped early and left the pointers null.
    void TearDown() override {
        UiTest::TearDown();
        fontsController.reset();
        controller.reset();
    }

    // Puts a label and its text field on the existing canvas, or on a new one if there is none, so
    // several labels in one test share a canvas. With start false the field stays unstarted, which
    // leaves the test time to set options or to put another component in charge.
    engine::Label* MakeLabel(const std::string& name, engine::Rect at, const std::string& key, bool start = true) {
        engine::Canvas* canvas = engine::UiTestDriver::Find("Canvas")
                                     ? engine::UiTestDriver::Find("Canvas")->GetComponent<engine::Canvas>()
                                     : MakeCanvas();
        engine::RectTransform* rt = Box(name, canvas->gameObject(), at);
        auto* label = rt->gameObject()->AddComponent<engine::Label>();
        label->SetAlignment(engine::TextAlignment::TopLeft);
        auto* field = rt->gameObject()->AddComponent<LocalizedLabelTextField>();
        field->Key = key;
        if (start) field->Start();
        return label;
    }

    std::shared_ptr<LocalizationTextFileProvider> provider;
    std::unique_ptr<LocalizationController> controller;
    std::unique_ptr<LabelFontsController> fontsController;
};

// The language was forced as "en-US" and is reported as "en". The placeholder {0} comes back as it
// stands, since the lookup fills in no arguments.
TEST_F(LocalizedLabelTest, TheGameStartsInEnglishWithItsFontSet) {
    EXPECT_EQ(controller->GetActual(), "en") << "the device asks for Arabic, the start forces English";
    EXPECT_EQ(controller->GetValueByKey("common_puzzle"), "Puzzle {0}");
    ASSERT_NE(fontsController->GetFont(ProjectFontStyle::Title1Bold), nullptr);
    EXPECT_EQ(fontsController->GetFont(ProjectFontStyle::Title1Bold)->FontSize(), 56);
}

TEST_F(LocalizedLabelTest, ArabicMirrorsPivotScaleAndAlignmentAndEnglishRestoresThem) {
    engine::Label* label = MakeLabel("Title", {40, 100, 400, 80}, "title", false);
    auto* rt = label->rectTransform();
    rt->SetPivot({0.2f, 0.5f});
    rt->SetAnchoredPosition({40, 100});
    auto* field = label->gameObject()->GetComponent<LocalizedLabelTextField>();
    field->SetKeyProperty("title");
    EXPECT_EQ(label->text(), "") << "nothing shows before the start";
    int changed = 0;
    // Subscribed before Start, so the announcements made while starting are counted as well.
    field->Changed.Add([&] { ++changed; });
    field->Start();
    EXPECT_EQ(label->text(), "");  // "title" has no English text
    // The font is set at the start even though the key has no text in this language.
    EXPECT_EQ(label->font(), fontsController->GetFont(ProjectFontStyle::BodyDefault)->Asset());

    controller->SetLanguage("ar");
    EXPECT_EQ(label->text(), ArabicFixer::Fix("سلام"));
    EXPECT_NEAR(rt->pivot().x, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40) << "position stays without NeedInversePosition";
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, -1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopRight);
    EXPECT_EQ(label->font()->name(), "NotoSansArabic-Regular") << "the Arabic font set's font";
    EXPECT_FLOAT_EQ(label->lineSpacing(), 10);

    controller->SetLanguage("en");
    EXPECT_NEAR(rt->pivot().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopLeft);
    EXPECT_EQ(label->font()->name(), "DejaVuSans");
    // Two switches, each changing both font and text, make 4. The start may add more, so only a
    // lower bound is checked.
    EXPECT_GE(changed, 4) << "font and text changes are announced";
}

// The first half checks that each piece of text is shaped on its own, with the tags left around
// the piece they belong to. The second half calls the line fixer directly on Latin words, where
// the order is easy to read.
TEST_F(LocalizedLabelTest, TaggedArabicKeepsItsTagsAndWrappedLinesRunBottomUp) {
    engine::Label* tagged = MakeLabel("Tagged", {0, 0, 600, 100}, "tagged", false);
    auto* field = tagged->gameObject()->GetComponent<LocalizedLabelTextField>();
    field->NeedPreserveTags = true;
    field->Start();
    controller->SetLanguage("ar");
    EXPECT_EQ(tagged->text(), ArabicFixer::Fix("من") + "<b>" + ArabicFixer::Fix("با") + "</b>");

    // Three words that wrap one per line come back last line first.
    engine::Label* lines = MakeLabel("Lines", {0, 200, 90, 400}, "");
    lines->SetText("aaa bbb ccc");
    ASSERT_TRUE(LabelTextExt::FixArabicLines(*lines, true, ""));
    // The label wraps the text as "aaa ", "bbb " and "ccc". The lines are joined in reverse, and
    // each keeps the space at which it was wrapped.
    EXPECT_EQ(lines->text(), "ccc\nbbb \naaa ");
    EXPECT_EQ(lines->overflowMode(), engine::TextOverflow::Overflow);
    // At this width the text fits on one line, so the fixer has nothing to do: it returns false
    // and must leave the text as it was.
    lines->rectTransform()->SetSizeDelta({2000, 400});
    lines->SetText("one line");
    // A mode other than the Overflow left by the first call, so that the check below can tell
    // whether it was put back.
    lines->SetOverflowMode(engine::TextOverflow::Ellipsis);
    EXPECT_FALSE(LabelTextExt::FixArabicLines(*lines, true, ""));
    EXPECT_EQ(lines->text(), "one line");
    EXPECT_EQ(lines->overflowMode(), engine::TextOverflow::Ellipsis) << "the overflow mode is put back";
}

// A shaped Arabic paragraph that wraps reads from its top line down: the top line holds the first
// words, and the lines, bottom one first, are the shaped text as drawn on one long line.
TEST_F(LocalizedLabelTest, WrappedArabicKeepsItsFirstWordsOnTheTopLine) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        engine::TextAlignment alignment;
        std::string firstWord;  // shaped, as the top line shows it
    };
    const std::string sentence = "مرحبا بكم في اللعبة الجديدة يا صديقي";
    // It has 26 letters. Shaped text is stored in visual order, so substr(24) in its case leaves
    // the last two characters, which are the first two a reader sees.
    const std::string longWord = "اللعبةالجديدةاللعبةالجديدة";
    const Case cases[] = {
        {"narrow: a word or two a line", sentence, 90, engine::TextAlignment::TopLeft, ArabicFixer::Fix("مرحبا")},
        {"two lines", sentence, 230, engine::TextAlignment::TopRight, ArabicFixer::Fix("مرحبا بكم")},
        {"numbers and Latin words inside", "مرحبا 2024 بكم في game اللعبة", 120, engine::TextAlignment::TopRight,
         ArabicFixer::Fix("مرحبا")},
        // Split inside the word: its first two letters end its shaped form.
        {"a word wider than the line", longWord + " بكم", 60, engine::TextAlignment::TopLeft,
         base::Utf32ToUtf8(base::Utf8ToUtf32(ArabicFixer::Fix(longWord)).substr(24))},
        {"two paragraphs", "مرحبا بكم في اللعبة\nالجديدة يا صديقي", 120, engine::TextAlignment::TopLeft,
         ArabicFixer::Fix("مرحبا")},
        {"wide enough for one line", sentence, 2000, engine::TextAlignment::TopLeft, ArabicFixer::Fix(sentence)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is not started and the language stays English, so the order of the lines comes
        // from the label's own layout and not from the line fixer.
        engine::Label* label = MakeLabel("Wrapped", {0, 0, c.width, 600}, "", false);
        label->SetAlignment(c.alignment);
        const std::string shaped = ArabicFixer::Fix(c.text);
        label->SetText(shaped);
        const engine::TextInfo& info = label->textInfo();
        ASSERT_GE(info.lineCount, 1);
        // Characters are collected by the line the layout gave them, so the checks see the lines
        // as drawn, index 0 being the top one.
        std::vector<std::u32string> lines(static_cast<std::size_t>(info.lineCount));
        for (const engine::CharacterInfo& ch : info.characterInfo)
            lines[static_cast<std::size_t>(ch.lineNumber)] += ch.character;
        EXPECT_NE(base::Utf32ToUtf8(lines.front()).find(c.firstWord), std::string::npos)
            << base::Utf32ToUtf8(lines.front());
        // The narrow cases must really wrap, or they would prove nothing: at least 2 lines, or 3
        // where the text has a line break of its own, so that one of its paragraphs wraps too.
        if (c.width < 1000) EXPECT_GE(info.lineCount, c.text.find('\n') == std::string::npos ? 2 : 3);
        else EXPECT_EQ(info.lineCount, 1);
        // Paragraph by paragraph, the lines from the bottom up give back the text as shaped.
        std::u32string readBack, paragraph;
        for (const std::u32string& line : lines) {
            // Each lower line is put in front of the ones above it, which undoes the wrapping of
            // visual-order text.
            paragraph = line + paragraph;
            // A line break marks the last line of a paragraph. After the join it sits in the
            // middle: "CD" followed by "AB\n" gives "AB\nCD". It is taken out and added at the
            // end, giving "ABCD\n", and the next paragraph starts empty.
            if (!line.empty() && line.back() == U'\n') {
                paragraph.erase(paragraph.find(U'\n'), 1);
                readBack += paragraph + U'\n';
                paragraph.clear();
            }
        }
        // The last paragraph has no line break to close it, so it is added after the loop.
        readBack += paragraph;
        EXPECT_EQ(base::Utf32ToUtf8(readBack), shaped);
        // Removed at once, so that the next case does not share the canvas with this label.
        engine::DestroyImmediate(label->gameObject());
    }
}

// Tags out of a text, for comparing what the reader sees.
std::string WithoutTags(const std::string& text) {
    std::string out;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// Combines both options: the text is shaped piece by piece, wrapped at a width of 200 and put in
// bottom-up order, while the markup on every line has to stay complete.
TEST_F(LocalizedLabelTest, TaggedWrappedLinesRunBottomUpWithEveryPieceInsideItsTags) {
    engine::Label* label = MakeLabel("TaggedLines", {0, 0, 200, 600}, "tagged_long", false);
    auto* field = label->gameObject()->GetComponent<LocalizedLabelTextField>();
    field->NeedPreserveTags = true;
    field->NeedFixLinesOrder = true;
    field->Start();
    controller->SetLanguage("ar");

    ArabicTaggedString expected("<b>مرحبا</b> بكم في <color=#ff0000>اللعبة</color> الجديدة");
    // The whole text in visual order on one line, which is what the wrapped lines must add up to.
    const std::string visual = expected.ConstructLtr();
    std::vector<std::string> lines;
    // Splits at line breaks. The loop has no condition of its own: it ends at the first search
    // that finds no further break, after the rest of the text has been added as the last line.
    for (std::size_t start = 0;;) {
        const std::size_t end = label->text().find('\n', start);
        lines.push_back(label->text().substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_GE(lines.size(), 2u) << label->text();
    std::string readBack;
    // Goes from the bottom line to the top one, because that is the order in which the lines
    // follow each other in the visual text.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        readBack += WithoutTags(*it);
        // A piece cut by a line break is closed on its line and reopened on the next.
        EXPECT_EQ(std::count(it->begin(), it->end(), '<'), 2 * std::count(it->begin(), it->end(), '/')) << *it;
    }
    EXPECT_EQ(readBack, WithoutTags(visual)) << "the wrapped lines, bottom line first, are the visual text";
    // The bold and the coloured word must also be found whole, each within its own tags and not
    // cut by a break.
    EXPECT_NE(label->text().find("<b>" + ArabicFixer::Fix("مرحبا") + "</b>"), std::string::npos);
    EXPECT_NE(label->text().find("<color=#ff0000>" + ArabicFixer::Fix("اللعبة") + "</color>"), std::string::npos);
}

// With no width there is nothing to wrap against, so the field shows the shaped text and postpones
// the reordering until it hears of a usable width.
TEST_F(LocalizedLabelTest, ADelayedLineFixRunsAtTheFirstRealWidth) {
    engine::Label* label = MakeLabel("Wrapped", {0, 0, 0, 400}, "greeting", false);
    auto* field = label->gameObject()->GetComponent<LocalizedLabelTextField>();
    field->NeedFixLinesOrder = true;
    field->Start();
    controller->SetLanguage("ar");
    const std::string shaped = ArabicFixer::Fix("مرحبا بكم");
    EXPECT_EQ(label->text(), shaped) << "width 0: no reordering yet";
    label->rectTransform()->SetSizeDelta({60, 400});
    // Called directly, so the test does not depend on a frame running before the field learns of
    // the new width.
    field->OnRectTransformDimensionsChange();
    EXPECT_NE(label->text(), shaped);
    EXPECT_NE(label->text().find('\n'), std::string::npos) << label->text();
}

// With the dynamic option the lines are rebuilt again and again as the width changes. Each rebuild
// must start from the shaped text, since reordering lines that are already reordered would mix
// them up.
TEST_F(LocalizedLabelTest, DynamicLineFixesRebuildFromTheShapedTextOnlyForRealWidthChanges) {
    engine::Label* label = MakeLabel("Dynamic", {0, 0, 70, 400}, "greeting", false);
    auto* field = label->gameObject()->GetComponent<LocalizedLabelTextField>();
    field->NeedFixLinesOrder = true;
    field->NeedFixLinesOrderDynamically = true;
    field->Start();
    controller->SetLanguage("ar");
    const std::string reordered = label->text();
    ASSERT_NE(reordered.find('\n'), std::string::npos) << "two words, one per line";

    // The marker stands in for the field's text: it survives if the field ignores the change and
    // is overwritten if the field rebuilds. It has to be set before the size, because the new size
    // is what triggers the rebuild.
    auto resize = [&](float width) {
        label->SetText("marker");
        label->rectTransform()->SetSizeDelta({width, 400});
    };
    resize(70.3f);  // the first change is measured from 0
    EXPECT_EQ(label->text(), reordered);
    resize(70.35f);
    EXPECT_EQ(label->text(), "marker") << "0.05 is no change";
    resize(70.6f);
    EXPECT_EQ(label->text(), reordered) << "0.25 rebuilds the lines from the shaped text";
    // The result has no line break left over from the earlier order, which shows that the rebuild
    // did not start from the text on the label.
    resize(2000);
    EXPECT_EQ(label->text(), ArabicFixer::Fix("مرحبا بكم")) << "wide enough for one line: nothing to reorder";
    EXPECT_EQ(label->text().find('\n'), std::string::npos);
}

// This field leaves the direction to the label: it shapes the letters but keeps the reading order,
// and sets the label's right-to-left flag instead. The first text field added by MakeLabel is
// never started here, so it does not interfere.
TEST_F(LocalizedLabelTest, TheSimplerTextFieldShapesWithoutReversingAndLetsTheLabelRunRightToLeft) {
    engine::Label* label = MakeLabel("V2", {40, 100, 400, 80}, "", false);
    label->rectTransform()->SetPivot({0.2f, 0.5f});
    auto* field = label->gameObject()->AddComponent<LocalizedLabelTextFieldV2>();
    // Before Start a new key is only stored; the same call after Start, further down, changes the
    // text at once.
    field->SetKey("common_puzzle");
    EXPECT_EQ(label->text(), "") << "nothing shows before the start";
    field->Start();
    EXPECT_EQ(label->text(), "Puzzle {0}");
    EXPECT_FALSE(label->isRightToLeftText());

    controller->SetLanguage("ar");
    // A key missing from the current language gives an empty text, not the English one.
    EXPECT_EQ(label->text(), "") << "the Arabic file has no such key";
    field->SetKey("puzzle");
    EXPECT_EQ(label->text(), ArabicFixer::Fix("لغز {0}", false, false, false));
    EXPECT_TRUE(label->isRightToLeftText());
    EXPECT_NEAR(label->rectTransform()->pivot().x, 0.8f, 1e-5f);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopRight);

    controller->SetLanguage("en");
    EXPECT_FALSE(label->isRightToLeftText());
    EXPECT_NEAR(label->rectTransform()->pivot().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1);
}

TEST_F(LocalizedLabelTest, TheFontComponentChangesOnlyTheFontUnlessAskedToMirror) {
    engine::Label* plain = MakeLabel("FontOnly", {0, 0, 300, 60}, "", false);
    // MakeLabel adds a text field as well. It is switched off so that the font component alone
    // acts on the label.
    plain->gameObject()->GetComponent<LocalizedLabelTextField>()->SetEnabled(false);
    plain->SetText("as authored");
    auto* font = plain->gameObject()->AddComponent<LocalizedLabelFont>();
    font->Start();
    int changed = 0;
    font->Changed.Add([&] { ++changed; });

    controller->SetLanguage("ar");
    EXPECT_EQ(plain->font()->name(), "NotoSansArabic-Regular");
    EXPECT_EQ(plain->text(), "as authored");
    EXPECT_EQ(plain->alignment(), engine::TextAlignment::TopLeft);
    EXPECT_FLOAT_EQ(plain->transform()->localScale().x, 1);
    EXPECT_FALSE(plain->isRightToLeftText());
    EXPECT_EQ(changed, 1) << "the font change is announced, the language change is not";

    // The same style again leaves the label alone.
    plain->SetFont(engine::Font::Default());
    // The default font was just put on by hand as a marker. Since the style equals the current
    // one, the component must not write its own font over it.
    font->SetProjectFontStyle(ProjectFontStyle::BodyDefault);
    EXPECT_EQ(plain->font(), engine::Font::Default());
    EXPECT_EQ(changed, 1);
    // A different style is applied immediately, without a change of language, and brings its size
    // along with its face.
    font->SetProjectFontStyle(ProjectFontStyle::Title1Bold);
    EXPECT_EQ(plain->font()->name(), "NotoSansArabic-Bold");
    EXPECT_FLOAT_EQ(plain->fontSize(), 56);

    engine::Label* mirrored = MakeLabel("FontMirrored", {0, 100, 300, 60}, "", false);
    mirrored->gameObject()->GetComponent<LocalizedLabelTextField>()->SetEnabled(false);
    auto* both = mirrored->gameObject()->AddComponent<LocalizedLabelFont>();
    // Mirroring is off unless these are set, as the first label showed. They are set before Start
    // because Arabic is already the current language, so the component has to mirror while
    // starting.
    both->NeedArabicRtlSet = true;
    both->NeedArabicScaleInverse = true;
    both->NeedInversePosition = true;
    both->Start();
    EXPECT_TRUE(mirrored->isRightToLeftText());
    EXPECT_FLOAT_EQ(mirrored->rectTransform()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(mirrored->transform()->localScale().x, -1);
    controller->SetLanguage("en");
    EXPECT_FALSE(mirrored->isRightToLeftText());
    EXPECT_FLOAT_EQ(mirrored->transform()->localScale().x, 1);
}

// The fixer acts on the scale and the alignment only, and leaves the text and the pivot alone.
TEST_F(LocalizedLabelTest, TheLabelFixerMirrorsOncePerChangeOfDirection) {
    engine::Label* label = MakeLabel("Fixed", {0, 0, 300, 60}, "", false);
    label->gameObject()->GetComponent<LocalizedLabelTextField>()->SetEnabled(false);
    label->SetText("kept");
    label->rectTransform()->SetPivot({0.2f, 0.5f});
    auto* fixer = label->gameObject()->AddComponent<LabelArabicFixer>();
    fixer->Start();
    controller->SetLanguage("ar");
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, -1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopRight);
    EXPECT_NEAR(label->rectTransform()->pivot().x, 0.2f, 1e-5f) << "the pivot is not its business";
    EXPECT_EQ(label->text(), "kept");

    // The scale of 2 shows whether a repeated update writes to the transform at all. The later
    // return to English sets 1 and not -2, so this fixer restores a fixed scale instead of
    // negating the current one.
    label->transform()->SetLocalScale({2, 1, 1});
    fixer->UpdateTextValue();
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 2) << "a second right-to-left update mirrors nothing";
    controller->SetLanguage("en");
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopLeft);
}

// This fixer negates the scale it finds, so 3 becomes -3 and then 3 again. On a hidden object it
// only remembers that a flip is owed, and a second change of direction cancels that debt. No Start
// call is needed for it here.
TEST_F(LocalizedLabelTest, TheTransformFixerFlipsOnChangesOfDirectionAndWaitsWhileHidden) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* shown = Box("Shown", canvas->gameObject(), {0, 0, 10, 10});
    shown->SetLocalScale({3, 1, 1});
    shown->gameObject()->AddComponent<TransformArabicFixer>();
    engine::RectTransform* hidden = Box("Hidden", canvas->gameObject(), {0, 0, 10, 10});
    auto* fixer = hidden->gameObject()->AddComponent<TransformArabicFixer>();

    hidden->gameObject()->SetActive(false);
    controller->SetLanguage("ar");
    EXPECT_FLOAT_EQ(shown->localScale().x, -3) << "its own scale, negated";
    EXPECT_TRUE(fixer->IsDirty());
    EXPECT_FLOAT_EQ(hidden->localScale().x, 1);
    controller->SetLanguage("en");
    EXPECT_FLOAT_EQ(shown->localScale().x, 3);
    EXPECT_FALSE(fixer->IsDirty()) << "the change back cancels the owed flip";
    hidden->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(hidden->localScale().x, 1);

    // Hidden again for the other outcome: this time the language is still Arabic when the object
    // is shown, so the owed flip is carried out.
    hidden->gameObject()->SetActive(false);
    controller->SetLanguage("ar");
    hidden->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(hidden->localScale().x, -1) << "the owed flip when shown";
    EXPECT_TRUE(fixer->AlreadyReverted());
}

// Compares two components. The rectangle mirrors pivot, scale and, because it is asked to, its
// position: 40 becomes -40. The text field changes the text, the alignment and the scale.
TEST_F(LocalizedLabelTest, RectanglesAndPlainTextFieldsMirrorByTheirOwnRules) {
    engine::Canvas* canvas = MakeCanvas();
    engine::RectTransform* box = Box("Panel", canvas->gameObject(), {40, 0, 100, 100});
    box->SetPivot({0.2f, 0.5f});
    auto* rect = box->gameObject()->AddComponent<LocalizedRectTransform>();
    rect->NeedInversePosition = true;

    engine::RectTransform* textBox = Box("Points", canvas->gameObject(), {0, 0, 300, 60});
    auto* label = textBox->gameObject()->AddComponent<engine::Label>();
    label->SetAlignment(engine::TextAlignment::Left);
    auto* text = textBox->gameObject()->AddComponent<LocalizedTextField>();
    text->Key = "points";
    text->Start();

    controller->SetLanguage("ar");
    EXPECT_NEAR(box->pivot().x, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, -40);
    EXPECT_FLOAT_EQ(box->localScale().x, -1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::Right);
    EXPECT_FLOAT_EQ(textBox->localScale().x, -1);
    EXPECT_EQ(label->text(), ArabicFixer::Fix("نقاط 25", false, true, true));
    // Searching for both digits together also shows that the number keeps its order, 2 before 5,
    // in the shaped text.
    EXPECT_NE(label->text().find("٢٥"), std::string::npos) << "always Eastern Arabic digits";

    controller->SetLanguage("en");
    EXPECT_NEAR(box->pivot().x, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(box->localScale().x, 1);
    EXPECT_EQ(label->alignment(), engine::TextAlignment::Left);
    EXPECT_EQ(label->text(), "");
}

// The request works without a change of language: the started field looks up its key again and
// replaces the text set by hand.
TEST_F(LocalizedLabelTest, ARefreshRequestMakesStartedFieldsReadTheirKeysAgain) {
    engine::Label* label = MakeLabel("Refreshed", {0, 0, 300, 60}, "common_puzzle");
    label->SetText("changed by hand");
    controller->UpdateTextComponents();
    EXPECT_EQ(label->text(), "Puzzle {0}");
}

TEST_F(LocalizedLabelTest, EnglishAndArabicSideBySideScreenshot) {
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    // The left half holds the English label and the window from x 500 to 1000 the Arabic one, so
    // the two do not overlap.
    engine::Screen::SetResolution(1000, 300);
    engine::Canvas* canvas = MakeCanvas();
    // English as the game starts: a label of the shipped English file in its font.
    engine::RectTransform* left = Box("English", canvas->gameObject(), {20, 100, 460, 120});
    auto* english = left->gameObject()->AddComponent<engine::Label>();
    english->SetFont(fontsController->GetFont(ProjectFontStyle::Title1Bold)->Asset());
    english->SetFontSize(56);
    english->SetText(controller->GetValueByKey("game_screen_tutorial"));

    // Arabic inside a window that mirrors itself for right-to-left languages; the label flips back.
    engine::RectTransform* window = Box("Window", canvas->gameObject(), {500, 0, 500, 300});
    // The pivot is moved to the centre so that the flip turns the window in place. Its rectangle
    // starts at 500, 0 and is 500 by 300, which puts the centre at 750, 150.
    window->SetPivot({0.5f, 0.5f});
    window->SetAnchoredPosition({750, 150});
    engine::RectTransform* right = Box("Arabic", window->gameObject(), {20, 100, 460, 120});
    auto* arabic = right->gameObject()->AddComponent<engine::Label>();
    arabic->SetAlignment(engine::TextAlignment::TopLeft);
    auto* field = right->gameObject()->AddComponent<LocalizedLabelTextField>();
    field->Key = "greeting";
    field->Start();
    controller->SetLanguage("ar");
    // The window's -1 and the -1 the field gave the label multiply to 1, so the Arabic text is
    // drawn the right way round.
    window->SetLocalScale({-1, 1, 1});
    // One frame has to run before the screenshot is taken.
    backend.Step();

    EXPECT_EQ(english->text(), "Tutorial");
    EXPECT_EQ(arabic->text(), ArabicFixer::Fix("مرحبا بكم"));
    ASSERT_FALSE(arabic->textInfo().characterInfo.empty());
    // Looks at the face of the first drawn character and not at the label's font setting, so a
    // glyph taken from some other font would be noticed.
    EXPECT_EQ(arabic->textInfo().characterInfo.front().face->name(), "NotoSansArabic-Regular");
    const auto path = TestOutputFolder() / "localization_labels_en_ar.png";
    auto saved = backend.SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error().message;
    // Only shows that a picture with some content was written; how the text looks is left to
    // whoever opens the file.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
}  // namespace localization_test
