/*
 * Opens the awards screen on a headless engine, checks that its labels fit and stay on screen, and
 * saves pictures of it. A run sets language, device, resolution and theme, then Show starts the
 * manager, claims the awards and opens the window, Problems walks the labels and Save writes a PNG
 * into DUEL_TEST_OUTPUT_DIR. Engine, theme and server state is shared, so the tables rebuild the
 * fixture by hand between cases, except where a case needs the window that the one before it left.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/ui/Label.hpp"
#include "modules/awards/tests/AwardsScreenTestKit.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"

#ifndef DUEL_TEST_OUTPUT_DIR
#define DUEL_TEST_OUTPUT_DIR "."
#endif

namespace awards::screentest {
namespace {

// Smallest and largest values are taken over all the corners, because a mirrored parent swaps left
// and right: subtracting the first corner's x from the opposite one's would then give a negative
// width.
engine::Rect ScreenRect(const engine::GameObject* object) {
    const auto* rect = engine::RectTransform::Of(object->transform());
    const auto corners = rect->GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Shown texts that leave the screen or do not fit their boxes; the pages of other tabs are out of
// view.
std::vector<std::string> Problems(AwardsScreenVc& screen, engine::Rect whole) {
    std::vector<std::string> problems;
    const AwardsTabsViewerBase* viewer = screen.Content()->_viewer.Get();
    const AwardsTabAbstract* current = viewer->TabAt(viewer->CurrentIndex);
    for (engine::Label* label : screen.gameObject()->GetComponentsInChildren<engine::Label>()) {
        if (!label->gameObject()->activeInHierarchy() || !label->enabled() || label->text().empty()) continue;
        // A label outside every tab, such as a title in the header, has no tab parent and is still
        // checked.
        if (const auto* tab = label->gameObject()->GetComponentInParent<AwardsTabAbstract>(); tab && tab != current)
            continue;
        const auto* rect = engine::RectTransform::Of(label->transform());
        const engine::Rect box = rect->rect();
        // The height asked for is what the text needs at the box's own width, so a wrapped text is
        // judged by its lines. One unit of slack is left: a box 20 high accepts 21 and reports
        // 21.5. Too much width counts only for a label that neither wraps nor ends in an ellipsis;
        // too much height counts for those as well.
        const engine::Vector2 wanted = label->GetPreferredValues(box.width, 0);
        if (wanted.y > box.height + 1 || (!label->enableWordWrapping() && wanted.x > box.width + 1 &&
                                          label->overflowMode() != engine::TextOverflow::Ellipsis))
            problems.push_back("\"" + label->text() + "\" does not fit");
        const engine::Rect onScreen = ScreenRect(label->gameObject());
        // Only the left and right edges are compared, with half a pixel of slack, so list rows
        // scrolled past the top or bottom raise no problem.
        if (onScreen.x < whole.x - 0.5f || onScreen.xMax() > whole.xMax() + 0.5f)
            problems.push_back("\"" + label->text() + "\" leaves the screen " + std::to_string(onScreen.x) + " " +
                               std::to_string(onScreen.xMax()));
    }
    return problems;
}

class AwardsScreenPicturesTest : public AwardsScreenTest {
protected:
    enum class Kind { Challenges, Events, Retry, Toast };

    // Cups of two years (completed, in progress, barely started) and trophies with crowns.
    void Fill() {
        // The manager must be running, since these calls claim awards from it. In the loop months
        // 12, 9 and 6 come out complete at 30 of 30 and the others at twice their number, so May
        // stands at 10 of 30.
        Cup(2026, 2, 14, 28);
        Cup(2026, 1, 31, 31);
        for (int month = 12; month >= 5; --month) Cup(2025, month, month % 3 == 0 ? 30 : month * 2, 30);
        WinTrophy(2003, 5, AdditionalParamsMap{{1, 200}, {2, 7}});
        WinTrophy(2000, 20, AdditionalParamsMap{{1, 100}, {2, 150}});
        WinTrophy(2009, 40);
        WinTrophy(2006, 300, AdditionalParamsMap{{1, 200}, {2, 2}});
    }

    // A cell holds up the wait only while it is active, has no sprite and its skeleton is loading;
    // one that left that state without a picture counts as settled. Needs root, which the first
    // Open sets.
    bool ImagesSettled() const {
        for (auto* cell : root->GetComponentsInChildren<ChallengeCellView>())
            if (cell->gameObject()->activeInHierarchy() && !cell->IsSpriteSet &&
                cell->_skeletons->State() == StubCellState::Loading)
                return false;
        for (auto* cell : root->GetComponentsInChildren<EventCellView>())
            if (cell->gameObject()->activeInHierarchy() && !cell->IsSpriteSet &&
                cell->_skeletons->State() == StubCellState::Loading)
                return false;
        return true;
    }

    AwardsScreenVc* Show(Kind kind) {
        settings.Options = ActiveOptions::Challenges | ActiveOptions::Events;
        settings.EnabledSwipes = true;
        if (kind == Kind::Retry) StartWithoutCatalog();
        else StartScreenManager();
        Fill();
        AwardsScreenVc* screen = Open();
        if (!screen) return nullptr;
        if (kind == Kind::Events || kind == Kind::Toast) {
            // Segment 1 is the events tab. The toast needs it too, because a failure counts only
            // for an award type whose tab is in view.
            screen->Content()->_segmented->OnClick(1);
            Settle(40);
        }
        RunUntil([this] { return ImagesSettled(); }, 600);
        if (kind == Kind::Toast) {
            // Raised last, after the wait for the pictures, because the toast hides itself after
            // five seconds and has to be up when the caller looks.
            manager->AwardLoadFail(AwardType::Event, 2003);
            Settle(40);
        }
        return screen;
    }

    void Save(engine::HeadlessBackend& drawing, const std::string& file) {
        drawing.EnableOffscreenRendering();
        drawing.Step();
        const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / file;
        // An old file of that name goes first, so a failed save cannot leave an earlier run's
        // picture to be taken for the new one.
        std::filesystem::remove(path);
        const auto saved = drawing.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
};

// Four kinds at three sizes and in two themes make 24 runs. The eight at 720 wide save no picture,
// which leaves 16 files with names such as awards-retry-1536x2048-dark.png.
TEST_F(AwardsScreenPicturesTest, DrawsBothTabsTheRetryRowAndTheToastOnPhonesAndTablets) {
    struct Case {
        int width, height;
        bool tablet;
        Kind kind;
        const char* name;
    };
    std::vector<Case> cases;
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Challenges, "challenges"}, {Kind::Events, "events"}, {Kind::Retry, "retry"}, {Kind::Toast, "toast"}};
    for (const auto& [kind, name] : kinds) {
        cases.push_back({1080, 1920, false, kind, name});
        cases.push_back({1536, 2048, true, kind, name});
        cases.push_back({720, 1280, false, kind, name});
    }
    for (const Case& c : cases) {
        for (const int theme : {0, 1}) {
            const std::string file = std::string("awards-") + c.name + "-" + std::to_string(c.width) + "x" +
                                     std::to_string(c.height) + (theme == 0 ? "-light" : "-dark") + ".png";
            SCOPED_TRACE(file);
            // The framework has already set the fixture up once, so each run first takes that
            // state down, and the framework takes down the last. Resolution, device and theme come
            // after SetUp, which resets all three.
            TearDown();
            SetUp();
            engine::Screen::SetResolution(c.width, c.height);
            device->tablet = c.tablet;
            themeManager->SetTheme(theme);
            engine::HeadlessBackend drawing;
            AwardsScreenVc* screen = Show(c.kind);
            ASSERT_NE(screen, nullptr);
            if (c.kind == Kind::Toast) { EXPECT_TRUE(screen->Content()->_toast->gameObject()->activeSelf()); }
            const engine::Rect whole{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
            EXPECT_EQ(Problems(*screen, whole), std::vector<std::string>{});
            if (c.width == 720) continue;  // checked only
            Save(drawing, file);
        }
    }
}

// The tablet opens upright and is turned with the window already open, so the layout has to follow
// a live change. The Arabic case keeps the phone size that SetUp gives.
TEST_F(AwardsScreenPicturesTest, StaysWholeAfterATabletTurnsAndInArabic) {
    struct Case {
        bool arabic;
        const char* file;
    };
    for (const Case c : {Case{false, "awards-events-2048x1536-turned-light.png"},
                         Case{true, "awards-events-1080x1920-arabic-light.png"}}) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        engine::HeadlessBackend drawing;
        if (c.arabic) {
            languages->actual = "ar";
            localizationController->Initialize();
        } else {
            device->tablet = true;
            engine::Screen::SetResolution(1536, 2048);
        }
        AwardsScreenVc* screen = Show(Kind::Events);
        ASSERT_NE(screen, nullptr);
        if (!c.arabic) {
            engine::Screen::SetResolution(2048, 1536);
            Settle(40);
            RunUntil([this] { return ImagesSettled(); }, 600);
        }
        const engine::Rect whole{0, 0, static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
        EXPECT_EQ(Problems(*screen, whole), std::vector<std::string>{});
        Save(drawing, c.file);
    }
}

// What a player reads in the segments: each title shaped once, not mirrored on screen, and the
// marker under the selected one; in Arabic, then reopened after a change back to English.
TEST_F(AwardsScreenPicturesTest, SegmentTitlesReadTheRightWayRoundInArabicAndAfterAChangeBack) {
    struct Case {
        const char* language;
        std::vector<std::string> titles;
        bool segmentZeroOnTheRight;
        const char* file;
    };
    const auto ar = ShippedTexts("ar");
    const Case cases[] = {
        {"ar",
         {localization::ArabicFixer::Fix(ar.at("awards_tab_challenges"), false, false),
          localization::ArabicFixer::Fix(ar.at("awards_tab_events"), false, false)},
         true,
         "awards-segments-1080x1920-arabic.png"},
        {"en", {"Challenges", "Events"}, false, "awards-segments-1080x1920-english-after-arabic.png"},
    };
    // One backend and one fixture serve both cases: the English one reopens the window that Arabic
    // left behind, so nothing is torn down between them.
    engine::HeadlessBackend drawing;
    languages->actual = "ar";
    localizationController->Initialize();
    // The window follows the language as in the game, through the controller's listener.
    listener = std::make_shared<localization::LocalizationListener>(localizationController.get());
    // The listener must be in place by now, since the first Open hands it to the UI root.
    AwardsScreenVc* screen = Show(Kind::Events);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (c.language != std::string("ar")) {
            windows->Back(nullptr);
            Settle(40);
            localizationController->SetLanguage(c.language);
            windows->Open<AwardsScreenVc, AwardsScreenData>(AwardsScreenData(), nullptr, false);
            Settle(40);
            screen = Screen();
            ASSERT_NE(screen, nullptr);
        }
        const uielements::SegmentedControlsV2* segmented = screen->Content()->_segmented.Get();
        const auto& items = segmented->Items()->Active();
        ASSERT_EQ(items.size(), c.titles.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            // Both labels are read, so the one that is hidden at the moment cannot keep a wrong
            // title. A negative x scale on a parent shows up in lossyScale.
            for (const engine::Label* label : {items[i]->_selectedText.Get(), items[i]->_deselectedText.Get()}) {
                EXPECT_EQ(label->text(), c.titles[i]);
                EXPECT_GT(label->transform()->lossyScale().x, 0) << "drawn mirrored";
            }
        }
        const engine::Rect first = ScreenRect(items[0]->gameObject()), second = ScreenRect(items[1]->gameObject());
        EXPECT_EQ(first.x > second.x, c.segmentZeroOnTheRight) << "the window gives the order";
        // Events stays selected from Show and through the reopening, so the index is 1: the left
        // segment in Arabic, the right one in English. The two centres may differ by one pixel.
        const engine::Rect selected =
            ScreenRect(items[static_cast<std::size_t>(segmented->SelectedIndex())]->gameObject());
        const engine::Rect marker = ScreenRect(segmented->_selection->gameObject());
        EXPECT_NEAR(marker.x + marker.width / 2, selected.x + selected.width / 2, 1)
            << "the marker under the selection";
        Save(drawing, c.file);
    }
}

}  // namespace
}  // namespace awards::screentest
