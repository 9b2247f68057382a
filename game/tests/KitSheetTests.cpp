/*
 * Builds a settings-like page out of the kit's templates and checks its layout and its drawn
 * pixels on several screens and in two themes. KitSheet is filled in stages with frames between
 * them: the constructor places the upper part and the block's rows, Initialize fits the titles and
 * sizes the block, and PlaceLowerParts reads the block's height to put the rest below it. Before
 * that, a separate test breaks a small screen on purpose, once per kind of fault, to show that an
 * empty list from ScreenProblems means something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "game/UI/Elements/TextFitter.hpp"
#include "game/UI/Elements/ZellRoundedUiElement.hpp"
#include "game/UI/Windows/WinScreen/View/Utils/ExtendedZellButton.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/MenuBlockFixture.hpp"
#include "game/tests/SaveTestSupport.hpp"
#include "game/tests/ScreenChecks.hpp"

namespace gametest {
namespace {

using game::GameUiKit;

// In canvas units. On a canvas 1080 wide it leaves (1080 - 984) / 2 = 48 at either side.
constexpr float kColumn = 984;

// Looks at direct children only and returns the first match, or null. Callers use the result at
// once, so the row templates have to keep their children named "Title" and "Value".
engine::GameObject* ChildNamed(engine::GameObject* parent, std::string_view name) {
    for (engine::GameObject* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

// A settings-like screen made of the kit: a title, the next puzzle's number, a block of toggle,
// button and information rows, the two buttons, badges and the four corner shapes.
class KitSheet {
public:
    KitSheet(engine::GameObject* canvas, engine::Rect safeAreaPixels, std::shared_ptr<game::SaveDataManager> saves,
             localization::LocalizationControllerBase* texts) {
        // The canvas must have been through a frame by now, as MakeCanvas ensures, or the scale
        // factor would not be ready for the divisions below.
        const float scale = canvas->GetComponent<engine::Canvas>()->scaleFactor();
        const auto screen = ScreenRectOf(canvas);
        root = GameUiKit::Child("KitSheet", canvas);
        GameUiKit::Stretch(root);
        auto* background = root->AddComponent<engine::Image>();
        // The picture covers the whole page, so it is kept out of raycasts and does not take taps
        // meant for the page's controls.
        background->SetRaycastTarget(false);
        GameUiKit::Themed(background, "Background2");

        // The content keeps inside the safe area.
        auto* safe = GameUiKit::Child("SafeArea", root);
        auto* safeRect = GameUiKit::Stretch(safe);
        // Turns pixel margins into canvas units. At 720x1280 the scale is 0.667, so 40 pixels at
        // the bottom become 60 units and the 64 at the top become -96; the maximum offset is
        // negative because it points inwards from the top right corner.
        safeRect->SetOffsetMin({(safeAreaPixels.x - screen.x) / scale, (safeAreaPixels.y - screen.y) / scale});
        safeRect->SetOffsetMax(
            {(safeAreaPixels.xMax() - screen.xMax()) / scale, (safeAreaPixels.yMax() - screen.yMax()) / scale});
        column = GameUiKit::Child("Column", safe);
        auto* columnRect = GameUiKit::Rect(column);
        // Equal x anchors fix the width at kColumn around the centre, while y anchors 0 and 1 with
        // a size delta of 0 make the column as tall as the safe area.
        columnRect->SetAnchorMin({0.5f, 0});
        columnRect->SetAnchorMax({0.5f, 1});
        columnRect->SetSizeDelta({kColumn, 0});

        // Distance from the column's top to the next part, growing downwards. The title starts at
        // 36, the puzzle number at 128, the header at 232 and the block at 292.
        float y = 36;
        Text("Title", "Settings", 76, true, "Label", y, 92);
        y += 92;
        auto* level = engine::Resources::Instantiate(GameUiKit::LevelLabel, column);
        Place(level, y, 64, kColumn - 2 * GameUiKit::kRowInset);
        auto* levelLabel = level->GetComponent<game::LevelIndexLabel>();
        levelLabel->_label->SetFontSize(40);
        levelLabel->_label->SetFontStyle(engine::kFontNormal);
        levelLabel->_label->SetAlignment(engine::TextAlignment::Left);
        levelLabel->Setup(std::move(saves), texts);
        y += 64 + 40;

        Header("GENERAL", y);
        y += 60;
        auto* blockObject = GameUiKit::Child("Block", column);
        // The height of 10 is a stand-by figure; once Initialize has run the block is as high as
        // its rows together.
        Place(blockObject, y, 10, kColumn);
        GameUiKit::BlockBackground(blockObject);
        block = blockObject->AddComponent<ListedMenuBlock>();
        sound = Row<game::ToggleMenuItem>(GameUiKit::ToggleRow, "Sound");
        autoLock = Row<game::ToggleMenuItem>(GameUiKit::ToggleRow, "Keep the screen on while playing");
        support = Row<game::ButtonMenuItem>(GameUiKit::ButtonRow, "Support");
        // Long enough to need two lines, so the row has to grow; the test relies on this title for
        // its check of the wrapped row's height.
        feedback =
            Row<game::ButtonMenuItem>(GameUiKit::ButtonRow, "Tell us what you think of the game and its daily puzzles");
        version = Row<game::SettingsMenuItem>(GameUiKit::InfoRow, "Version");
        ChildNamed(version->gameObject(), "Value")->GetComponent<engine::Label>()->SetText("2.4.1 (512)");
        // The support row carries a badge beside its chevron.
        auto* badgeObject = engine::Resources::Instantiate(GameUiKit::Badge, support->gameObject());
        auto* badgeRect = GameUiKit::Rect(badgeObject);
        badgeRect->SetAnchorMin({1, 0.5f});
        badgeRect->SetAnchorMax({1, 0.5f});
        badgeRect->SetPivot({1, 0.5f});
        // The badge's right edge is 112 units from the row's right edge, and with one digit it is
        // about 60 wide, so it reaches to about 172. Ending the title at 220 keeps the two apart.
        badgeRect->SetAnchoredPosition({-112, 0});
        badgeObject->GetComponent<game::CounterBadge>()->SetCount(3);
        GameUiKit::Rect(ChildNamed(support->gameObject(), "Title"))->SetOffsetMax({-220, 26});
        // A start value shows the toggle switched on at once, with no slide still running when the
        // page is drawn.
        sound->ToggleBase()->SetStartValue(true);
        // Kept for PlaceLowerParts, which cannot work out where to begin until the block has its
        // final height.
        blockY = y;

        buttonsAt = 0;
        badgesAt = 0;
    }

    // The parts below the block, placed once the block knows its height.
    void PlaceLowerParts() {
        // Call this after Initialize and a frame. Earlier, the block would still have its first
        // height and the lower parts would land on top of its rows.
        float y = blockY + block->SelfTransform()->rect().height + 44;
        Header("BUTTONS", y);
        y += 60;
        auto* buttons = GameUiKit::Child("Buttons", column);
        Place(buttons, y, 144, kColumn);
        auto* next =
            engine::Resources::Instantiate(GameUiKit::PrimaryButton, buttons)->GetComponent<game::ExtendedZellButton>();
        next->SetTitle("Next puzzle");
        auto* menu =
            engine::Resources::Instantiate(GameUiKit::TonalButton, buttons)->GetComponent<game::ExtendedZellButton>();
        menu->SetTitle("Main menu");
        // Both as wide as the wider caption needs, side by side.
        float width = 0;
        // The first pass measures each caption, limited to 984 / 2 - 12 = 480 units; the second
        // gives both buttons the larger width, so neither can be placed before both have been
        // measured.
        for (auto* button : {next, menu}) {
            button->SetWidthByTextConstrain(120, kColumn / 2 - 12);
            width = std::max(width, RectOfButton(button).width);
        }
        // Leaves a gap of 24 between the buttons. At the limit of 480 the centres are at -252 and
        // 252 and the outer edges at -492 and 492, exactly the column's width.
        for (auto [button, x] : {std::pair{next, -width / 2 - 12}, std::pair{menu, width / 2 + 12}}) {
            button->SetWidth(width);
            button->SetAnchoredPosition({x, 0});
        }
        y += 144 + 44;

        Header("BADGES AND CORNERS", y);
        y += 60;
        auto* corners = GameUiKit::Child("Corners", column);
        Place(corners, y, 150, kColumn);
        // The order has to match the values of ButtonRounding, since the index is cast to it
        // below. The names also form the tile names, such as "CornerTop", by which the pixel check
        // finds them.
        const char* names[] = {"None", "Top", "Bottom", "Around"};
        for (int i = 0; i < 4; ++i) {
            auto* tile = GameUiKit::Child(std::string("Corner") + names[i], corners);
            auto* rect = GameUiKit::Rect(tile);
            rect->SetSizeDelta({228, 150});
            // Centres at -378, -126, 126 and 378: tiles 228 wide with 24 between them, the outer
            // edges again at -492 and 492.
            rect->SetAnchoredPosition({(static_cast<float>(i) - 1.5f) * 252, 0});
            GameUiKit::RoundedImage(tile, static_cast<game::ButtonRounding>(i), "MainColor");
            auto* caption = GameUiKit::Child("Caption", tile);
            GameUiKit::Stretch(caption);
            auto* label = GameUiKit::MakeLabel(caption, 36, true, engine::TextAlignment::Center, "CalloutText");
            label->SetText(names[i]);
            // The bottom shape is the top one turned over: its caption turns back.
            if (i == 2) GameUiKit::Rect(caption)->SetLocalScale({1, -1, 1});
        }
        y += 150 + 40;
        auto* badges = GameUiKit::Child("Badges", column);
        Place(badges, y, 60, kColumn);
        float x = 48;
        // One, two and three digits. The pivot is on the left edge, so a wider badge grows to the
        // right from its start at 48, 188 or 328 and the step of 140 keeps them apart.
        for (int count : {1, 12, 128}) {
            auto* badgeObject = engine::Resources::Instantiate(GameUiKit::Badge, badges);
            auto* rect = GameUiKit::Rect(badgeObject);
            rect->SetAnchorMin({0, 0.5f});
            rect->SetAnchorMax({0, 0.5f});
            rect->SetPivot({0, 0.5f});
            rect->SetAnchoredPosition({x, 0});
            badgeObject->GetComponent<game::CounterBadge>()->SetCount(count);
            x += 140;
        }
    }

    // The titles are fitted first because a wrapped title makes its row higher, and the block then
    // has to lay out the rows at their final heights. The other way round it would be sized for
    // single lines.
    void Initialize() {
        for (auto* row : block->rows) {
            auto* title = ChildNamed(row->gameObject(), "Title");
            title->GetComponent<game::TextFitter>()->OnTextChanged();
        }
        block->Initialize();
    }

    // These pointers are borrowed: the objects belong to the engine, and the sheet deletes none of
    // them. They stop being usable at the next Engine::Reset.
    engine::GameObject* root = nullptr;
    engine::GameObject* column = nullptr;
    ListedMenuBlock* block = nullptr;
    game::ToggleMenuItem* sound = nullptr;
    game::ToggleMenuItem* autoLock = nullptr;
    game::ButtonMenuItem* support = nullptr;
    game::ButtonMenuItem* feedback = nullptr;
    game::SettingsMenuItem* version = nullptr;

private:
    static engine::Rect RectOfButton(game::ExtendedZellButton* button) {
        return engine::RectTransform::Of(button->transform())->rect();
    }

    template <class T>
    T* Row(const char* name, const std::string& title) {
        // The block must exist by now, as rows are created as its children. Being a child is not
        // enough: Initialize and the tests go through block->rows, so the row is entered there
        // too.
        auto* object = engine::Resources::Instantiate(name, block->gameObject());
        ChildNamed(object, "Title")->GetComponent<engine::Label>()->SetText(title);
        T* row = object->GetComponent<T>();
        block->rows.push_back(row);
        return row;
    }

    // The top is measured downwards from the parent's upper edge, while the y axis points up,
    // hence the minus sign. Anchors and pivot sit at the top centre, so a later change of height
    // extends the object downwards and leaves its top in place.
    void Place(engine::GameObject* object, float top, float height, float width) {
        auto* rect = GameUiKit::Rect(object);
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({0, -top});
    }

    void Text(const std::string& name, const std::string& text, float size, bool bold, const char* color, float top,
              float height) {
        auto* object = GameUiKit::Child(name, column);
        // Narrower than the column by kRowInset on both sides, which puts headings at the same
        // inset as the puzzle number.
        Place(object, top, height, kColumn - 2 * GameUiKit::kRowInset);
        auto* label = GameUiKit::MakeLabel(object, size, bold, engine::TextAlignment::Left, color);
        label->SetText(text);
    }

    void Header(const std::string& text, float top) { Text("Header " + text, text, 34, false, "Label2", top, 44); }

    float blockY = 0;
    float buttonsAt = 0, badgesAt = 0;
};

class KitSheetTest : public KitTest {};

// The checks themselves: each finds the fault it is for, and only that.
TEST_F(KitSheetTest, EachScreenCheckFindsItsFault) {
    auto* canvas = MakeCanvas();
    // Pixels from the bottom left: the safe area runs from y = 60 to 60 + 1764 = 1824 on a screen
    // 1920 high.
    const engine::Rect safe{0, 60, 1080, 1764};
    auto* screen = GameUiKit::Child("Screen", canvas);
    GameUiKit::Stretch(screen);
    auto place = [](engine::GameObject* object, engine::Vector2 at, engine::Vector2 size) {
        GameUiKit::Rect(object)->SetSizeDelta(size);
        GameUiKit::Rect(object)->SetAnchoredPosition(at);
    };
    // The two buttons are 144 high. Centred at 0 and -200 they cover -72 to 72 and -272 to -128,
    // so 56 units lie between them.
    auto* first = engine::Resources::Instantiate(GameUiKit::PrimaryButton, screen);
    place(first, {0, 0}, {400, 144});
    auto* second = engine::Resources::Instantiate(GameUiKit::TonalButton, screen);
    place(second, {0, -200}, {400, 144});
    Step();
    // The starting layout has to pass every check, or the faults counted below could not be put
    // down to the change that each case makes.
    EXPECT_EQ(ScreenProblems(screen, safe), std::vector<std::string>{});

    struct Case {
        const char* fault;
        std::function<void()> make;
        std::function<void()> undo;
        // A plain function pointer is enough for the counters, as their lambdas capture nothing;
        // make and undo capture the buttons and need std::function.
        std::size_t (*count)(engine::GameObject*, engine::Rect);
    };
    const std::vector<Case> cases = {
        {"overlap",
         [&] {
             // Centred at -100 the second button covers -172 to -28 and so runs 44 units into the
             // first.
             place(second, {0, -100}, {400, 144});
         },
         [&] {
             place(second, {0, -200}, {400, 144});
         },
         [](engine::GameObject* root, engine::Rect) { return OverlappingSiblings(root).size(); }},
        {"outside",
         [&] {
             // Centred at -900 the button covers -972 to -828, while the safe area ends at -900
             // (the screen's bottom is -960), so part of it hangs outside. It is far from the
             // first button, so no overlap is reported as well.
             place(second, {0, -900}, {400, 144});
         },
         [&] {
             place(second, {0, -200}, {400, 144});
         },
         [](engine::GameObject* root, engine::Rect area) { return InteractiveOutsideSafeArea(root, area).size(); }},
        {"text",
         [&] {
             auto* label = first->GetComponent<game::ExtendedZellButton>()->_labelText.Get();
             // Auto sizing would shrink the caption and wrapping would break it over lines; with
             // both off it has to run past the button's width.
             label->SetEnableAutoSizing(false);
             label->SetText("A caption far too long for this button to hold on one line");
             label->SetEnableWordWrapping(false);
         },
         [&] { first->GetComponent<game::ExtendedZellButton>()->SetTitle("Play"); },
         [](engine::GameObject* root, engine::Rect) { return TextThatDoesNotFit(root).size(); }},
    };
    for (const Case& c : cases) {
        c.make();
        Step();
        EXPECT_EQ(c.count(screen, safe), 1u) << c.fault;
        // The case's own check finding one problem and the full list also holding one means that
        // no other check reacted to the same fault.
        EXPECT_EQ(ScreenProblems(screen, safe).size(), 1u) << c.fault << ": no other check complains";
        // The fault is taken back and the screen checked again, so the next case begins with a
        // layout known to pass.
        c.undo();
        Step();
        EXPECT_EQ(ScreenProblems(screen, safe), std::vector<std::string>{}) << c.fault;
    }
}

TEST_F(KitSheetTest, TheKitLooksRightInBothThemesOnPhonesAndTablets) {
    struct Case {
        int width, height;
        bool tablet;
        engine::Rect safeArea;  // pixels from the bottom left
        std::vector<int> themes;
    };
    // The safe heights are the screen less its lower and upper margins, 1920 - 60 - 96 = 1764 for
    // the first. The tablet sets its flag so that the canvas is scaled by height.
    for (const Case& c : {Case{1080, 1920, false, {0, 60, 1080, 1920 - 60 - 96}, {0, 1}},
                          Case{720, 1280, false, {0, 40, 720, 1280 - 40 - 64}, {0}},
                          Case{1536, 2048, true, {0, 40, 1536, 2048 - 40 - 48}, {0, 1}}}) {
        for (int theme : c.themes) {
            const std::string name = "kit-" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                                     (theme == 0 ? "light" : "dark") + ".png";
            SCOPED_TRACE(name);
            SavesFixture saves;
            // Twelve completed easy levels make the next puzzle number 13, which the fixture's
            // text "Puzzle {0}" turns into the expected "Puzzle 13".
            for (int i = 0; i < 12; ++i)
                saves.saves->LevelsProgress().IncrementLevelCompletionsCount(
                    game::LevelKey(i, game::LevelDifficulty::Easy));
            // Each picture starts from an empty engine. The reset undoes part of the fixture's
            // work, so the running flag, the templates and the event system are set up again,
            // while the fixture's theme manager and localization are kept.
            engine::Engine::Reset();
            engine::Engine::SetRunning(true);
            game::GameUiKit::Register();
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::Screen::SetResolution(c.width, c.height);
            themeManager->SetTheme(theme);
            engine::HeadlessBackend backend;
            auto* canvas = MakeCanvas(c.tablet);
            KitSheet sheet(canvas, c.safeArea, saves.saves, localization.get());
            // The frames between the stages let layout settle: Initialize fits titles to the rows'
            // real widths, and PlaceLowerParts reads a block height that has been laid out.
            Step();
            sheet.Initialize();
            Step();
            sheet.PlaceLowerParts();
            Step(3);

            EXPECT_EQ(ScreenProblems(sheet.root, c.safeArea), std::vector<std::string>{});
            // The wrapped row grew to its two lines and the block with it.
            EXPECT_GT(sheet.feedback->ItemTransform()->rect().height, GameUiKit::kRowHeight + 20);
            // The block may be neither taller nor shorter than its rows together, which rules out
            // gaps as well as rows sticking out.
            float rows = 0;
            for (auto* row : sheet.block->rows) rows += row->ItemTransform()->rect().height;
            EXPECT_NEAR(sheet.block->SelfTransform()->rect().height, rows, 0.01f);
            EXPECT_EQ(sheet.root->GetComponentsInChildren<game::LevelIndexLabel>().front()->_label->text(),
                      "Puzzle 13");

            // Switched on before the backend's step, so that this step draws the page into the
            // target from which the screenshot and the pixels are read.
            backend.EnableOffscreenRendering();
            backend.Step();
            const auto path = OutputPath(name);
            // A picture from an earlier run is removed first, so a file found at this path
            // afterwards was written by this one.
            std::filesystem::remove(path);
            const auto saved = backend.SaveScreenshot(path);
            ASSERT_TRUE(saved) << saved.error().message;

            // Every corner shape is whole: across its square part no pixel shows the page through a
            // seam between the patches of its sliced sprite (the bottom one is drawn turned over).
            engine::Color accent;
            // Read from the theme that was just set, so the same comparison works for the light
            // and the dark picture.
            ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("MainColor"), accent));
            for (const char* corner : {"CornerNone", "CornerTop", "CornerBottom", "CornerAround"}) {
                const engine::GameObject* tile = engine::UiTestDriver::Find(corner);
                ASSERT_NE(tile, nullptr) << corner;
                const engine::Rect r = ScreenRectOf(tile);
                // A line along a square edge, or for the shape rounded all round one between its
                // corners and below its caption.
                const std::string shape = corner;
                const bool around = shape == "CornerAround";
                // Pixels count from the bottom, so r.y + 3 lies just inside the lower edge, which
                // is square for None and Top. Bottom is turned over and has its square edge at the
                // top. Around has none, so its line runs at a fifth of the height and starts a
                // fifth of the width in, clear of the corners.
                const float y = shape == "CornerBottom" ? r.yMax() - 3 : around ? r.y + r.height * 0.2f : r.y + 3;
                const float inset = around ? r.width * 0.2f : 3;
                int seams = 0;
                for (float x = r.x + inset; x < r.xMax() - inset; x += 1) {
                    const engine::Color pixel =
                        backend.offscreenTarget()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
                    // The differences of the three channels are added up: 0.02 in each makes 0.06
                    // and passes as rounding, 0.03 in each makes 0.09 and counts as a seam.
                    if (std::abs(pixel.r - accent.r) + std::abs(pixel.g - accent.g) + std::abs(pixel.b - accent.b) >
                        0.08f)
                        ++seams;
                }
                EXPECT_EQ(seams, 0) << corner;
            }
        }
    }
}

}  // namespace
}  // namespace gametest
