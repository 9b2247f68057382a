/*
 * Builds the tournament screens, cards, popups and small UI parts on a headless engine and checks
 * what they show, how they move and what they hand back. The main fixture starts a fresh scene
 * with themes, in-memory texts and window templates; tests then make a tournament, open a window
 * or place a template, run frames and read the views. Time moves only with the frames that are
 * run, so animations are checked at exact moments. Parameterised tests draw the same parts in
 * several sizes, themes and languages and save pictures of them. Later tests add a double for the
 * avatar store whose loads are answered by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/tournaments/Avatars/TournamentsAvatarController.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/LeaderboardView.hpp"
#include "modules/tournaments/UI/TournamentsAvatarsPromotionPopup.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/tournaments/UI/TournamentsGifts.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"
#include "modules/tournaments/UI/TournamentsPopUpHandlers.hpp"
#include "modules/tournaments/UI/TournamentsPrizes.hpp"
#include "modules/tournaments/UI/TournamentsSimpleLocalizedLabelFont.hpp"
#include "modules/tournaments/UI/TournamentsTheme.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"
#include "modules/tournaments/UI/TournamentsWidgetController.hpp"
#include "modules/tournaments/UI/TournamentsWidgetTemplates.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/UI/WidgetLeaderboardView.hpp"
#include "modules/tournaments/tests/TournamentModelKit.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace tournaments {
namespace {

namespace fs = std::filesystem;
using testing::OpenTournament;
using testing::ResponseWith;
using testing::Row;

constexpr std::int64_t kStart = 1'780'000'000;
// Three days after the start. The fixture's clock begins one hour in, so tournaments count as
// running unless a test hands in a later time.
constexpr std::int64_t kFinish = kStart + 3 * 86'400;

class ScreensDevice final : public core::IDeviceTypeProvider {
public:
    // Start() sets this to match the screen it was asked for, so windows and layout see the same
    // kind of device.
    bool tablet = false;
    bool IsTablet() override { return tablet; }
};

class ScreensListener final : public ui::ILocalizationListener {
public:
    // Not owned. Start() points it at the fixture's localization controller; while it is null the
    // language counts as left to right.
    localization::LocalizationController* texts = nullptr;
    std::string GetLanguageCode() override { return IsArabic() ? "ar" : "en"; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return texts && texts->IsArabic(); }
};

// Keys ending in "_1" under the calibration names are the singular forms, used when one game is
// left. The widget's singular still contains {0}, which lets a test see that no number is filled
// in there. The c_desc_h markers set off the part that is drawn in the highlight colour.
std::map<std::string, std::string> EnglishTexts() {
    return {{"tournaments_title", "Weekly tournament"},
            {"tournaments_widget_calibration", "Play <c_desc_h>{0} levels</c_desc_h> to join"},
            {"tournaments_widget_calibration_1", "One <c_desc_h>{0}</c_desc_h> more"},
            {"tournaments_widget_title", "Tournament"},
            {"tournaments_widget_title_1", "Tournament standings"},
            {"tournaments_widget_position", "Your place"},
            {"tournaments_widget_total_score", "Total score"},
            {"tournaments_widget_best_score", "Best score"},
            {"tournaments_widget_see_all", "Leaderboards"},
            {"tournaments_widget_no_internet", "No connection"},
            {"tournaments_widget_no_internet_description", "Connect to the internet to see your place"},
            {"tournaments_win_screen_retry_button", "Retry"},
            {"tournaments_banner_score", "Your score: {0}"},
            {"tournaments_play", "Play"},
            {"tournaments_ok", "OK"},
            {"tournaments_ends_in", "Ends in {0}"},
            {"tournaments_active_timer_d", "d"},
            {"tournaments_active_timer_h", "h"},
            {"tournaments_active_timer_m", "m"},
            {"tournaments_active_timer_s", "s"},
            {"tournaments_leaderboards_tab_0", "Total score"},
            {"tournaments_leaderboards_tab_1", "Best score"},
            {"tournaments_leaderboards_you_pointer", "You"},
            {"tournaments_calibration_description", "Play <c_desc_h>{0} levels</c_desc_h> more"},
            {"tournaments_calibration_description_1", "Play <c_desc_h>one level</c_desc_h> more"},
            {"tournaments_calibration_finish_title", "You are in!"},
            {"tournaments_tutorial_title", "Tournaments"},
            {"tournaments_tutorial_title_1", "Play any level"},
            {"tournaments_tutorial_title_2", "Climb the boards"},
            {"tournaments_tutorial_title_3", "Win medals"},
            {"tournaments_tutorial_description_1", "Every level you win scores points."},
            {"tournaments_tutorial_description_2_wordsearch", "One board adds up your points."},
            {"tournaments_tutorial_description_3", "Finish on top to win a medal."},
            {"tournaments_no_internet_title", "No internet connection"},
            {"tournaments_no_internet_description_leaderboards", "The boards could not be updated."},
            {"tournaments_smth_wrong_popup_title", "Something went wrong"},
            {"tournaments_smth_wrong_popup_text", "The results could not be loaded."},
            {"tournaments_smth_wrong_popup_button", "Help centre"},
            {"tournaments_finished_title", "Tournament finished"},
            {"tournaments_finished_description", "Well played! Here is what you won."},
            {"tournaments_finished_btn_next", "Next"},
            {"tournaments_finished_btn_ok", "Collect"},
            {"tournaments_next_time_title", "See you next time"},
            {"tournaments_next_time_description", "No medal this time."},
            {"tournaments_promo_title", "New tournament avatar"},
            {"tournaments_promo_description_prize", "Finish in the top {0} to win this avatar"},
            {"tournaments_promo_description_first", "Finish first to win this avatar"},
            {"tournaments_promo_custom", "A custom promise"}};
}

std::map<std::string, std::string> ArabicTexts() {
    // Starting from the English set means a key without an Arabic text still resolves, so only the
    // texts that matter for right-to-left checks are replaced.
    auto texts = EnglishTexts();
    texts["tournaments_title"] = "\u0628\u0637\u0648\u0644\u0629";
    texts["tournaments_leaderboards_you_pointer"] = "\u0623\u0646\u062a";
    texts["tournaments_calibration_description"] =
        "\u0627\u0644\u0639\u0628 <c_desc_h>{0} \u0645\u0633\u062a\u0648\u064a\u0627\u062a</c_desc_h>";
    texts["tournaments_leaderboards_tab_0"] = "\u0627\u0644\u0645\u062c\u0645\u0648\u0639";
    texts["tournaments_leaderboards_tab_1"] = "\u0627\u0644\u0623\u0641\u0636\u0644";
    texts["tournaments_promo_title"] = "\u0635\u0648\u0631\u0629 \u062c\u062f\u064a\u062f\u0629";
    texts["tournaments_promo_description_prize"] =
        "\u0627\u0646\u0647 \u0636\u0645\u0646 \u0623\u0641\u0636\u0644 {0} \u0644\u062a\u0631\u0628\u062d\u0647\u0627";
    return texts;
}

// A headless screen with the shipped themes, texts in memory, the tournaments' windows from a
// bundle naming them, and a tournament whose boards hold `rows` players.
class TournamentScreensTest : public testing::TournamentModelStorage {
protected:
    // The base fixture comes first because it provides the storage that Host() hands to
    // tournaments. Each test begins on a portrait phone; one that needs another size calls Start()
    // again.
    void SetUp() override {
        TournamentModelStorage::SetUp();
        Start(1080, 1920, false);
    }
    // Rebuilds the whole environment, so a test may call it repeatedly, for example once per
    // language. The order matters: old scene away, screen and device set, project context filled,
    // scene loaded, then themes, texts, templates and at last the UI root that uses them all. Its
    // ASSERTs end only this function, not the calling test.
    void Start(int width, int height, bool tablet) {
        // The old scene goes before the objects its views point at are replaced further down, such
        // as the theme manager, the texts and the window settings.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        core::ScreenUtils::ResetForTests();
        core::ProjectContext::ResetForTests();
        engine::Screen::SetResolution(width, height);
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<uielements::testing::FixedDeviceType>(
            tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone));
        auto elementSettings = uielements::UiElementsControllerAssetSettings::LoadShipped();
        ASSERT_TRUE(elementSettings) << elementSettings.error().message;
        elements = std::make_shared<uielements::UiElementsController>(*elementSettings);
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<uielements::testing::TestProjectContext>();
            return object;
        });
        // The callback captures this fixture and sits in a static, so TearDown has to clear it
        // before the fixture is destroyed. It is set before the scene loads, so that a context
        // made from the template finds the elements controller bound.
        uielements::testing::TestProjectContext::fill = [this](uielements::testing::TestProjectContext& context) {
            context.BindShared<uielements::UiElementsController>(elements);
        };
        // An empty scene under the expected name; what a test needs is added by code. One frame
        // then lets the new scene come up before anything is built on it.
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        backend.Run(1);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        // The texts must be in place before the controller that reads them is initialised just
        // below.
        languages->texts["en"] = EnglishTexts();
        languages->texts["ar"] = ArabicTexts();
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        TournamentsWindowTemplates::RegisterBuilders();
        uielements::UiElementsCompositeTemplates::Register();
        settings = std::make_unique<ui::UiSceneSettings>();
        uielements::UiElementsTemplates::Register(*settings);
        TournamentsBundleData bundle;
        // Maps each window controller's name to the template that draws it. The same table serves
        // phone and tablet, so the difference between devices comes from the layout code and not
        // from other templates.
        std::map<std::string, std::string> windows = {
            {"TournamentsLeaderboardsScreenController", TournamentsWindowTemplates::LeaderboardsScreen},
            {"TournamentsLeaderboardsModalScreenController", TournamentsWindowTemplates::LeaderboardsModalScreen},
            {"TournamentsCalibrationScreenController", TournamentsWindowTemplates::CalibrationScreen},
            {"TournamentsTutorialPopUpVc", TournamentsWindowTemplates::TutorialPopUp},
            {"TournamentsCalibrationFinishedPopUpVc", TournamentsWindowTemplates::CalibrationFinishedPopUp},
            {"TournamentsNextTimePopUpVc", TournamentsWindowTemplates::NextTimePopUp},
            {"TournamentsFinishedWithMedals", TournamentsWindowTemplates::FinishAwards},
            {"TournamentsAvatarsPromotionPopup", TournamentsWindowTemplates::AvatarsPromotionPopUp}};
        bundle.UiScreenSettings.emplace();
        (*bundle.UiScreenSettings)["Phone"] = windows;
        (*bundle.UiScreenSettings)["Tablet"] = windows;
        bundleWindows = TournamentsWindowTemplates::SceneSettingsFor(bundle);
        device = std::make_shared<ScreensDevice>();
        device->tablet = tablet;
        listener = std::make_shared<ScreensListener>();
        listener->texts = localization.get();
        // The root receives bare pointers to both settings objects and shares the device and the
        // listener. The fixture's members keep the settings alive for as long as the scene.
        const ui::UiRoot uiRoot = ui::UiRoot::Create({.name = "Root",
                                                      .device = device,
                                                      .localization = listener,
                                                      .settings = {settings.get(), bundleWindows.get()}});
        manager = uiRoot.Manager();
        rootObject = uiRoot.Object();
        // A restart may leave an event system in place, and a second one would compete for the
        // injected touches.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // The scene is destroyed first, while the avatar controllers its views point at still live
        // in keepAlive; clearing that list earlier would leave the views with dangling pointers
        // during their own teardown.
        engine::Engine::Reset();
        keepAlive.clear();
        engine::Engine::SetRunning(false);
        core::ProjectContext::ResetForTests();
        // From here on, state that outlives a test is put back: the static context callback, the
        // theme manager's static part with its listeners, and the screen helpers.
        uielements::testing::TestProjectContext::fill = nullptr;
        localization.reset();
        themeManager.reset();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        core::ScreenUtils::ResetForTests();
        TournamentModelStorage::TearDown();
    }

    TournamentEventHost Host() {
        TournamentEventHost host;
        host.Storage = storage.get();
        // Reads the member at each call, so a change of `now` reaches tournaments that already
        // exist.
        host.ServerTime = [this] { return now; };
        return host;
    }
    // A tournament with `rows` players (the player at `playerIndex` by total score), gold for
    // place 1, silver for 2 and 3, bronze to 10, on one or two boards.
    std::shared_ptr<TournamentEvent> MakeTournament(int rows, int playerIndex, bool twoBoards = true,
                                                    int gamesLeft = 0) {
        // Rows are made in ranking order: both scores fall as the index grows, so index i is the
        // place on either board. With 40 rows the first has 40 * 37 + 1,234,000 = 1,235,480 points
        // and the last 1,234,037. Seven digits also make the labels wide enough to test the room
        // for names.
        auto t = OpenTournament("t1", kStart, kFinish, gamesLeft, true, twoBoards);
        std::vector<TournamentsResponseTournamentLeaderboardData> list;
        const char* names[] = {"Mila", "Oskar", "Ines", "Tariq", "Jun", "Lea", "Hugo", "Ada", "Rafael", "Noor"};
        for (int i = 0; i < rows; ++i) {
            const bool player = i == playerIndex;
            // The running number keeps names unique although only ten are listed: index 12 becomes
            // "Ines 13". The player's row is called "me", while the views are expected to show
            // "You" there.
            std::string name = player ? "me" : std::string(names[i % 10]) + " " + std::to_string(i + 1);
            list.push_back(Row(name, (rows - i) * 37 + 1'234'000, 100 + i, player, (rows - i) * 11, 100 + i));
        }
        t.Scores.emplace(list);
        // Works on a copy of the info and sets it back, because the accessor gives only a view of
        // what the tournament holds.
        auto info = *t.Info();
        info.Trophies = std::vector<TournamentsResponseTournamentTrophyData>({{11, "total_score", "gold", 1},
                                                                              {12, "total_score", "silver", 3},
                                                                              {13, "total_score", "bronze", 10},
                                                                              {21, "max_score", "gold", 1},
                                                                              {22, "max_score", "silver", 3}});
        t.SetInfo(info);
        Flush();
        auto event = std::make_shared<TournamentEvent>(ResponseWith(t), Host());
        // The constructor takes the stored answer; this call then applies the tournament as a
        // fresh server answer, which fills boards, ranks and trophies.
        event->UpdateWithResponse(&t, true);
        return event;
    }
    // A board view of that many rows under a canvas of the screen's size.
    LeaderboardView* MakeBoard(const LeaderboardData& board, int oldRank, int newRank, bool animateScore = false,
                               TournamentsAvatarController* avatars = nullptr) {
        // The canvas is stretched over the screen by its anchors. The board is placed in it, given
        // its width and run for a frame, so that sizes are settled before Init() works out how
        // many rows fit.
        engine::GameObject* canvas = engine::GameObject::Create("BoardCanvas");
        auto* rect = canvas->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object =
            engine::Resources::Instantiate(TournamentsWindowTemplates::LeaderboardView, canvas);
        auto* view = object->GetComponent<LeaderboardView>();
        view->SetMinWidth(1080);
        backend.Run(1);
        auto config = std::make_shared<PlayerEntryConfig>();
        config->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(false);
        // One entry per prize place, so the first three rows are ranked and carry medal 11. The
        // same sprite serves all three; only the type tells gold from silver.
        for (int i = 0; i < 3; ++i)
            config->RanksData.push_back({i == 0 ? TrophyType::Gold : TrophyType::Silver,
                                         TournamentsWindowTemplates::RankSprite(TrophyType::Gold, 36),
                                         engine::Color::White(), 11});
        // A null controller means no avatars, and with that no gifts on the rows.
        config->AvatarController = avatars;
        config->BoardType = board.type;
        view->Init(config, oldRank, newRank, board, animateScore, true);
        return view;
    }
    // A plain total-score board: scores fall by one from 100,000, names are "p0", "p1" and so on.
    // An index of -1 leaves the player out, and zero rows give an empty board.
    static LeaderboardData Board(int rows, int playerIndex) {
        std::vector<TournamentsResponseTournamentLeaderboardData> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(Row(i == playerIndex ? "me" : "p" + std::to_string(i), 100'000 - i, i, i == playerIndex));
        return LeaderboardData::FromRows(LeaderboardType::total_score, list);
    }
    // An empty string when no window is open, so tests can compare it without a null check.
    std::string Top() const {
        auto* top = manager ? manager->GetTop() : nullptr;
        return top ? top->ScreenId() : std::string();
    }

    // Seconds on the server's clock as tournaments see it; frames do not move it.
    std::int64_t now = kStart + 3600;
    engine::HeadlessBackend backend;
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::UiElementsController> elements;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    std::unique_ptr<ui::UiSceneSettings> settings;
    std::shared_ptr<ui::UiSceneSettings> bundleWindows;
    std::shared_ptr<ScreensDevice> device;
    std::shared_ptr<ScreensListener> listener;
    ui::WindowsManager* manager = nullptr;
    // The parent for cards, gifts and other parts that are placed without opening a window.
    engine::GameObject* rootObject = nullptr;
    // What the scene's views point at (avatar controllers), let go only once the scene is gone.
    std::vector<std::shared_ptr<void>> keepAlive;
};

// ---- list ------------------------------------------------------------------------------------

TEST_F(TournamentScreensTest, TenThousandRowsDrawOnlyTheViewportAndScrollingBuildsNothingOnceWarm) {
    const LeaderboardData board = Board(10'000, 5'000);
    LeaderboardView* view = MakeBoard(board, -1, 5'000);
    TournamentUsersInfoDataList* list = view->List();
    ASSERT_GT(list->ViewportHeight(), 0);
    // The most rows that may exist at once: those that fit in the viewport with its margin above
    // and below, plus one cut row at each end. The bound depends on sizes alone, so 10,000 rows
    // cost no more than a short board that fills the view.
    const auto visible = [list] {
        return static_cast<std::size_t>((list->ViewportHeight() + 2 * TournamentUsersInfoDataList::_Delta) /
                                        list->ItemHeight()) +
               2;
    };
    EXPECT_LE(list->DrawnCount(), visible());
    EXPECT_GT(list->DrawnCount(), 0u);
    auto* content = list->_contentTransform.Get();
    // One pass down a screenful warms the pool; the rest of the board re-uses its rows.
    for (int step = 0; step < 40; ++step) {
        // Steps of 0.7 rows keep the edges off row boundaries, so rows enter and leave at changing
        // moments. Forty steps cover 28 rows.
        content->SetAnchoredPosition({0, content->anchoredPosition().y + list->ItemHeight() * 0.7f});
        list->UpdateItemsInTheList(false);
    }
    // After the warm-up the pool holds as many views as scrolling needs. The 2,000 steps below
    // pass 1,800 rows without raising this count, which proves that views are re-used.
    const std::size_t made = list->Pool()->CreatedCount();
    for (int step = 0; step < 2'000; ++step) {
        content->SetAnchoredPosition({0, content->anchoredPosition().y + list->ItemHeight() * 0.9f});
        list->UpdateItemsInTheList(false);
        ASSERT_LE(list->DrawnCount(), visible());
    }
    EXPECT_EQ(list->Pool()->CreatedCount(), made);
    // Every drawn row shows the row of its index.
    for (int i = list->CurrentTopIndex(); i <= list->CurrentBottomIndex(); ++i) {
        // A recycled view must be bound to the index it now stands for; both its position and the
        // user behind it are compared.
        ASSERT_NE(list->ItemView(i), nullptr);
        EXPECT_EQ(list->ItemView(i)->Position, i);
        EXPECT_EQ(list->ItemView(i)->UserInfo()->Name(), view->ModifiedRows()[static_cast<std::size_t>(i)].Name());
    }
}

TEST_F(TournamentScreensTest, RecycledRowsShowTheirOwnPlaceNameAndScoreWhateverTheyShowedBefore) {
    // Rows keep their text buffers between occupants: a cut name, a longer score or the player's
    // text must never show through in the next row a view is given.
    const std::string cutName = "A name so long that it cannot fit beside the score in any row at all";
    // A name that gets cut, a very short one and one with multi-byte letters take turns, so a
    // re-used view meets a different kind of name than before.
    const std::vector<std::string> names = {cutName, "Mo", "\u017baneta Wi\u015bniewska"};
    // Scores start at 1,000,300 and fall by 17. Row 17 still has 1,000,011, row 18 has 999,994, so
    // the labels lose a digit and a separator within the scroll, and leftovers of a longer number
    // would show.
    std::vector<TournamentsResponseTournamentLeaderboardData> rows;
    for (int i = 0; i < 240; ++i)
        rows.push_back(Row(names[static_cast<std::size_t>(i) % names.size()], 1'000'300 - i * 17, i, i == 120));
    LeaderboardView* view = MakeBoard(LeaderboardData::FromRows(LeaderboardType::total_score, rows), -1, 120);
    TournamentUsersInfoDataList* list = view->List();
    auto* content = list->_contentTransform.Get();
    // Compares each drawn row with the source data and not with the list's own model, so a wrong
    // binding cannot confirm itself. The loop also stops at once if the list reports a top index
    // below zero.
    const auto check = [&] {
        for (int i = list->CurrentTopIndex(); i >= 0 && i <= list->CurrentBottomIndex(); ++i) {
            LeaderboardPlayerEntryView* row = list->ItemView(i);
            ASSERT_NE(row, nullptr);
            const auto& data = rows[static_cast<std::size_t>(i)];
            ASSERT_EQ(row->_rank->RankText()->text(), std::to_string(i + 1));
            ASSERT_EQ(row->score->text(), localization->NumberFormatter()->FormatNumber(data.Ts, "N0")) << i;
            const std::string& shown = row->username->text();
            if (data.P) {
                ASSERT_EQ(shown, "You");
            } else if (*data.U == cutName) {
                // The shown text must be the beginning of the full name followed by three dots.
                // The length check comes first, since the substring below needs at least that many
                // characters.
                ASSERT_GT(shown.size(), 3u) << i;
                ASSERT_EQ(shown.substr(shown.size() - 3), "...") << i;
                ASSERT_EQ(cutName.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << shown;
            } else {
                ASSERT_EQ(shown, *data.U) << i;
            }
        }
    };
    // The farthest the content can be scrolled: beyond this the last row would leave the bottom
    // edge.
    const float end = list->ContentHeight() - list->ViewportHeight();
    for (float y = 0; y <= end; y += list->ItemHeight() * 0.6f) {
        content->SetAnchoredPosition({0, y});
        list->UpdateItemsInTheList(false);
        // An ASSERT inside the lambda leaves only the lambda. This wrapper makes the test stop at
        // the first bad offset and names it.
        ASSERT_NO_FATAL_FAILURE(check()) << "down at " << y;
    }
    // The way up uses 1.3 rows per step against 0.6 on the way down, so rows change owners in
    // another pattern and sometimes two at a time.
    for (float y = end; y >= 0; y -= list->ItemHeight() * 1.3f) {
        content->SetAnchoredPosition({0, y});
        list->UpdateItemsInTheList(false);
        ASSERT_NO_FATAL_FAILURE(check()) << "up at " << y;
    }
}

TEST_F(TournamentScreensTest, EmptyAndShortBoardsStayAtTheTop) {
    LeaderboardView* view = MakeBoard(Board(0, -1), -1, -1);
    TournamentUsersInfoDataList* list = view->List();
    // Only padding is left when there are no rows, and the same 8 is taken off the viewport below
    // to find the exact fit.
    EXPECT_EQ(list->ContentHeight(), 8);
    EXPECT_EQ(list->DrawnCount(), 0u);
    const float h = list->ItemHeight();
    // Rows that exactly fill the viewport (content = viewport) and rows that do not fill it.
    const int exact = static_cast<int>((list->ViewportHeight() - 8) / h);
    for (int rows : {3, exact}) {
        LeaderboardView* shortBoard = MakeBoard(Board(rows, rows - 1), -1, rows - 1);
        auto* l = shortBoard->List();
        // Rounding leaves the content slightly shorter than the viewport. Setting it to the same
        // height gives a scroll range of exactly zero, the case where a position computed as a
        // fraction of that range would divide by zero.
        if (rows == exact) {
            auto* content = l->_contentTransform.Get();
            content->SetSizeDelta({0, l->ViewportHeight()});
        }
        for (int i : {0, rows / 2, rows - 1}) {
            // With nothing to scroll the normalised position is 1, the top, for each row asked
            // about, and centring a row leaves the content where it is.
            EXPECT_EQ(l->GetNormalizedPosForIndex(i), 1.0f) << rows << " rows, row " << i;
            l->ForceScrollToIndexCentered(i);
            EXPECT_EQ(l->_contentTransform->anchoredPosition().y, 0) << rows << " rows";
        }
    }
}

// ---- rank change -----------------------------------------------------------------------------

TEST_F(TournamentScreensTest, TheRankChangeTakesItsTimesAndEndsWithThePlayerInPlace) {
    // One row describes a move from oldRank to newRank, both counted from 0, with -1 for a player
    // who has not been seen before. The seconds are the length of the whole animation; score
    // values of -1 mean that no scores are given.
    struct Case {
        const char* name;
        int oldRank, newRank;
        bool animateScore;
        int oldScore, newScore;
        float seconds;  // 0: no animation at all
    };
    // The times are sums of the animation's parts. One place up takes 0.3 + 0.4 + 0.6 + 0.3 = 1.6
    // s; ten places change only the travel, from 0.6 to 1.0, for 2.0 s. The modal board puts its
    // count-up in front: 4 points take 1 s, and 30 points stop at the limit of 2 s, each followed
    // by the same 1.6 s.
    const Case cases[] = {
        {"unchanged place centres at once", 40, 40, false, -1, -1, 0},
        {"first visit scrolls", -1, 40, false, -1, -1, 1.0f},
        {"one place up swaps two rows", 41, 40, false, -1, -1, 0.3f + 0.4f + 0.6f + 0.3f},
        {"ten places up travel longer", 50, 40, false, -1, -1, 0.3f + 0.4f + 1.0f + 0.3f},
        {"modal count-up of 4 points", 41, 40, true, 100, 104, 1.0f + 1.6f},
        {"modal count-up of 30 points is capped", 41, 40, true, 100, 130, 2.0f + 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeaderboardData board = Board(200, c.newRank);
        LeaderboardView* view = MakeBoard(board, c.oldRank, c.newRank, c.animateScore);
        LeaderboardsOpenData data(c.oldRank, c.newRank);
        data.OldScore = c.oldScore;
        data.NewScore = c.newScore;
        // Counts state changes from before the show, so start and end are both seen. Even the case
        // without an animation must raise at least two, because listeners wait for the closing
        // one.
        int changes = 0;
        base::ScopedConnection watch = view->OnAnimatingStateChanged.Connect([&changes] { ++changes; });
        view->ShowLeaderboard(data, board);
        const engine::Tween& running = view->PositionChangeAnimation();
        // An unchanged place must not create a running tween at all; a tween of zero length would
        // report itself as running for a moment.
        if (c.seconds == 0) {
            EXPECT_FALSE(running) << "nothing animates";
            EXPECT_FALSE(view->Animating());
        } else {
            ASSERT_TRUE(running);
            EXPECT_NEAR(running.Duration(), c.seconds, 1e-4f);
            EXPECT_TRUE(view->Animating());
            // Only the jump from 50 to 40 gets here; a first visit has -1 as its old rank and
            // gives a negative difference. Before the travel the player's row still stands at
            // index 50 but already carries place 40, and the row at index 40 carries 41.
            if (c.oldRank - c.newRank > 1) {
                // Renumbered before the travel: the rows still stand in the old order.
                const auto& rows = view->ModifiedRows();
                EXPECT_TRUE(rows[static_cast<std::size_t>(c.oldRank)].IsPlayer());
                EXPECT_EQ(rows[static_cast<std::size_t>(c.oldRank)].Pos, c.newRank);
                EXPECT_EQ(rows[static_cast<std::size_t>(c.newRank)].Pos, c.newRank + 1);
            }
            // Sixty frames make a second. Thirty more leave half a second of slack for rounding
            // and the last callbacks.
            backend.Run(static_cast<int>(c.seconds * 60) + 30);
            EXPECT_FALSE(view->Animating());
        }
        const auto& rows = view->ModifiedRows();
        EXPECT_TRUE(rows[static_cast<std::size_t>(c.newRank)].IsPlayer());
        // Every path, animated or not, must end with each row's place equal to its index. A gap or
        // a repeat here means the renumbering and the reordering disagree.
        for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].Pos, static_cast<int>(i));
        EXPECT_FALSE(view->List()->Animating());
        EXPECT_GE(changes, 2);
        // The player's place is centred.
        auto* list = view->List();
        // There is nothing left to scroll for the player's place, which is how the list says that
        // it is already centred.
        EXPECT_FALSE(list->CanAnimateScrollToIndexCentered(c.newRank));
    }
    // The count-up length on its own, at the same two score steps as in the cases above.
    EXPECT_FLOAT_EQ(LeaderboardAnimationTimes::CountUpSeconds(100, 104), 1.0f);
    EXPECT_FLOAT_EQ(LeaderboardAnimationTimes::CountUpSeconds(100, 130), 2.0f);
}

// ---- rows ------------------------------------------------------------------------------------

TEST_F(TournamentScreensTest, RowsShowPlacesNamesScoresAndDividersAsTheyShould) {
    // The rows mix the cases that matter for drawing: a seven-digit score, a name that contains
    // tags, a name too long for its label, an ordinary row, the player and a row after the player.
    std::vector<TournamentsResponseTournamentLeaderboardData> list = {
        Row("Mila", 1'234'567, 1),
        Row("<b>x</b><i>", 900, 2),
        Row("A name so long that it cannot fit beside the score in any row at all", 800, 3),
        Row("Ines", 700, 4),
        Row("me", 600, 5, true),
        Row("Noor", 500, 6)};
    const LeaderboardData board = LeaderboardData::FromRows(LeaderboardType::total_score, list);
    // The final rank 4 is the player's index. It decides which dividers are hidden, while the
    // three ranked places come from the configuration made in MakeBoard.
    LeaderboardView* view = MakeBoard(board, -1, 4);
    auto* l = view->List();
    auto row = [l](int i) { return l->ItemView(i); };
    for (int i = 0; i < 6; ++i) ASSERT_NE(row(i), nullptr) << i;
    EXPECT_EQ(row(0)->score->text(), "1,234,567");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(row(i)->score->fontStyle() == engine::kFontBold, i < 3 || i == 4) << "row " << i;
    EXPECT_EQ(row(4)->username->text(), "You");
    EXPECT_TRUE(row(4)->highligher->activeSelf());
    EXPECT_FALSE(row(3)->highligher->activeSelf());
    // The highlighted row needs no line of its own, and the row just above loses its line as well,
    // so that no divider touches the highlight from either side.
    EXPECT_FALSE(row(4)->divider->activeSelf()) << "the player's row";
    EXPECT_FALSE(row(3)->divider->activeSelf()) << "just above the player's final place";
    EXPECT_TRUE(row(2)->divider->activeSelf());
    EXPECT_TRUE(row(5)->divider->activeSelf());
    // Tags in a name are text; a long name is cut to the label.
    EXPECT_FALSE(row(1)->username->richText());
    // Rich text is off for names, so a player who calls himself "<b>x</b><i>" is shown letter by
    // letter and cannot change the style of the row.
    EXPECT_EQ(row(1)->username->text(), "<b>x</b><i>");
    const std::string cut = row(2)->username->text();
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // Half a pixel is allowed for rounding in the text measurement.
    EXPECT_LE(row(2)->username->preferredWidth(), row(2)->username->rectTransform()->rect().width + 0.5f);
    // Ranked places carry a badge, others a plain number.
    EXPECT_TRUE(row(0)->IsRanked());
    EXPECT_FALSE(row(3)->IsRanked());
    EXPECT_TRUE(row(0)->_rank->_rankImage->enabled());
    EXPECT_FALSE(row(3)->_rank->_rankImage->enabled());
    EXPECT_EQ(row(3)->_rank->RankText()->text(), "4");
}

// The window mirrors the strip as a whole in Arabic: the first board's segment on the right, the
// titles reading the right way round and the marker under the open board in both languages.
TEST_F(TournamentScreensTest, TheBoardsSegmentsFollowTheWindowsDirectionWithTheMarkerUnderTheOpenBoard) {
    // Takes the smallest and largest x over all four corners. In a mirrored window the corners
    // come in the opposite horizontal order, so reading a fixed corner as "left" would be wrong
    // there.
    const auto onScreen = [](const engine::Transform* t) {
        const auto corners = engine::RectTransform::Of(t)->GetWorldCorners();
        float minX = corners[0].x, maxX = corners[0].x;
        for (const auto& c : corners) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        return std::pair{minX, maxX};
    };
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        const bool arabic = std::string(language) == "ar";
        // Each language starts on a fresh scene, so nothing laid out for Arabic is carried over
        // into the English run.
        Start(1080, 1920, false);
        localization->SetLanguage(language);
        // The game's root canvas has its size long before a tournament's first screen opens.
        backend.Run(5);
        auto tournament = MakeTournament(40, 1);
        TournamentUISettings open;
        open.Tournament = tournament;
        manager->Open<TournamentsLeaderboardsScreenController>(open, false);
        backend.Run(90);
        auto* screen = dynamic_cast<TournamentsLeaderboardsScreenController*>(manager->GetTop());
        ASSERT_NE(screen, nullptr);
        uielements::SegmentedControlsV2* segmented = screen->SegmentedControls();
        ASSERT_NE(segmented, nullptr);
        const auto& items = segmented->Items()->Active();
        ASSERT_EQ(items.size(), 2u);
        const auto [firstMin, firstMax] = onScreen(items[0]->transform());
        const auto [secondMin, secondMax] = onScreen(items[1]->transform());
        // In Arabic the first segment must lie to the right of the second, in English to the left;
        // one comparison covers both.
        EXPECT_EQ(firstMin > secondMin, arabic) << "the first board's segment leads in the reading direction";
        // The window's mirroring and the label's own must cancel out: the product of scales up the
        // tree, which lossyScale gives, has to be positive for the text to read the right way
        // round.
        for (const auto* item : items)
            for (const engine::Label* label : {item->_selectedText.Get(), item->_deselectedText.Get()})
                EXPECT_GT(label->transform()->lossyScale().x, 0) << label->text() << " drawn mirrored";
        // The first board is open from the start, so only the second one needs a tap and time for
        // the marker to slide.
        for (int tab : {0, 1}) {
            if (tab == 1) {
                screen->OnTabClicked(1);
                backend.Run(45);
            }
            ASSERT_EQ(segmented->SelectedIndex(), tab);
            const auto [itemMin, itemMax] = onScreen(items[static_cast<std::size_t>(tab)]->transform());
            const auto [markerMin, markerMax] = onScreen(segmented->_selection->transform());
            // Compares centres and not edges, so the marker may be narrower or wider than the
            // segment it stands under.
            EXPECT_NEAR((markerMin + markerMax) / 2, (itemMin + itemMax) / 2, 1) << "the marker under board " << tab;
        }
        manager->Back(nullptr);
        backend.Run(45);
    }
}

TEST_F(TournamentScreensTest, LabelsAreMirroredBackForArabicAndRestoredExactlyAfterwards) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Values off the centre, and two different scale factors, make each mirrored quantity visible:
    // a pivot of 0.5 or a position of 0 would look the same before and after.
    rect->SetPivot({0.2f, 0.7f});
    rect->SetAnchoredPosition({37, -12});
    object->transform()->SetLocalScale({1.5f, 1.25f, 1});
    auto* label = object->AddComponent<engine::Label>();
    label->SetAlignment(engine::TextAlignment::TopLeft);
    auto* mirror = object->AddComponent<TournamentsSimpleLocalizedLabelFont>();
    // Moving the label to the mirrored position is a choice per component. It is switched on
    // before the first frame, while the second label turns mirroring off altogether.
    mirror->NeedInversePosition = true;
    engine::GameObject* fixed = engine::GameObject::Create("Fixed");
    fixed->AddComponent<engine::RectTransform>();
    auto* fixedLabel = fixed->AddComponent<engine::Label>();
    fixedLabel->SetAlignment(engine::TextAlignment::Left);
    fixed->AddComponent<TournamentsSimpleLocalizedLabelFont>()->NeedArabicScaleInverse = false;
    backend.Run(2);
    localization->SetLanguage("ar");
    backend.Run(2);
    // Mirroring sends pivot x from 0.2 to 1 - 0.2 = 0.8, position x from 37 to -37, scale x from
    // 1.5 to -1.5, and the alignment from left to right. The vertical values stay.
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopRight);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, -1.5f);
    EXPECT_FLOAT_EQ(rect->pivot().x, 0.8f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -37);
    EXPECT_EQ(fixedLabel->alignment(), engine::TextAlignment::Left) << "mirroring off: never changed";
    EXPECT_FLOAT_EQ(fixed->transform()->localScale().x, 1);
    localization->SetLanguage("en");
    backend.Run(2);
    // Going back restores all four together. Had one been taken from the mirrored state, every
    // change of language would shift the label a little further.
    EXPECT_EQ(label->alignment(), engine::TextAlignment::TopLeft);
    EXPECT_EQ(object->transform()->localScale(), (engine::Vector3{1.5f, 1.25f, 1}));
    EXPECT_EQ(rect->pivot(), (engine::Vector2{0.2f, 0.7f}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{37, -12}));
}

TEST(TournamentsNames, CutsNeverSplitACharacter) {
    // One unit per byte: the cut keeps whole characters only. One buffer serves every case, as a
    // row's does, so nothing of a longer name may remain after a shorter one.
    const auto measure = [](std::string_view s) { return static_cast<float>(s.size()); };
    struct Case {
        const char* text;
        float width;
        const char* shown;
    };
    // Starts with unrelated text, so a cut that appends instead of replacing fails in the very
    // first case.
    std::string out = "left over from an earlier row";
    // At width 8 the dots take 3, leaving 5 units: five plain letters, or two accented letters of
    // two bytes each, because half of the third would be an invalid character. A width of 3 has
    // room for the dots alone. A width of 0 means the label has no size yet, so the name stays
    // whole.
    for (const Case& c : {Case{"abcdefghijkl", 8, "abcde..."}, Case{"short", 10, "short"},
                          Case{"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 8, "\u00e9\u00e9..."},
                          Case{"abcdefghijkl", 3, "..."}, Case{"", 8, ""}, Case{"no width", 0, "no width"}}) {
        TruncateToWidth(c.text, c.width, "...", measure, out);
        EXPECT_EQ(out, c.shown) << c.text << " at " << c.width;
    }
}

// ---- calibration -----------------------------------------------------------------------------

TEST(TournamentsCalibrationTextTest, MarkersBecomeColourAndAlphaTags) {
    // The description colour's alpha of 0.5 becomes 7F and the title colour becomes FF7F00, since
    // a half of 255 is 127.5 and is rounded down to 127.
    const engine::Color title(1, 0.5f, 0, 1), description(0, 0, 0, 0.5f);
    struct Case {
        const char* name;
        int count;
        std::string text;
        bool arabic;
        std::string expected;
    };
    // The alpha tag is put in front and repeated after the closing colour tag, because the
    // highlighted part is drawn at full strength and the rest has to fade again. With a count of 1
    // the text is a singular form, so {0} is left as it stands.
    const Case cases[] = {
        {"many levels", 3, "Play <c_desc_h>{0} levels</c_desc_h> more", false,
         "<alpha=#7F>Play <color=#FF7F00>3 levels</color><alpha=#7F> more"},
        {"one level puts no number in", 1, "Play <c_desc_h>{0} level</c_desc_h>", false,
         "<alpha=#7F>Play <color=#FF7F00>{0} level</color><alpha=#7F>"},
        {"no markers", 2, "Play {0} more", false, "<alpha=#7F>Play 2 more"},
        {"Arabic without markers stays as it is", 2, "\u0627\u0644\u0639\u0628 {0}", true,
         "<alpha=#7F>\u0627\u0644\u0639\u0628 {0}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TournamentsCalibrationText::GetLabelText(c.count, c.text, title, description, c.arabic, false),
                  c.expected)
            << c.name;
}

TEST(TournamentsCalibrationTextTest, TheAlphaTagFadesTheTextOutsideTheColourTag) {
    engine::TextSettings settings;
    settings.color = engine::Color::Black();
    // The text has three letters, each under another combination of tags, and ends with an alpha
    // tag that has no valid number. That tag is shown as its 11 characters, which makes 3 + 11 =
    // 14. Only the letter inside the colour tag has full alpha.
    const auto chars =
        engine::TextLayout::Parse("<alpha=#7F>a<color=#FF7F00>b</color><alpha=#7F>c<alpha=#zz>", settings);
    ASSERT_EQ(chars.size(), 14u) << "a malformed alpha tag is text";
    EXPECT_NEAR(chars[0].color.a, 127.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(chars[1].color.a, 1.0f);
    EXPECT_FLOAT_EQ(chars[1].color.r, 1.0f);
    EXPECT_NEAR(chars[2].color.a, 127.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(chars[2].color.r, 0.0f);
}

TEST_F(TournamentScreensTest, TheCalibrationScreenCountsTheGamesAndHidesItsParticlesOnLandscapeTablets) {
    // Three games left put the tournament in its calibration stage, which this screen is for.
    auto tournament = MakeTournament(30, 10, true, 3);
    TournamentUISettings open;
    open.Tournament = tournament;
    manager->Open<TournamentsCalibrationScreenController>(open, false);
    backend.Run(40);
    ASSERT_EQ(Top(), "tournaments_calibration");
    auto* screen = dynamic_cast<TournamentsCalibrationScreenController*>(manager->GetTop());
    ASSERT_NE(screen, nullptr);
    const std::string text = screen->_description->text();
    EXPECT_NE(text.find("3 levels"), std::string::npos) << text;
    // A search that may only match at position 0 is a "starts with" test: the faded description
    // opens the text.
    EXPECT_EQ(text.rfind("<alpha=#", 0), 0u) << text;
    auto* setter = screen->_particleStateSetter.Get();
    ASSERT_NE(setter, nullptr);
    // The setter is called directly with each combination, so the device does not have to be
    // rebuilt. Only a tablet in landscape hides the particles; a phone in landscape and a tablet
    // in portrait keep them.
    struct Case {
        bool tablet, landscape, shown;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        setter->Apply(c.tablet, c.landscape);
        EXPECT_EQ(setter->_objectsToDisableInTabletLandscape[0]->activeSelf(), c.shown);
    }
}

// ---- ranks -----------------------------------------------------------------------------------

TEST_F(TournamentScreensTest, ATrophyWithoutItsBadgeAddsNoPlaces) {
    engine::GameObject* object = engine::GameObject::Create("Screen");
    auto* screen = object->AddComponent<TournamentsLeaderboardsScreenController>();
    // Badges exist for silver and bronze only. The trophies below also name gold and copper, and
    // those must add no entries.
    screen->_ranksInfo = {{TrophyType::Silver, nullptr, engine::Color::White()},
                          {TrophyType::Bronze, nullptr, engine::Color::Black()}};
    const std::vector<TrophyInfo> trophies = {
        {TrophyType::Gold, 1, 1}, {TrophyType::Silver, 3, 2}, {TrophyType::Bronze, 6, 3}, {TrophyType::Copper, 9, 4}};
    // The result has one entry per place, and each trophy fills up to its last place. Gold is
    // skipped without moving the count, so silver takes the entries 0 to 2 (up to place 3) and
    // bronze 3 to 5 (up to place 6). Copper has no badge either, so the list ends at six.
    const auto ranks = screen->CreateRanksData(trophies);
    // Gold has no badge: silver's places start at 0 and run to its last place (3).
    std::vector<TrophyType> kinds;
    for (const auto& r : ranks) kinds.push_back(r.Type);
    EXPECT_EQ(kinds, (std::vector<TrophyType>{TrophyType::Silver, TrophyType::Silver, TrophyType::Silver,
                                              TrophyType::Bronze, TrophyType::Bronze, TrophyType::Bronze}));
    // The medal id comes along from the trophy, here bronze with id 3, so a row can ask for the
    // image of its medal.
    EXPECT_EQ(ranks[3].MedalId, 3u);
    screen->_ranksInfo.clear();
    EXPECT_TRUE(screen->CreateRanksData(trophies).empty());
}

// ---- tutorial --------------------------------------------------------------------------------

TEST(TournamentsPagination, NarrowPhonesShrinkTheElement) {
    engine::Engine::Reset();
    struct Case {
        float rootWidth;
        bool tablet, proportional;
        engine::Vector2 size;
    };
    // The element is 328 wide. On a phone with a root of 320 it shrinks to 280, which is 40 less
    // than the root; at 400 there is room and it stays. The proportional form gives the height the
    // new width too, and a tablet is left alone even when its root is narrow.
    const Case cases[] = {{320, false, false, {280, 16}},
                          {320, false, true, {280, 280}},
                          {400, false, true, {328, 16}},
                          {320, true, true, {328, 16}}};
    for (const Case& c : cases) {
        // A new element per case, since Apply changes the size and the next case has to start from
        // 328 by 16 again.
        engine::GameObject* object = engine::GameObject::Create("Dots");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({328, 16});
        auto* scaler = object->AddComponent<ScalerPaginationElement>();
        scaler->isProportional = c.proportional;
        scaler->Apply(c.rootWidth, c.tablet);
        EXPECT_EQ(rect->sizeDelta().x, c.size.x) << c.rootWidth;
        EXPECT_EQ(rect->sizeDelta().y, c.size.y) << c.rootWidth;
    }
    engine::Engine::Reset();
}

TEST_F(TournamentScreensTest, TheTutorialReportsItsPagesAndASlidePastTheKeysKeepsItsText) {
    TournamentsController module;  // the settings' description keys
    auto tournament = MakeTournament(20, 5);
    // One page more than there are description keys, so the last slide meets the end of the key
    // list.
    std::vector<TournamentsTutorialPage> pages(4);
    for (int i = 0; i < 4; ++i)
        pages[static_cast<std::size_t>(i)].TitleKey = "tournaments_tutorial_title_" + std::to_string(i + 1);
    manager->Open<TournamentsTutorialPopUpVc>(
        TournamentsTutorialPopUpVc::MakeSettings(tournament, pages, "tr_test", false, 0), true);
    backend.Run(40);
    ASSERT_EQ(Top(), "tournaments_tutorial_popup");
    auto* popup = dynamic_cast<TournamentsTutorialPopUpVc*>(manager->GetTop());
    ASSERT_EQ(popup->SlidesCount(), 4);
    const auto screens = Sent("tournaments_screen");
    ASSERT_FALSE(screens.empty());
    // The first page is reported as soon as the popup is up, before any tap.
    EXPECT_EQ(screens.back()["screen"], "tr_onboarding1");
    // The fourth slide is past the three description keys: it keeps its template's key.
    auto* fourth = popup->Slides()[3]->gameObject()->GetComponent<TutorialSlideTextConfigurator>();
    // Without a key of its own the slide must fall back to the one in its template and must not
    // read past the list.
    EXPECT_EQ(fourth->ShownKey(), fourth->_templateKey);
    auto* second = popup->Slides()[1]->gameObject()->GetComponent<TutorialSlideTextConfigurator>();
    // The second description has a variant for the game type, and it is the variant's key that
    // must be shown.
    EXPECT_EQ(second->ShownKey(), "tournaments_tutorial_description_2_wordsearch");
    // One tap sends two events: the action, still under the page that was left, and then the
    // screen event of the page that follows.
    popup->_activeButton->onClick.Raise();
    const auto actions = Sent("tournaments_screen_action");
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back()["action"], "continue");
    EXPECT_EQ(actions.back()["screen"], "tr_onboarding1");
    EXPECT_EQ(Sent("tournaments_screen").back()["screen"], "tr_onboarding2");
}

// ---- popups ----------------------------------------------------------------------------------

TEST_F(TournamentScreensTest, TheNextTimePopUpIsDueUpToExactlyTheSkipPeriod) {
    auto tournament = MakeTournament(20, 5);
    // The visit is set up because the popup is meant for a player who has looked at the boards.
    tournament->SetVisitedLeaderboards(true);
    constexpr std::int64_t skip = 172'800;
    // The period includes its last second: at finish + 172,800 the popup is still due, one second
    // later it is not. The force flag overrides the period, as the last check shows.
    EXPECT_TRUE(EventFinishedPopUpHandler::NeedShowNextTimePopUp(*tournament, kFinish + skip, skip));
    EXPECT_FALSE(EventFinishedPopUpHandler::NeedShowNextTimePopUp(*tournament, kFinish + skip + 1, skip));
    tournament->SetForceShowFinishPopUp(true);
    EXPECT_TRUE(EventFinishedPopUpHandler::NeedShowNextTimePopUp(*tournament, kFinish + skip + 1, skip));
}

TEST_F(TournamentScreensTest, TheAlertButtonsCloseAndTheSecondOpensTheHelpCentre) {
    TournamentsController module;
    SmthWrongPopUpHandler wrong(module);
    LeaderboardUpdateFailPopUpHandler fail(module);
    std::vector<std::string> calls;
    // Each callback writes its name, so the list proves both which ones ran and in what order. The
    // second button goes back, opens the help centre and then reports the close; the first does
    // the same without the help centre.
    const auto data = wrong.MakePopupData([&calls] { calls.push_back("back"); }, [&calls] { calls.push_back("help"); },
                                          [&calls] { calls.push_back("closed"); });
    EXPECT_EQ(data.TitleKey, "tournaments_smth_wrong_popup_title");
    ASSERT_TRUE(data.Button2Data);
    EXPECT_EQ(data.Button2Data->ButtonTextKey, "tournaments_smth_wrong_popup_button");
    data.Button2Data->ButtonClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "help", "closed"}));
    calls.clear();
    data.Button1Data->ButtonClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "closed"}));
    // Empty callbacks are accepted while the data is built, and this alert has one button only.
    const auto failData = fail.MakePopupData({}, {}, {});
    EXPECT_EQ(failData.TextKey, "tournaments_no_internet_description_leaderboards");
    EXPECT_FALSE(failData.Button2Data);
}

// Each page asks for its medal's image; what arrives while the popup shows is set on its page,
// and every image is given back once no page shows it: at the close, or at once when it comes late.
TEST_F(TournamentScreensTest, MedalPagesShowTheirImagesAndGiveThemBack) {
    auto tournament = MakeTournament(20, 5);
    // Requests are held by medal id, so the test can answer them singly, out of order, with
    // nothing, or after the popup has closed.
    std::map<std::uint32_t, std::function<void(std::shared_ptr<engine::Sprite>)>> pending;
    std::vector<const engine::Sprite*> returned;
    auto medals = TournamentsPopupHelper::CreateMedalsPopupSettings(
        tournament, manager, {11, 12, 13}, TournamentsWindowTemplates::AwardPage, false, 0, {});
    medals.LoadMedal = [&pending](std::uint32_t id, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
        pending[id] = std::move(done);
    };
    medals.UnloadMedal = [&returned](const std::shared_ptr<engine::Sprite>& sprite) {
        returned.push_back(sprite.get());
    };
    manager->Open<TournamentsFinishedWithMedals>(medals, true);
    backend.Run(30);
    auto* popup = dynamic_cast<TournamentsFinishedWithMedals*>(manager->GetTop());
    ASSERT_NE(popup, nullptr);
    // One request per page, made when the popup opens and not when its page is scrolled into view.
    ASSERT_EQ(pending.size(), 3u);
    ASSERT_TRUE(pending.contains(11) && pending.contains(12) && pending.contains(13));

    const auto gold = TournamentsWindowTemplates::RankSprite(TrophyType::Gold, 300);
    const auto bronze = TournamentsWindowTemplates::RankSprite(TrophyType::Bronze, 300);
    // The gold medal arrives, the second load fails and the third is left unanswered: the three
    // states a page can be in when the popup closes.
    pending[11](gold);
    pending[12](nullptr);
    backend.Run(2);
    TournamentsAwardPageBaseView* first = popup->PageViews().at(0);
    TournamentsAwardPageBaseView* second = popup->PageViews().at(1);
    // An arrived image is set and its loader stops. A failed one leaves the page as it was, so a
    // picture that may still come is not replaced by an empty frame.
    EXPECT_EQ(first->ImageSprite(), gold);
    EXPECT_FALSE(first->_loader->activeSelf());
    EXPECT_EQ(second->ImageSprite(), nullptr) << "a failed load leaves the loader running";
    EXPECT_TRUE(second->_loader->activeSelf());
    EXPECT_TRUE(returned.empty());

    manager->Back(nullptr);
    backend.Run(60);
    ASSERT_NE(Top(), std::string(TournamentsFinishedWithMedals::ScreenIdName));
    // Only the image that was really set is returned; the failed and the unanswered request gave
    // the popup nothing to give back.
    EXPECT_EQ(returned, (std::vector<const engine::Sprite*>{gold.get()}));
    EXPECT_EQ(first->ImageSprite(), nullptr);
    // The answer to the third request reaches a popup that is closed. The image is returned at
    // once, because no later close would do it.
    pending[13](bronze);
    EXPECT_EQ(returned, (std::vector<const engine::Sprite*>{gold.get(), bronze.get()}))
        << "an image for a hidden popup goes straight back";
}

TEST_F(TournamentScreensTest, MedalIdsSkipZeroAndRepeats) {
    auto t = OpenTournament("t9", kStart, kFinish);
    t.Achievements =
        std::vector<TournamentsResponseTournamentAchievementData>({{"a", 0, "total_score", "gold", false, kFinish},
                                                                   {"b", 7, "total_score", "gold", false, kFinish},
                                                                   {"c", 7, "max_score", "gold", false, kFinish},
                                                                   {"d", 9, "max_score", "silver", false, kFinish}});
    Flush();
    TournamentEvent event(ResponseWith(t), Host());
    // Achievements are handed over in the answer for a finished tournament. Id 0 stands for no
    // medal and is left out, and 7, won on two boards, appears once, which gives 7 and 9 in the
    // order of the list.
    event.UpdateWithResponse_Finished(&t);
    EXPECT_EQ(TournamentsPopupHelper::GetMedalsIds(event), (std::vector<std::uint32_t>{7, 9}));
}

}  // namespace
}  // namespace tournaments

namespace tournaments {
namespace {

// Every corner of the rectangle lies on the screen.
void ExpectOnScreen(const engine::RectTransform* rect, const std::string& what) {
    // The ASSERT ends only this helper, so a null rectangle is reported and the calling test goes
    // on. Each edge allows half a pixel for rounding.
    ASSERT_NE(rect, nullptr) << what;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const auto& corner : rect->GetWorldCorners()) {
        EXPECT_GE(corner.x, -0.5f) << what;
        EXPECT_LE(corner.x, w + 0.5f) << what;
        EXPECT_GE(corner.y, -0.5f) << what;
        EXPECT_LE(corner.y, h + 0.5f) << what;
    }
}

// ---- result-screen card ---------------------------------------------------------------------

// A tournament whose player moved from one 0-based place to another between two answers.
std::shared_ptr<TournamentEvent> Moved(TournamentEventHost host, int from, int to, bool total, bool best) {
    // Builds an answer with 20 rows and the player at the given index. Both scores fall with the
    // index, so the index is the place on either board, and the two flags say which boards exist.
    auto response = [&](int playerIndex) {
        auto t = OpenTournament("t1", kStart, kFinish, 0, total, best);
        std::vector<TournamentsResponseTournamentLeaderboardData> list;
        for (int i = 0; i < 20; ++i)
            list.push_back(Row(i == playerIndex ? "me" : "p" + std::to_string(i), 5000 - i * 10, 100 + i,
                               i == playerIndex, 900 - i, 100 + i));
        t.Scores.emplace(list);
        return t;
    };
    // Two answers in a row are what gives the tournament an earlier place to compare with; after a
    // single one the card would have no change to show.
    auto first = response(from);
    auto event = std::make_shared<TournamentEvent>(ResponseWith(first), host);
    event->UpdateWithResponse(&first, true);
    auto second = response(to);
    event->UpdateWithResponse(&second, true);
    return event;
}

TEST_F(TournamentScreensTest, TheCardShowsPlacesTheirChangeAndTheScoreRowAsTheBoardsSay) {
    // The ranks in `from` and `to` are counted from 0 while the text on the card counts from 1, so
    // a move to 8 reads "9".
    struct Case {
        std::string name;
        bool total, best;
        int from, to;
        std::string position;  // of the single row shown first
        bool up, down;
        std::string delta;
        bool scoreRow;
    };
    // The change is shown without a sign: 11 to 8 and 8 to 11 both read "3", and the arrow and its
    // colour tell the direction. With no change the indicator disappears and its text is not
    // checked. With two boards both rows hold places, so the score row is hidden.
    const std::vector<Case> cases = {
        {"total score, 12th to 9th", true, false, 11, 8, "9", true, false, "3", true},
        {"total score, no change", true, false, 11, 11, "12", false, false, "", true},
        {"total score, 9th to 12th", true, false, 8, 11, "12", false, true, "3", true},
        {"best score only, 5th to 4th", false, true, 4, 3, "4", true, false, "1", true},
        {"two boards", true, true, 11, 8, "9", true, false, "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = Moved(Host(), c.from, c.to, c.total, c.best);
        engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Widget, rootObject);
        auto* card = object->GetComponent<TournamentsWidgetController>();
        card->Init();
        card->SetWidgetState(*event);
        auto* active = card->_activeState.Get();
        // The card must pick the active state on its own from the tournament, since the games
        // before it are all played.
        ASSERT_EQ(card->CurrentState(), static_cast<ITournamentsWidgetState*>(active));
        // One best-score board shows in the lower row; everything else starts with the upper.
        const bool lower = !c.total;
        WidgetActiveState::Row& row = lower ? active->_row2 : active->_row1;
        EXPECT_TRUE(row.container.Get()->activeSelf());
        EXPECT_EQ(row.positionLabel.Get()->text(), c.position);
        auto& indicator = row.indicator;
        const bool shown = c.up || c.down;
        EXPECT_EQ(indicator.container.Get()->gameObject()->activeSelf(), shown);
        // Text, arrows and colour are read only when the indicator is visible; hidden parts may
        // keep old values.
        if (shown) {
            EXPECT_EQ(indicator.deltaLabel.Get()->text(), c.delta);
            EXPECT_EQ(indicator.up.Get()->activeSelf(), c.up);
            EXPECT_EQ(indicator.down.Get()->activeSelf(), c.down);
            EXPECT_EQ(indicator.container.Get()->color(),
                      TournamentsColor(c.up ? "tn_widget_asc" : "tn_widget_desc", engine::Color::Black()));
        }
        EXPECT_EQ(active->_scoreContainer.Get()->activeSelf(), c.scoreRow);
        if (c.total && c.best) {
            EXPECT_TRUE(active->_row2.container.Get()->activeSelf());
            EXPECT_EQ(active->_row2.positionLabel.Get()->text(), std::to_string(c.to + 1));
        } else {
            EXPECT_FALSE((lower ? active->_row1 : active->_row2).container.Get()->activeSelf());
            EXPECT_EQ(active->_scoreLabel.Get()->text(),
                      std::to_string(c.total ? event->LocalTotalScore() : event->Score()));
        }
        // Waiting for an update: the places give way to the no-internet marks.
        active->SetWaitingForUpdate(true);
        EXPECT_TRUE(row.noInternet.Get()->activeSelf());
        EXPECT_FALSE(row.positionLabel.Get()->gameObject()->activeSelf());
        EXPECT_FALSE(indicator.container.Get()->gameObject()->activeSelf());
        // A change that arrives during the wait must not bring the indicator back, since the place
        // it refers to is hidden.
        indicator.SetDelta(5);
        EXPECT_FALSE(indicator.container.Get()->gameObject()->activeSelf()) << "no change shown while waiting";
        // Removed at once, so each case finds only its own card under the root.
        engine::DestroyImmediate(object);
    }
}

// A total-score tournament of 20 rows in which the player was seen at `from` (-1: never) and
// stands at `to`.
std::shared_ptr<TournamentEvent> SeenThenMoved(TournamentEventHost host, int from, int to) {
    auto response = [&](int playerIndex) {
        auto t = OpenTournament("t1", kStart, kFinish, 0, true, false);
        std::vector<TournamentsResponseTournamentLeaderboardData> list;
        for (int i = 0; i < 20; ++i)
            list.push_back(Row(i == playerIndex ? "me" : "p" + std::to_string(i), 5000 - i * 10, 100 + i,
                               i == playerIndex, 900 - i, 100 + i));
        t.Scores.emplace(list);
        return t;
    };
    // With no earlier place the first answer already has the player at `to`, and the visit below
    // is skipped. The seen rank then stays at -1 although two answers have come in.
    auto first = response(from < 0 ? to : from);
    auto event = std::make_shared<TournamentEvent>(ResponseWith(first), host);
    event->UpdateWithResponse(&first, true);
    event->SetVisitedLeaderboards(true);
    // Visiting the board stores the place the player has seen. It has to happen between the two
    // answers, or the second one's place would be stored instead.
    if (from >= 0) event->OnLeaderboardVisited(0);
    auto second = response(to);
    event->UpdateWithResponse(&second, true);
    return event;
}

// The small board of a new card, built for the tournament's total-score board as the card builds
// it for the module's current tournament.
WidgetLeaderboardView* InitMiniBoard(TournamentsWidgetController* card, TournamentEvent& event) {
    auto* state = card->_animationState.Get();
    // The state is enabled before the board is set up, so that its views are active and can be
    // laid out.
    state->SetEnabled(true);
    auto* board = state->_leaderboardView.Get();
    auto config = std::make_shared<PlayerEntryConfig>();
    // A tournament without trophies on this board leaves the rank data empty, and its rows are
    // then plain.
    const auto trophies = event.AvailableTrophies().find(LeaderboardType::total_score);
    if (trophies != event.AvailableTrophies().end())
        config->RanksData = WidgetAnimationState::CreateRanksData(trophies->second, state->_ranksInfo);
    config->Theme = std::make_shared<LeaderboardPlayerEntryTheme>(true);
    // The board learns both ranks here, the last one seen and the present one. Seen ranks are read
    // before a show, because showing without a move stores the new place as seen.
    board->Init(config, event.Data().Progress().GetSeenPlayerRanks(LeaderboardType::total_score),
                event.GetPlayerRank(0), event.Leaderboards()[0]);
    // The data is there: the board shows instead of the loader.
    state->StopTryConnect();
    state->UpdateState(event);
    return board;
}

WidgetLeaderboardView* MiniBoard(engine::GameObject* parent, TournamentEvent& event) {
    // The card's own Init is not called here, so the tournament comes from the test and not from a
    // module's current one.
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Widget, parent);
    return InitMiniBoard(object->GetComponent<TournamentsWidgetController>(), event);
}

// The player's move on the card: the copy of the row stays pinned where the move leaves room
// (the top when the first place takes part), the rows scroll past for 1.3 s and end in the final
// order with consecutive places, and the board never plays the move a second time.
TEST_F(TournamentScreensTest, TheCardsBoardPinsThePlayerWhileTheRowsMoveAndPlaysOnce) {
    struct Case {
        std::string name;
        int from, to;
        bool roomAtTop;
    };
    // Room is made at the top whenever the first place is the start or the end of the move, and at
    // the bottom otherwise. The four cases cover both directions with each.
    const std::vector<Case> cases = {
        {"climb from 12th to 9th", 11, 8, false},
        {"climb to the first place", 4, 0, true},
        {"fall from the first place", 0, 3, true},
        {"fall from 3rd to 7th", 2, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = SeenThenMoved(Host(), c.from, c.to);
        WidgetLeaderboardView* board = MiniBoard(rootObject, *event);
        ASSERT_TRUE(board->IsInited());
        std::vector<bool> raised;
        // Keeps the values and not just a count, so the order "started, then ended" is checked as
        // well as their number.
        base::ScopedConnection watch = board->OnAnimatingStateChanged.Connect([&](bool a) { raised.push_back(a); });
        backend.Run(2);
        // Showing only prepares the move. It is held back until TryPlayAnimation(), so the card
        // can wait until it is really in view.
        board->ShowLeaderboard(c.from, c.to, event->Leaderboards()[0], event.get(), true, 0);
        ASSERT_TRUE(board->HasPendingAnimation());
        // Until it plays, the board shows the place the player saw last.
        EXPECT_TRUE(board->ModifiedRows()[static_cast<std::size_t>(c.from)].IsPlayer());

        board->TryPlayAnimation();
        ASSERT_NE(board->PinnedCopy(), nullptr) << "the player's row is drawn, so it is copied";
        EXPECT_TRUE(board->Animating());
        EXPECT_EQ(raised, std::vector<bool>{true});
        // The viewport gives up a strip at one edge for the pinned copy, so the rows scroll beside
        // the copy and not through it.
        auto* viewport = board->List()->_viewportTransform.Get();
        if (c.roomAtTop) EXPECT_FLOAT_EQ(viewport->offsetMax().y, TournamentUsersInfoDataList::_OffsetMaskUp);
        else EXPECT_FLOAT_EQ(viewport->offsetMin().y, TournamentUsersInfoDataList::_OffsetMaskDown);
        // The frames are counted against 1.3 s, which is 78 frames: after 3 + 54 = 57 the rows
        // still move, and after 36 more, at 93, they have stopped.
        backend.Run(3);
        EXPECT_EQ(board->PinnedCopy()->Position, c.to) << "the copy takes the new place at once";
        backend.Run(54);
        EXPECT_TRUE(board->Animating()) << "1.3 s of scrolling";
        backend.Run(36);
        EXPECT_FALSE(board->Animating());
        EXPECT_EQ(raised, (std::vector<bool>{true, false}));
        EXPECT_TRUE(board->IsAnimateCompleted());
        EXPECT_NE(board->PinnedCopy(), nullptr) << "the copy stays as the pinned row";
        // The model must match the picture at the end: the player at the final index, and all
        // places in sequence.
        const auto& rows = board->ModifiedRows();
        EXPECT_TRUE(rows[static_cast<std::size_t>(c.to)].IsPlayer());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Pos, static_cast<int>(i)) << i;
        EXPECT_EQ(board->List()->PlayerPos, c.to);

        // A later show, or a second ask, moves nothing again.
        board->ShowLeaderboard(c.from, c.to, event->Leaderboards()[0], event.get(), true, 0);
        EXPECT_FALSE(board->HasPendingAnimation());
        board->TryPlayAnimation();
        EXPECT_FALSE(board->Animating());
        EXPECT_EQ(raised.size(), 2u);
        // The board sits two levels below its card, so its grandparent is what has to go. A frame
        // follows, which lets the removal take effect before the next case.
        engine::Destroy(board->gameObject()->parent()->parent());
        backend.Run(1);
    }
}

// Nothing seen yet, or the same place: the final order at once, and the board counts as seen.
TEST_F(TournamentScreensTest, TheCardsBoardShowsTheFinalOrderWhenThereIsNoMove) {
    struct Case {
        std::string name;
        int seen, to;
        bool animate;
    };
    // Three reasons for no animation: the place is the same, there is no earlier place, or the
    // caller did not ask for it. In the last one the player did move, from 9 to 5, and the board
    // still goes straight to the final order.
    for (const Case& c : std::vector<Case>{
             {"same place", 5, 5, true}, {"nothing seen", -1, 5, true}, {"moved, not asked to play", 9, 5, false}}) {
        SCOPED_TRACE(c.name);
        auto event = SeenThenMoved(Host(), c.seen, c.to);
        WidgetLeaderboardView* board = MiniBoard(rootObject, *event);
        backend.Run(2);
        board->ShowLeaderboard(c.seen, c.to, event->Leaderboards()[0], event.get(), c.animate, 0);
        EXPECT_FALSE(board->HasPendingAnimation());
        EXPECT_TRUE(board->ModifiedRows()[static_cast<std::size_t>(c.to)].IsPlayer());
        // The final place is stored as seen even without a move, so a later answer is compared
        // with this place.
        EXPECT_EQ(event->Data().Progress().GetSeenPlayerRanks(LeaderboardType::total_score), c.to);
        board->TryPlayAnimation();
        EXPECT_FALSE(board->Animating());
        EXPECT_EQ(board->PinnedCopy(), nullptr);
        engine::Destroy(board->gameObject()->parent()->parent());
        backend.Run(1);
    }
}

TEST_F(TournamentScreensTest, TheCalibrationTextIsTheSingularForOneGameAndFilledOtherwise) {
    struct Case {
        int gamesLeft;
        std::string text;
    };
    // For one game the singular text is used and nothing is filled in, so its {0} stays visible
    // here; for 2 and 3 the number replaces it and the markers are gone.
    for (const Case& c :
         std::vector<Case>{{3, "Play 3 levels to join"}, {2, "Play 2 levels to join"}, {1, "One {0} more"}})
        EXPECT_EQ(WidgetCalibrationState::CalibrationText(c.gamesLeft), c.text) << c.gamesLeft;
}

// ---- podium -------------------------------------------------------------------------------------

TEST_F(TournamentScreensTest, APodiumOfFewerRowsClearsThePlacesWithoutOne) {
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Podium, rootObject);
    auto* podium = object->GetComponent<TournamentsLeaderboardsPrizesContainer>();
    // No avatar store: the podium must work without one and leave out pictures and gifts instead
    // of showing empty frames.
    podium->Init(nullptr, false);
    podium->ConfigureView(false, false);
    // Five rows fill all three places, with the player second. The next call has two rows and the
    // player first, so every element has old content to lose.
    podium->SetLeaderboard(Board(5, 1));
    for (int place = 0; place < 3; ++place) EXPECT_FALSE(podium->Element(place)->IsEmpty()) << place;
    EXPECT_EQ(podium->Element(2)->_nameLabel.Get()->text(), "p2");
    EXPECT_EQ(podium->Element(1)->_nameLabel.Get()->text(), "You") << "the player's place names the player";
    EXPECT_TRUE(podium->Element(1)->_playerBorder.Get()->activeSelf());
    EXPECT_FALSE(podium->Element(0)->_playerBorder.Get()->activeSelf());
    for (int place = 0; place < 3; ++place) {
        EXPECT_FALSE(podium->Element(place)->_giftBox.Get()->activeSelf()) << "no avatar store, no gifts";
        EXPECT_FALSE(podium->Element(place)->_avatarImage.Get()->gameObject()->activeSelf());
    }

    podium->SetLeaderboard(Board(2, 0));
    EXPECT_EQ(podium->Element(1)->_nameLabel.Get()->text(), "p1");
    EXPECT_FALSE(podium->Element(1)->_playerBorder.Get()->activeSelf()) << "the border left with the player";
    // A place without a row must drop its name and hide its root. Otherwise "p2" from the larger
    // board would stay on the bronze step.
    EXPECT_TRUE(podium->Element(2)->IsEmpty());
    EXPECT_EQ(podium->Element(2)->_nameLabel.Get()->text(), "") << "bronze keeps no earlier player";
    EXPECT_FALSE(podium->Element(2)->_root.Get()->gameObject()->activeSelf());
    podium->SetLeaderboard(Board(0, -1));
    for (int place = 0; place < 3; ++place) EXPECT_TRUE(podium->Element(place)->IsEmpty()) << place;

    // Heights follow the avatar state: 4 less without avatars.
    EXPECT_FLOAT_EQ(podium->Element(0)->_root.Get()->rect().height, 113 * 3.0f);
    EXPECT_FLOAT_EQ(podium->Element(1)->_root.Get()->rect().height, 102 * 3.0f);
}

TEST_F(TournamentScreensTest, TheBoardsSplitAndThePodiumWidthFollowTheDevice) {
    struct Case {
        bool tablet, landscape, segments, avatars;
        float top;
    };
    // The parts add up. On a phone in portrait 310 against 302 shows that avatars take 8, and 310
    // against 262 that the segments take 48. Together they make the 56 between the two portrait
    // tablet rows, 355 and 299.
    for (const Case& c : std::vector<Case>{{true, false, true, true, 355},
                                           {true, false, false, false, 299},
                                           {true, true, true, true, 347},
                                           {false, false, true, true, 310},
                                           {false, false, false, true, 262},
                                           {false, false, true, false, 302}})
        EXPECT_FLOAT_EQ(LeaderboardsLayoutConfiguratorAvatars::TopHeight(c.tablet, c.landscape, c.segments, c.avatars),
                        c.top)
            << c.tablet << c.landscape << c.segments << c.avatars;
    EXPECT_FLOAT_EQ(LeaderboardsPrizesLayoutConfigurator::PositionY(false, false, true), 12);
    EXPECT_FLOAT_EQ(LeaderboardsPrizesLayoutConfigurator::PositionY(true, true, false), 20);
    EXPECT_FLOAT_EQ(LeaderboardsPrizesLayoutConfigurator::PositionY(true, false, true), 24);

    // A root narrower than the podium plus its margins stretches it between them.
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Podium, rootObject);
    auto* layout = object->GetComponent<LeaderboardsPrizesLayoutConfigurator>();
    auto* container = layout->_container.Get();
    layout->_unit = 1;
    // Below 375 the podium is stretched with 16 of margin in total: 300 gives 284 and 374 gives
    // 358. From 375 on it keeps 359, which is 375 - 16, so the width does not jump at the limit.
    for (float width : {300.0f, 374.0f, 375.0f, 500.0f}) {
        // With both anchors at one point the size delta is the size itself, so the root gets
        // exactly the width of the case whatever its parent measures.
        layout->_root.Get()->SetAnchorMin({0.5f, 0.5f});
        layout->_root.Get()->SetAnchorMax({0.5f, 0.5f});
        layout->_root.Get()->SetSizeDelta({width, 400});
        layout->ConfigureView(true, false, false);
        const float expected = width < 375 ? width - 16 : 359;
        EXPECT_FLOAT_EQ(container->rect().width, expected) << width;
    }

    // The screen's split places the two parts.
    engine::GameObject* screen = engine::GameObject::Create("Split", rootObject);
    auto* split = screen->AddComponent<LeaderboardsLayoutConfiguratorAvatars>();
    auto* top = engine::GameObject::Create("Top", screen)->AddComponent<engine::RectTransform>();
    auto* bottom = engine::GameObject::Create("Bottom", screen)->AddComponent<engine::RectTransform>();
    split->_top = top;
    split->_bottom = bottom;
    split->_unit = 2;
    // 299 is the height the table above gives for a tablet in portrait without segments and
    // avatars, so the four flags here are not in the order that TopHeight takes them.
    split->ConfigureView(false, false, true, false);
    EXPECT_FLOAT_EQ(top->sizeDelta().y, 299 * 2);
    // The lower part is stretched over its parent. Taking 598 off its height and moving it down by
    // 598 makes it begin where the upper part ends.
    EXPECT_FLOAT_EQ(bottom->sizeDelta().y, -299 * 2);
    EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, -299 * 2);
}

// The full screen stands the top three of the open board over the boards, without avatars here
// (no store): the player's place says so and wears the border, the boards begin under the podium,
// and another tab brings its own top three. The modal board keeps its compact form.
TEST_F(TournamentScreensTest, TheLeaderboardsScreenShowsThePodiumOfTheOpenBoardAboveTheBoards) {
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        // Both devices stand in portrait. The size goes in together with the tablet flag, since
        // the layout depends on both.
        Start(tablet ? 1536 : 1080, tablet ? 2048 : 1920, tablet);
        auto tournament = MakeTournament(40, 1);
        TournamentUISettings open;
        open.Tournament = tournament;
        manager->Open<TournamentsLeaderboardsScreenController>(open, false);
        // A second and a half for the opening and the filling of the podium to finish.
        backend.Run(90);
        auto* screen = dynamic_cast<TournamentsLeaderboardsScreenController*>(manager->GetTop());
        ASSERT_NE(screen, nullptr);
        auto* podium = screen->GetPrizesContainer();
        ASSERT_NE(podium, nullptr);
        EXPECT_FALSE(screen->NeedPlayParticlesAnimation()) << "the podium re-fills instead";
        const auto& total = tournament->Leaderboards()[0].data;
        // Reads the label anew at each call, so the same helper serves again after the tab has
        // changed.
        auto name = [&](int place) { return podium->Element(place)->_nameLabel.Get()->text(); };
        EXPECT_EQ(name(0), total[0].Name());
        EXPECT_EQ(name(1), "You");
        EXPECT_EQ(name(2), total[2].Name());
        EXPECT_EQ(podium->Element(1)->_scoreLabel.Get()->text(), std::to_string(total[1].Score()));
        EXPECT_TRUE(podium->Element(1)->_playerBorder.Get()->activeSelf());
        EXPECT_FALSE(podium->Element(0)->_playerBorder.Get()->activeSelf());
        for (int place = 0; place < 3; ++place) {
            EXPECT_FALSE(podium->Element(place)->_giftBox.Get()->activeSelf()) << "no avatar store, no gifts";
            EXPECT_FALSE(podium->Element(place)->_avatarImage.Get()->gameObject()->activeSelf());
        }
        // Two boards: the top part holds the segments and the podium, 8 lower without avatars.
        auto* split = dynamic_cast<LeaderboardsLayoutConfiguratorAvatars*>(screen->_layout.Get());
        ASSERT_NE(split, nullptr);
        const float unit = split->_unit;
        // The expected height comes from the same static function as in the layout test, scaled by
        // the unit the screen worked out for itself.
        EXPECT_NEAR(split->_top.Get()->rect().height,
                    LeaderboardsLayoutConfiguratorAvatars::TopHeight(tablet, false, true, false) * unit, 0.01f);
        // Corners run from the bottom left upwards, so index 0 gives the lower edge of the podium
        // and index 1 the upper edge of the boards. The y axis points up, hence the boards' top
        // may not be higher than the podium's bottom.
        const float podiumBottom = podium->Element(0)->_root.Get()->GetWorldCorners()[0].y;
        const float boardsTop = split->_leaderboards.Get()->GetWorldCorners()[1].y;
        EXPECT_LE(boardsTop, podiumBottom + 0.5f) << "the boards begin under the podium";
        ExpectOnScreen(podium->Element(2)->_root.Get(), "bronze");
        ExpectOnScreen(screen->_actionBtnRect.Get(), "play");

        // Another tab must refill the podium from the second board, and the player's name is again
        // replaced by "You".
        screen->OnTabClicked(1);
        backend.Run(30);
        const auto& best = tournament->Leaderboards()[1].data;
        for (int place = 0; place < 3; ++place)
            EXPECT_EQ(name(place), best[static_cast<std::size_t>(place)].IsPlayer()
                                       ? std::string("You")
                                       : best[static_cast<std::size_t>(place)].Name())
                << place;
        manager->Back(nullptr);
        backend.Run(45);

        // The modal window is opened for the same tournament after the full screen has been
        // closed. It has no podium, so its particle animation is the one that plays.
        manager->Open<TournamentsLeaderboardsModalScreenController>(open, tablet);
        backend.Run(60);
        auto* modal = dynamic_cast<TournamentsLeaderboardsModalScreenController*>(manager->GetTop());
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->GetPrizesContainer(), nullptr);
        EXPECT_TRUE(modal->NeedPlayParticlesAnimation());
        manager->Back(nullptr);
        backend.Run(45);
    }
}

TEST_F(TournamentScreensTest, APopoverWithoutAMedalIsNarrowerAndHidesItselfAfterItsHold) {
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::GiftPopover, rootObject);
    auto* popover = object->GetComponent<LeaderboardPlayerEntryGiftPopover>();
    // The natural widths are read before the first show; the expected popover widths below are
    // built from them.
    const float avatar = popover->_avatar.Get()->rect().width;
    const float medal = popover->_medal.Get()->rect().width;
    // A medal id of 0 means there is none: the medal's part is hidden, the popover is as wide as
    // the avatar with 12 on each side, and the arrow stays in the middle.
    popover->Show(0);
    EXPECT_FALSE(popover->HasMedal());
    EXPECT_FLOAT_EQ(popover->_rect.Get()->rect().width, avatar + 2 * 12);
    EXPECT_FALSE(popover->_medal.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popover->_arrow.Get()->anchoredPosition().x, 0);
    // 0.3 s of appearing and 5 s of hold end at 5.3 s. At 5.2 s the popover is still fully
    // visible, at 5.4 s it is fading, and at 5.7 s the object is switched off.
    backend.Run(5 * 60 + 12);  // 5.2 s
    EXPECT_TRUE(object->activeSelf()) << "still held";
    EXPECT_FLOAT_EQ(popover->_canvasGroup.Get()->alpha(), 1);
    backend.Run(12);  // 5.4 s
    EXPECT_LT(popover->_canvasGroup.Get()->alpha(), 1) << "hiding after 0.3 s in and 5 s held";
    backend.Run(18);  // 5.7 s
    EXPECT_FALSE(object->activeSelf());

    // With a medal the two pictures stand side by side with 12 between them and 15 at each end,
    // and the arrow moves aside so that it still points at the gift.
    popover->Show(2002);
    EXPECT_TRUE(popover->HasMedal());
    EXPECT_FLOAT_EQ(popover->_rect.Get()->rect().width, avatar + 12 + medal + 2 * 15);
    EXPECT_FLOAT_EQ(popover->_arrow.Get()->anchoredPosition().x, 34.45f);
    // Hiding without the animation takes effect in the same call, without a frame in between.
    popover->Hide(false);
    EXPECT_FALSE(object->activeSelf());
}

// The screens' sizes the pictures are drawn at; the small phone is checked, not saved.
struct PictureSize {
    // Pixels of the screen, which Start() turns into the resolution.
    int width, height;
    bool tablet, saved;
};
// The test parameters index this table, so the ranges used for the suites below must match its
// length.
constexpr PictureSize kPictureSizes[] = {
    {1080, 1920, false, true}, {1536, 2048, true, true}, {720, 1280, false, false}};

// Each size, theme and part draws in a test of its own, so a sharded run spreads them.
class TournamentCardPicturesTest : public TournamentScreensTest,
                                   public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

// The part chooses what goes on the page: 0 the ordinary cards, 1 the new card at rest and without
// connection, 2 the podium with the menu cards, 3 the new card in the middle of a move.
TEST_P(TournamentCardPicturesTest, CardPictures) {
    const PictureSize& s = kPictureSizes[std::get<0>(GetParam())];
    const int theme = std::get<1>(GetParam());
    const int part = std::get<2>(GetParam());
    // Part, size and theme are all in the name, so tests that run in parallel write different
    // files.
    const std::string suffix = std::string(part == 3   ? "board-"
                                           : part == 2 ? "podium-"
                                           : part      ? "b-"
                                                       : "a-") +
                               std::to_string(s.width) + "x" + std::to_string(s.height) + (theme ? "-dark" : "-light");
    SCOPED_TRACE(suffix);
    // The fixture has already started as a phone; this starts again at the size of the case.
    // Drawing is switched on afterwards, before the frames that the picture needs.
    Start(s.width, s.height, s.tablet);
    backend.EnableOffscreenRendering();
    themeManager->SetTheme(theme);
    // A page of the window colour with the cards in a column, as a result screen holds them.
    engine::GameObject* page = engine::GameObject::Create("CardsPage", rootObject);
    auto* pageRect = page->AddComponent<engine::RectTransform>();
    pageRect->SetAnchorMin({0, 0});
    pageRect->SetAnchorMax({1, 1});
    pageRect->SetSizeDelta({0, 0});
    page->AddComponent<engine::Image>()->SetColor(TournamentsColor("tn_window_bg", engine::Color::White()));
    auto* column = page->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildControlWidth(false);
    column->SetChildAlignment(engine::ChildAlignment::UpperCenter);
    column->SetSpacing(24);
    column->SetPadding({0, 0, 60, 0});
    // Declared outside the branches: the two boards are given bare pointers to these tournaments
    // and start to play only near the end of the test.
    std::shared_ptr<TournamentEvent> climbing, falling;
    WidgetLeaderboardView* climbingBoard = nullptr;
    WidgetLeaderboardView* fallingBoard = nullptr;
    // Configuration comes before the state, because whether the card is the new kind affects which
    // view the state brings up.
    auto card = [&](const std::shared_ptr<TournamentEvent>& event, bool isNew) {
        engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Widget, page);
        auto* widget = object->GetComponent<TournamentsWidgetController>();
        widget->Init();
        widget->SetWidgetConfiguration(isNew, false, LeaderboardType::None);
        widget->SetWidgetState(*event);
        return widget;
    };
    if (part == 2) {
        // The podium as it stands over the boards, the player second.
        engine::GameObject* top = engine::GameObject::Create("Top", page);
        top->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 420});
        top->AddComponent<engine::LayoutElement>()->SetPreferredHeight(420);
        auto* podium = engine::Resources::Instantiate(TournamentsWidgetTemplates::Podium, top)
                           ->GetComponent<TournamentsLeaderboardsPrizesContainer>();
        podium->Init(nullptr, false);
        podium->ConfigureView(s.tablet, false);
        podium->SetLeaderboard(Board(10, 1));
        podium->OnShow();
    } else if (part == 0) {
        // The three forms of the ordinary card: still calibrating, one board with its score row,
        // and two boards.
        card(MakeTournament(30, 12, true, 3), false);
        card(Moved(Host(), 11, 8, true, false), false);
        card(Moved(Host(), 4, 6, true, true), false);
    } else if (part == 1) {
        // The new card's board as it stands, and without connection.
        auto still = SeenThenMoved(Host(), 6, 6);
        auto* shown = card(still, true);
        // Seen place and present place are the same, so the board goes to its final order and the
        // picture shows it at rest.
        InitMiniBoard(shown, *still)->ShowLeaderboard(6, 6, still->Leaderboards()[0], still.get(), true, 0);
        card(Moved(Host(), 4, 6, true, true), true)->_animationState.Get()->ShowNoInternet();
    } else if (part == 3) {
        // The new card's board in the middle of the player's climb, and its fall from first.
        climbing = SeenThenMoved(Host(), 11, 8);
        // The board is set up after the card's own Init and state, so what the test builds is what
        // stays on it.
        climbingBoard = InitMiniBoard(card(climbing, true), *climbing);
        climbingBoard->ShowLeaderboard(11, 8, climbing->Leaderboards()[0], climbing.get(), true, 0);
        falling = SeenThenMoved(Host(), 0, 3);
        fallingBoard = InitMiniBoard(card(falling, true), *falling);
        fallingBoard->ShowLeaderboard(0, 3, falling->Leaderboards()[0], falling.get(), true, 0);
    }
    // The menu card running and finished, side by side.
    engine::GameObject* banners = nullptr;
    // Stays null for the other parts; the checks and the early break below rely on that.
    if (part == 2) banners = engine::GameObject::Create("Banners", page);
    if (banners) banners->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, s.tablet ? 200.0f : 300.0f});
    if (banners) {
        auto* row = banners->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetSpacing(40);
        row->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    }
    for (bool running : {true, false}) {
        if (!banners) break;
        engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::BannerView, banners);
        auto* view = object->GetComponent<TournamentsBannerView>();
        view->EnableActiveState(running);
        view->_timerLabel.Get()->SetText(running ? "2d 5h" : "0s");
        view->_descriptionLabel.Get()->SetText("Your score: 1,240");
        view->_badgeContainer.Get()->SetActive(running);
    }
    // Half a second to settle the layout first. The boards can copy the player's row only once it
    // is drawn.
    backend.Run(30);
    if (climbingBoard && fallingBoard) {
        climbingBoard->TryPlayAnimation();
        fallingBoard->TryPlayAnimation();
        // 45 frames are 0.75 s, inside the 1.3 s of scrolling, so the picture shows the rows on
        // their way.
        backend.Run(45);
    }
    // Goes through the cards that exist on the page, so a part without cards checks nothing here.
    for (auto* widget : engine::FindObjectsOfType<TournamentsWidgetController>())
        ExpectOnScreen(widget->_seeAllButton.Get()->gameObject()->GetComponent<engine::RectTransform>(),
                       "a card's button");
    // Comes after the position checks, so the small phone is still tested although no picture of
    // it is kept.
    if (!s.saved) return;
    auto saved = backend.SaveScreenshot(fs::path(TOURNAMENTS_TEST_OUTPUT) / ("tn-cards-" + suffix + ".png"));
    ASSERT_TRUE(saved) << saved.error().message;
}

// Three sizes, two themes and four parts make 24 tests.
INSTANTIATE_TEST_SUITE_P(EverySizeThemeAndPart, TournamentCardPicturesTest,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Values(0, 1), ::testing::Range(0, 4)));

class TournamentPicturesTest : public TournamentScreensTest,
                               public ::testing::WithParamInterface<std::tuple<int, int, const char*>> {};

TEST_P(TournamentPicturesTest, Pictures) {
    const PictureSize& s = kPictureSizes[std::get<0>(GetParam())];
    const int theme = std::get<1>(GetParam());
    const char* language = std::get<2>(GetParam());
    const bool arabic = std::string(language) == "ar";
    const std::string suffix =
        std::to_string(s.width) + "x" + std::to_string(s.height) + (theme ? "-dark" : "-light") + (arabic ? "-ar" : "");
    SCOPED_TRACE(suffix);
    // Language and theme are set only after the restart, since Start() makes a new theme manager
    // and a new localization controller.
    Start(s.width, s.height, s.tablet);
    backend.EnableOffscreenRendering();
    themeManager->SetTheme(theme);
    localization->SetLanguage(language);
    // The frames run even when nothing is saved, because the checks that follow need the window
    // settled. The return leaves only this helper.
    auto shot = [&](const std::string& name) {
        backend.Run(90);
        if (!s.saved) return;
        auto saved = backend.SaveScreenshot(fs::path(TOURNAMENTS_TEST_OUTPUT) / ("tn-" + name + "-" + suffix + ".png"));
        ASSERT_TRUE(saved) << saved.error().message;
    };
    // Closing takes time as well; the next window is opened only after the old one has gone.
    auto back = [&] {
        manager->Back(nullptr);
        backend.Run(45);
    };

    auto calibrating = MakeTournament(30, 12, true, 3);
    TournamentUISettings open;
    open.Tournament = calibrating;
    manager->Open<TournamentsCalibrationScreenController>(open, false);
    shot("calibration");
    ASSERT_EQ(Top(), "tournaments_calibration");
    auto* calibration = dynamic_cast<TournamentsCalibrationScreenController*>(manager->GetTop());
    ExpectOnScreen(calibration->_actionBtnRect.Get(), "calibration play");

    std::vector<TournamentsTutorialPage> pages(3);
    for (int i = 0; i < 3; ++i)
        pages[static_cast<std::size_t>(i)].TitleKey = "tournaments_tutorial_title_" + std::to_string(i + 1);
    // The tutorial opens on top of the calibration screen, which is why two windows have to be
    // closed afterwards.
    manager->Open<TournamentsTutorialPopUpVc>(
        TournamentsTutorialPopUpVc::MakeSettings(calibrating, pages, "tr_test", false, 0), true);
    shot("tutorial");
    back();
    back();

    // A long board with the player far down, in 58th place, so the pictures show the middle of the
    // list and not its top.
    auto tournament = MakeTournament(500, 57);
    open.Tournament = tournament;
    manager->Open<TournamentsLeaderboardsScreenController>(open, false);
    shot("leaderboards-tab0");
    auto* screen = dynamic_cast<TournamentsLeaderboardsScreenController*>(manager->GetTop());
    ASSERT_NE(screen, nullptr);
    ExpectOnScreen(screen->_actionBtnRect.Get(), "leaderboards play");
    screen->OnTabClicked(1);
    shot("leaderboards-tab1");
    // The screen is turned while the window is open and then turned back, so the later pictures
    // have their usual size. The button is checked in the turned state, where there is the least
    // height.
    if (s.tablet) {
        // A turn of the tablet re-lays the screen; nothing leaves it.
        engine::Screen::SetResolution(s.height, s.width);
        backend.Run(45);
        ExpectOnScreen(screen->_actionBtnRect.Get(), "leaderboards play after a turn");
        engine::Screen::SetResolution(s.width, s.height);
        backend.Run(45);
    }
    back();

    manager->Open<TournamentsLeaderboardsModalScreenController>(open, s.tablet);
    shot("modal");
    back();

    // The popup for next time belongs to a tournament whose boards the player has visited.
    tournament->SetVisitedLeaderboards(true);
    open.Tournament = tournament;
    manager->Open<TournamentsNextTimePopUpVc>(open, true);
    shot("next-time");
    back();

    auto medals = TournamentsPopupHelper::CreateMedalsPopupSettings(
        tournament, manager, {11, 12}, TournamentsWindowTemplates::AwardPage, false, 0, {});
    manager->Open<TournamentsFinishedWithMedals>(medals, true);
    auto* awards = dynamic_cast<TournamentsFinishedWithMedals*>(manager->GetTop());
    ASSERT_NE(awards, nullptr);
    // No loader is connected here, so the pages get their images directly and their loaders are
    // stopped by hand; otherwise the picture would show a loader.
    for (auto& [index, page] : awards->PageViews()) {
        page->SetImageSprite(
            TournamentsWindowTemplates::RankSprite(index == 0 ? TrophyType::Gold : TrophyType::Silver, 300));
        page->SetLoaderState(false);
    }
    shot("medals");
    back();

    // The popup's handler works on a module, so one is made just for the alert.
    TournamentsController module;
    SmthWrongPopUpHandler wrong(module);
    manager->Open<uielements::ZellPopupController>(wrong.MakePopupData([this] { manager->Back(nullptr); }, {}, {}),
                                                   true);
    shot("alert");
    back();
}

// Every size in both themes, and Arabic on the light phone that is saved.
std::vector<std::tuple<int, int, const char*>> PictureCases() {
    std::vector<std::tuple<int, int, const char*>> cases;
    for (int size = 0; size < 3; ++size)
        for (int theme : {0, 1}) {
            cases.emplace_back(size, theme, "en");
            const PictureSize& s = kPictureSizes[size];
            if (theme == 0 && !s.tablet && s.saved) cases.emplace_back(size, theme, "ar");
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySizeThemeAndLanguage, TournamentPicturesTest, ::testing::ValuesIn(PictureCases()));

// ---- gifts and the promotion ---------------------------------------------------------------

// A host's avatar store for the screens: loads wait until answered, and what goes back is kept.
class ScreensAvatarStore final : public IPlayerAvatarController {
public:
    bool AreAvatarsEnabled() const override { return true; }
    bool AreSpecialAvatarsEnabled() const override { return true; }
    std::string AvatarViewTemplate() const override { return {}; }
    std::shared_ptr<engine::Sprite> DefaultAvatarSprite() const override { return nullptr; }
    // Every request is noted, answered or not, so tests can count how often a view asks. Depending
    // on answerAtOnce the answer comes within the call or waits in `pending`.
    void LoadAvatar(std::uint32_t avatarId, LoadCallback callback) override {
        loads.push_back(avatarId);
        if (answerAtOnce) callback(true, Picture(avatarId));
        else pending.push_back(std::move(callback));
    }
    // The form with a user behaves the same here and goes through the same record.
    void LoadAvatar(const std::string&, bool, std::uint32_t avatarId, LoadCallback callback) override {
        LoadAvatar(avatarId, std::move(callback));
    }
    std::int32_t GetUserStage(const std::string&, bool) const override { return 0; }
    // Returned sprites are kept and not destroyed, so their number can be compared and their
    // pointers stay valid.
    void ReleaseAvatar(const std::shared_ptr<engine::Sprite>& sprite) override { released.push_back(sprite); }
    void CacheAvatars(const std::vector<std::uint32_t>&) override {}
    void ClaimAvatar(std::uint32_t, const std::string&) override {}
    void SetAvatar(std::uint32_t) override {}

    // Answers the oldest request. The callback is moved out and removed from the list before it
    // runs, because it may ask for another avatar and so change the list during the call.
    void Answer(bool success) {
        ASSERT_FALSE(pending.empty());
        auto next = std::move(pending.front());
        pending.erase(pending.begin());
        next(success, success ? Picture(7) : nullptr);
    }
    static std::shared_ptr<engine::Sprite> Picture(std::uint32_t id) {
        // Odd and even ids get different colours, so pictures show which avatar arrived.
        return engine::SpriteFactory::Circle(
            96, id % 2 ? engine::Color(0.95f, 0.55f, 0.2f, 1) : engine::Color(0.3f, 0.6f, 0.95f, 1));
    }

    bool answerAtOnce = false;
    std::vector<std::uint32_t> loads;
    std::vector<LoadCallback> pending;
    std::vector<std::shared_ptr<engine::Sprite>> released;
};

// The avatar controller over a store double, offering avatar 7 to the top `places` of the total
// board (or to the first place only).
struct OfferedAvatars {
    // The avatar controller gets a function that returns the address of `offered`, a member of
    // this very object. The object must therefore stay where it was built, which is why tests hold
    // it through a shared pointer and never move it.
    explicit OfferedAvatars(int places, TournamentsAvatarGiveType give = TournamentsAvatarGiveType::PrizePlace)
        : store(std::make_shared<ScreensAvatarStore>()) {
        offered[LeaderboardType::total_score] = {{7, LeaderboardType::total_score, places, 0, give}};
        avatars = std::make_unique<TournamentsAvatarController>([this] { return &offered; }, store);
    }
    // Declared first and so destroyed last: the controller goes before the offers and the store
    // that it reads.
    TournamentsAvatarController::OfferedAvatars offered;
    std::shared_ptr<ScreensAvatarStore> store;
    std::unique_ptr<TournamentsAvatarController> avatars;
};

// Kept by the fixture, as a module root would keep its avatar controller past its views.
OfferedAvatars& Keep(std::vector<std::shared_ptr<void>>& keep, std::shared_ptr<OfferedAvatars> offer) {
    // The list shares ownership, so the reference that is returned stays good after the parameter
    // is gone, until the fixture clears the list.
    keep.push_back(offer);
    return *offer;
}

LeaderboardPlayerEntryGift* MakeGift(engine::GameObject* parent, TournamentsAvatarController* avatars,
                                     GiftMedalImages medals = {}) {
    engine::GameObject* object = engine::Resources::Instantiate(TournamentsWidgetTemplates::Gift, parent);
    auto* gift = object->GetComponent<LeaderboardPlayerEntryGift>();
    // The controller and the medal hooks have to be in place before the gift is switched on. A
    // null controller is a valid choice for a gift without avatars.
    gift->Initialize(false, 0, avatars, std::move(medals), nullptr);
    gift->SetState(true);
    return gift;
}

engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
    // Corners 0 and 2 lie opposite each other, so their middle is the centre whatever the
    // rectangle's pivot is.
    const auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(TournamentScreensTest, ARowGiftAsksForItsAvatarAgainEveryFiveSecondsUntilItArrives) {
    OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(3));
    auto* gift = MakeGift(rootObject, offer.avatars.get());
    // Setting the id makes the request at once; the loader runs until a picture arrives.
    gift->SetAvatarId(7);
    ASSERT_EQ(offer.store->loads.size(), 1u);
    EXPECT_TRUE(gift->_loader.Get()->activeSelf());
    offer.store->Answer(false);
    EXPECT_TRUE(gift->IsRetrying());
    // 290 frames are 4.83 s, still short of the wait. The 12 frames after the next check bring it
    // to 302, just over 5 s, and the second request is out.
    backend.Run(4 * 60 + 50);  // 4.83 s
    EXPECT_EQ(offer.store->loads.size(), 1u) << "nothing asked before the 5 s wait";
    backend.Run(12);
    ASSERT_EQ(offer.store->loads.size(), 2u);
    offer.store->Answer(false);
    backend.Run(5 * 60 + 2);
    ASSERT_EQ(offer.store->loads.size(), 3u) << "a failure is asked again without end";
    offer.store->Answer(true);
    EXPECT_TRUE(gift->HasAvatarSprite());
    EXPECT_NE(gift->GetAvatarSprite(), nullptr);
    EXPECT_FALSE(gift->_loader.Get()->activeSelf());
    // Eleven seconds would hold two more waits, so an unstopped timer would show up as extra
    // requests.
    backend.Run(11 * 60);
    EXPECT_EQ(offer.store->loads.size(), 3u) << "once it has arrived, nothing more";
    EXPECT_FALSE(gift->IsRetrying());

    // A new avatar lets the old sprite go back to the store.
    offer.store->answerAtOnce = true;
    gift->SetAvatarId(8);
    EXPECT_EQ(offer.store->released.size(), 1u);
    EXPECT_TRUE(gift->HasAvatarSprite());
}

TEST_F(TournamentScreensTest, TheGiftAppearsAndGoesWithItsFadeAndScale) {
    OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(3));
    auto* gift = MakeGift(rootObject, offer.avatars.get());
    gift->SetState(false);
    int afterActive = 0;
    auto appear = engine::Tweens::Sequence();
    // The starting values, alpha 0 and scale 0.8, are set while the animation is being put
    // together, before a frame has run. The gift therefore cannot flash at full size for one
    // frame.
    gift->AppendGiftStateAnimation(true, true, appear, [&] { ++afterActive; });
    EXPECT_FLOAT_EQ(gift->_canvasGroup.Get()->alpha(), 0);
    EXPECT_FLOAT_EQ(gift->transform()->localScale().x, 0.8f);
    backend.Run(30);
    EXPECT_TRUE(gift->IsActive());
    EXPECT_EQ(afterActive, 1);
    EXPECT_FLOAT_EQ(gift->_canvasGroup.Get()->alpha(), 1);
    EXPECT_FLOAT_EQ(gift->transform()->localScale().x, 1);

    auto go = engine::Tweens::Sequence();
    // An empty callback is allowed for the way out. The scale must be back at 1 once the gift is
    // gone, since the row it belongs to is used again.
    gift->AppendGiftStateAnimation(false, false, go, nullptr);
    backend.Run(30);
    EXPECT_FALSE(gift->IsActive());
    EXPECT_FLOAT_EQ(gift->transform()->localScale().x, 1) << "reset for its next appearance";

    gift->SetState(true);
    auto grow = engine::Tweens::Sequence();
    // This animation starts smaller, at half size, and changes the scale of a gift that is already
    // on.
    gift->AppendGiftScaleAnimation(grow);
    EXPECT_FLOAT_EQ(gift->transform()->localScale().x, 0.5f);
    backend.Run(30);
    EXPECT_FLOAT_EQ(gift->transform()->localScale().x, 1);
}

TEST_F(TournamentScreensTest, AGiftTapOpensThePopoverWithTheAvatarAndTheMedal) {
    OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(3));
    offer.store->answerAtOnce = true;
    std::vector<std::uint32_t> medalLoads;
    std::vector<std::shared_ptr<engine::Sprite>> medalsBack;
    // Holds the answer to the latest medal request only, as the popover asks for one at a time.
    std::function<void(std::shared_ptr<engine::Sprite>)> medalArrives;
    GiftMedalImages medals;
    medals.load = [&](std::uint32_t id, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
        medalLoads.push_back(id);
        medalArrives = std::move(done);
    };
    medals.unload = [&](const std::shared_ptr<engine::Sprite>& sprite) { medalsBack.push_back(sprite); };
    auto* gift = MakeGift(rootObject, offer.avatars.get(), medals);
    // The ids are set before the tap, because the popover is filled from them when it opens. The
    // medal's picture is asked for only then.
    gift->SetMedalId(2002);
    gift->SetAvatarId(7);
    auto* popover = gift->_popover.Get();
    ASSERT_NE(popover, nullptr);
    gift->_button.Get()->onClick.Raise();
    EXPECT_TRUE(popover->gameObject()->activeSelf());
    EXPECT_TRUE(popover->HasMedal());
    EXPECT_EQ(medalLoads, std::vector<std::uint32_t>({2002}));
    auto* medalPart = popover->_medalPart.Get();
    auto* avatarPart = popover->_avatarPart.Get();
    // The two halves load separately. The avatar is answered within the call and shows at once,
    // while the medal's half still has its loader.
    EXPECT_TRUE(medalPart->_loader.Get()->activeSelf()) << "the medal's loader until its image arrives";
    EXPECT_TRUE(avatarPart->HasSprite());
    EXPECT_FALSE(avatarPart->_loader.Get()->activeSelf());
    medalArrives(TournamentsWindowTemplates::RankSprite(TrophyType::Gold, 40));
    EXPECT_TRUE(medalPart->HasSprite());
    EXPECT_FALSE(medalPart->_loader.Get()->activeSelf());

    // A thumbnail that comes after the popover moved on goes straight back.
    popover->Hide(false);
    gift->SetMedalId(2003);
    gift->_button.Get()->onClick.Raise();
    // The answer is taken out first and the medal's half is cleared before it comes. It then
    // belongs to a request nobody waits for, and its sprite must go back at once; the count is
    // compared before and after because the steps above may already have returned one.
    auto late = std::move(medalArrives);
    popover->_medalPart.Get()->Clear();
    const std::size_t back = medalsBack.size();
    late(TournamentsWindowTemplates::RankSprite(TrophyType::Silver, 40));
    EXPECT_EQ(medalsBack.size(), back + 1);

    // Hiding the row lets the popover's avatar go.
    gift->OnHide();
    EXPECT_FALSE(avatarPart->HasSprite());
}

TEST_F(TournamentScreensTest, ATapOutsideThePopoverClosesItAndPressesWhatLiesUnderExceptTheModalClose) {
    struct Case {
        const char* what;
        bool tagged;
        int pressed;
    };
    // The same tap in two situations. An ordinary button under the popover is pressed by it; the
    // tagged close button of the modal board is not, so one tap cannot close both the popover and
    // the board.
    const Case cases[] = {{"an ordinary button", false, 1}, {"the modal board's close", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* target = engine::GameObject::Create("Under", rootObject);
        auto* rect = target->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({150, 150});
        target->AddComponent<engine::Image>();
        auto* button = target->AddComponent<engine::Button>();
        if (c.tagged) target->AddComponent<TournamentsLeaderboardsModalWindowCloseButtonTag>();
        int pressed = 0;
        auto connection = button->onClick.Connect([&] { ++pressed; });
        OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(3));
        auto* gift = MakeGift(rootObject, offer.avatars.get());
        gift->_button.Get()->onClick.Raise();
        auto* popover = gift->_popover.Get();
        // Half a second lets the popover finish its appearance, so the tap meets an open popover.
        backend.Run(30);
        ASSERT_TRUE(popover->gameObject()->activeSelf());

        // The point is taken from the laid-out rectangle, so it hits the button however anchors
        // and pivot place it.
        const engine::Vector2 at = ScreenCentre(*rect);
        // Press and release are two touches with a frame between them, as a finger would give. The
        // frames after the release leave time for the popover to go.
        engine::EventSystem::current()->InjectTouch(1, engine::EventSystem::TouchPhase::Began, at);
        backend.Run(1);
        engine::EventSystem::current()->InjectTouch(1, engine::EventSystem::TouchPhase::Ended, at);
        backend.Run(30);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_FALSE(popover->gameObject()->activeSelf()) << "the tap closed the popover";
        // Both go at once, so the next case has neither a second button under the same point nor a
        // popover from before.
        engine::DestroyImmediate(target);
        engine::DestroyImmediate(gift->gameObject());
    }
}

TEST_F(TournamentScreensTest, RowsOfPrizePlacesCarryTheGiftAndOthersNone) {
    struct Case {
        const char* what;
        int places;
        TournamentsAvatarGiveType give;
        bool store;
        std::vector<bool> gifts;  // rows 0 to 4
    };
    // A gift depends on the place only for the two offers that name places: the first three rows
    // for prize places, the first row alone for the first place even though `places` is 3. An
    // offer for a minimum score puts none on the rows, and neither does a board without a store.
    const Case cases[] = {
        {"no store", 3, TournamentsAvatarGiveType::PrizePlace, false, {false, false, false, false, false}},
        {"top three", 3, TournamentsAvatarGiveType::PrizePlace, true, {true, true, true, false, false}},
        {"first place", 3, TournamentsAvatarGiveType::FirstPlace, true, {true, false, false, false, false}},
        {"a minimum score", 3, TournamentsAvatarGiveType::MinScore, true, {false, false, false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(c.places, c.give));
        // Old and new rank are both 12, so nothing animates. The scroll to rank 0 brings the prize
        // rows into view, where the list has views for them.
        auto* view = MakeBoard(Board(30, 12), 12, 12, false, c.store ? offer.avatars.get() : nullptr);
        view->ShowLeaderboard(LeaderboardsOpenData(12, 12), Board(30, 12));
        view->ForceScrollToRank(0);
        backend.Run(5);
        auto* list = view->List();
        for (int i = 0; i < 5; ++i) {
            auto* row = list->ItemView(i);
            ASSERT_NE(row, nullptr) << i;
            // The row's answer and the state of its gift are compared separately: a re-used row
            // may own a gift object that is switched off.
            EXPECT_EQ(row->HasGiftToReceive(), c.gifts[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(row->Gift() && row->Gift()->IsActive(), c.gifts[static_cast<std::size_t>(i)]) << i;
        }
        // Medal 11 comes from the rank data in MakeBoard. The name of a row with a gift has less
        // room than that of row 4, which has none.
        if (c.store && c.give == TournamentsAvatarGiveType::PrizePlace) {
            // Gold's gift holds its medal; the names make room for the gifts.
            EXPECT_EQ(list->ItemView(0)->Gift()->MedalId(), 11u);
            EXPECT_LT(list->ItemView(0)->username.Get()->rectTransform()->rect().width,
                      list->ItemView(4)->username.Get()->rectTransform()->rect().width);
        }
        engine::DestroyImmediate(view->transform()->parent()->gameObject());
    }
}

TEST_F(TournamentScreensTest, GiftsFlyOneAfterAnotherAndLandTogether) {
    OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(4));
    offer.store->answerAtOnce = true;
    engine::GameObject* canvas = engine::GameObject::Create("FlightCanvas", rootObject);
    auto* canvasRect = canvas->AddComponent<engine::RectTransform>();
    canvasRect->SetAnchorMin({0, 0});
    canvasRect->SetAnchorMax({1, 1});
    canvasRect->SetSizeDelta({0, 0});
    std::vector<FlyGiftTarget> targets;
    for (int i = 0; i < 4; ++i) {
        auto* gift = MakeGift(canvas, offer.avatars.get());
        gift->SetAvatarId(7);
        // All gifts hang from the same anchor, each 200 lower than the one before, so every flight
        // has its own end point.
        gift->RectTransform()->SetAnchorMin({0.8f, 0.8f});
        gift->RectTransform()->SetAnchorMax({0.8f, 0.8f});
        gift->RectTransform()->SetAnchoredPosition({0, -200.0f * static_cast<float>(i)});
        targets.push_back({engine::Ref<LeaderboardPlayerEntryGift>(gift)});
    }
    engine::GameObject* origin = engine::GameObject::Create("FlyGift", canvas);
    auto* originRect = origin->AddComponent<engine::RectTransform>();
    originRect->SetAnchorMin({0.5f, 0.5f});
    originRect->SetAnchorMax({0.5f, 0.5f});
    auto* flight = origin->AddComponent<TournamentsFlyGiftAnimation>();
    flight->_itemTemplate = TournamentsWidgetTemplates::FlyGiftItem;
    // One frame places gifts and origin, since the flight is worked out from their positions on
    // the screen.
    backend.Run(1);
    auto sequence = flight->CreateFlyAnimation(targets, 10);
    const auto& items = flight->Items();
    ASSERT_EQ(items.size(), 4u);
    // Items were made lowest row first: items[0] flies to the fourth gift.
    std::vector<engine::Vector3> starts;
    for (const auto& item : items) starts.push_back(item->transform()->position());
    // The items lie on top of one another at the start, so one shadow is enough. The sorting order
    // runs down from 13 to the given base of 10, with the item that leaves first on top.
    EXPECT_TRUE(items[0]->_shadow.Get()->activeSelf());
    for (std::size_t k = 1; k < items.size(); ++k) EXPECT_FALSE(items[k]->_shadow.Get()->activeSelf()) << k;
    EXPECT_EQ(items[0]->_canvas.Get()->sortingOrder(), 13);
    EXPECT_EQ(items[3]->_canvas.Get()->sortingOrder(), 10);
    // Starts are 0.1 s apart while all flights end at 0.9 s, so the times in the air are 0.6, 0.5,
    // 0.4 and 0.3 s. Each item is checked shortly before and shortly after its start.
    const float startTimes[] = {0.3f, 0.4f, 0.5f, 0.6f};
    for (std::size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        // Jumps straight to a moment of the sequence without running frames, which makes the check
        // independent of the frame length.
        sequence.Goto(startTimes[k] - 0.02f);
        EXPECT_FLOAT_EQ(items[k]->transform()->position().x, starts[k].x) << "not yet on its way";
        sequence.Goto(startTimes[k] + 0.05f);
        EXPECT_NE(items[k]->transform()->position().x, starts[k].x) << "on its way";
    }
    sequence.Goto(0.9f);
    for (std::size_t k = 0; k < items.size(); ++k) {
        SCOPED_TRACE(k);
        // Items are in reverse order of the targets, so item k belongs to gift 3 - k. At the end
        // each one has reached its gift and has faded out.
        const engine::Vector2 target = ScreenCentre(*targets[3 - k].gift->RectTransform());
        EXPECT_NEAR(items[k]->transform()->position().x, target.x, 0.5f);
        EXPECT_NEAR(items[k]->transform()->position().y, target.y, 0.5f);
        EXPECT_NEAR(items[k]->CanvasGroup()->alpha(), 0, 1e-3f);
    }
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.9f);
    // The sequence already stands at its end, so playing it for a few frames only has to run the
    // finish: the items are removed and the real gifts are switched on in their place.
    sequence.Play();
    backend.Run(10);
    EXPECT_TRUE(flight->Items().empty()) << "the items go when the flight ends";
    for (const auto& target : targets) EXPECT_TRUE(target.gift->IsActive());
}

TEST(TournamentsFlyGift, NoEntriesGiveAnEmptyFlight) {
    engine::Engine::Reset();
    engine::GameObject* object = engine::GameObject::Create("FlyGift");
    object->AddComponent<engine::RectTransform>();
    auto* flight = object->AddComponent<TournamentsFlyGiftAnimation>();
    // With no entries there is nothing to build, so a template name that does not exist must not
    // matter.
    flight->_itemTemplate = "no such template";
    auto sequence = flight->CreateFlyAnimation({}, 0);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0);
    EXPECT_TRUE(flight->Items().empty());
    engine::Engine::Reset();
}

TEST_F(TournamentScreensTest, ThePromotionTellsWhatTheBoardOffersAndItsCloseRunsOnce) {
    struct Case {
        const char* what;
        TournamentsAvatarGiveType give;
        int maxPlace;
        const char* customKey;
        std::string description;
    };
    // A custom key takes the place of the text that the kind of offer would give: the third case
    // is a prize place up to 3, yet shows the custom promise. A minimum score has no text of its
    // own and leaves the description empty.
    const Case cases[] = {
        {"prize places", TournamentsAvatarGiveType::PrizePlace, 10, "", "Finish in the top 10 to win this avatar"},
        {"first place", TournamentsAvatarGiveType::FirstPlace, 1, "", "Finish first to win this avatar"},
        {"a custom key", TournamentsAvatarGiveType::PrizePlace, 3, "tournaments_promo_custom", "A custom promise"},
        {"a minimum score", TournamentsAvatarGiveType::MinScore, 0, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own offer and store, so the request answered below is the one this
        // popup made.
        OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(c.maxPlace, c.give));
        int closed = 0;
        TournamentsAvatarsPromotionPopupSettings promotion;
        promotion.AvatarInfo = {7, LeaderboardType::total_score, c.maxPlace, 0, c.give};
        promotion.CustomDescriptionKey = c.customKey;
        promotion.AvatarController = offer.avatars.get();
        promotion.LocalizationController = std::make_shared<TournamentsLocalizationController>(localization.get());
        promotion.CurrentTournament = MakeTournament(20, 4);
        promotion.Placement = "total_score";
        promotion.OnCloseClicked = [&] { ++closed; };
        manager->Open<TournamentsAvatarsPromotionPopup>(promotion, true);
        backend.Run(30);
        ASSERT_EQ(Top(), "tournaments_avatars_promotion_pop_up");
        auto* popup = dynamic_cast<TournamentsAvatarsPromotionPopup*>(manager->GetTop());
        EXPECT_EQ(popup->_description.Get()->text(), c.description);
        EXPECT_TRUE(popup->_loader.Get()->activeSelf()) << "the loader until the avatar arrives";
        // The store has held the request since the popup opened; answering it stops the loader
        // without another frame.
        offer.store->Answer(true);
        EXPECT_FALSE(popup->_loader.Get()->activeSelf());
        EXPECT_FALSE(popup->_timer.Get()->text().empty()) << "the countdown runs";
        // The button closes the window as well as reporting the click. The count of 1 shows that
        // both ways together call the handler once.
        popup->_okButton.Get()->onClick.Raise();
        backend.Run(30);
        EXPECT_EQ(closed, 1);
        EXPECT_NE(Top(), "tournaments_avatars_promotion_pop_up");
    }
}

TEST(TournamentsPromotionLayout, WidthAndHeightFollowTheScreenAndTheTexts) {
    engine::Engine::Reset();
    auto& layout =
        *engine::GameObject::Create("Layout")->AddComponent<TournamentsAvatarsPromotionPopupLayoutConfigurator>();
    // The width is the screen's less 32, held between 288 and 327: a screen of 330 gives 298, 300
    // would give 268 and is raised to 288, and 400 would give 368 and is cut to 327.
    EXPECT_FLOAT_EQ(layout.ContentWidth(400), 327);
    EXPECT_FLOAT_EQ(layout.ContentWidth(330), 298);
    EXPECT_FLOAT_EQ(layout.ContentWidth(300), 288) << "never below its minimum";
    // The two arguments add the same amount per line: 448 for one and one, and 20 more for each
    // further line, so 3 with 1 and 2 with 2 both come to 488.
    EXPECT_FLOAT_EQ(layout.Height(1, 1), 448);
    EXPECT_FLOAT_EQ(layout.Height(3, 1), 488);
    EXPECT_FLOAT_EQ(layout.Height(2, 2), 488);
    engine::Engine::Reset();
}

TEST_F(TournamentScreensTest, GiftPictures) {
    struct Size {
        int width, height;
        bool tablet;
    };
    const Size sizes[] = {{1080, 1920, false}, {1536, 2048, true}};
    for (const Size& s : sizes)
        for (int theme : {0, 1})
            for (const char* language : {"en", "ar"}) {
                const bool arabic = std::string(language) == "ar";
                // Arabic is drawn for the light phone only, so the loops make five rounds: two
                // sizes in two themes, plus that one.
                if (arabic && (theme != 0 || s.tablet)) continue;
                const std::string suffix = std::to_string(s.width) + "x" + std::to_string(s.height) +
                                           (theme ? "-dark" : "-light") + (arabic ? "-ar" : "");
                SCOPED_TRACE(suffix);
                Start(s.width, s.height, s.tablet);
                backend.EnableOffscreenRendering();
                themeManager->SetTheme(theme);
                localization->SetLanguage(language);
                OfferedAvatars& offer = Keep(keepAlive, std::make_shared<OfferedAvatars>(3));
                // Loads are answered within the call, so no loader is left in the pictures.
                offer.store->answerAtOnce = true;
                auto shot = [&](const std::string& name) {
                    backend.Run(40);
                    auto saved = backend.SaveScreenshot(fs::path(TOURNAMENTS_TEST_OUTPUT) /
                                                        ("tn-" + name + "-" + suffix + ".png"));
                    ASSERT_TRUE(saved) << saved.error().message;
                };

                // A board whose top three win the avatar, the third's popover open. A bare board has no
                // window to mirror it, so the right-to-left picture is the promotion's only.
                if (!arabic) {
                    // The board is placed without a window, so this page supplies the background
                    // colour behind it.
                    engine::GameObject* page = engine::GameObject::Create("Page", rootObject);
                    auto* pageRect = page->AddComponent<engine::RectTransform>();
                    pageRect->SetAnchorMin({0, 0});
                    pageRect->SetAnchorMax({1, 1});
                    pageRect->SetSizeDelta({0, 0});
                    page->AddComponent<engine::Image>()->SetColor(
                        TournamentsColor("tn_window_bg", engine::Color::White()));
                    auto* view = MakeBoard(Board(40, 5), 5, 5, false, offer.avatars.get());
                    view->ShowLeaderboard(LeaderboardsOpenData(5, 5), Board(40, 5));
                    view->ForceScrollToRank(0);
                    backend.Run(5);
                    auto* third = view->List()->ItemView(2);
                    ASSERT_NE(third, nullptr);
                    ASSERT_NE(third->Gift(), nullptr);
                    // The board's configuration carries no medal images, so the popover is given
                    // its own source before it opens. It answers at once, which has the medal in
                    // place for the picture.
                    GiftMedalImages medals;
                    medals.load = [](std::uint32_t, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
                        done(TournamentsWindowTemplates::RankSprite(TrophyType::Silver, 120));
                    };
                    third->Gift()->_popover.Get()->Init(false, 0, offer.avatars.get(), medals);
                    third->Gift()->_button.Get()->onClick.Raise();
                    shot("gifts");
                    ExpectOnScreen(third->Gift()->_popover.Get()->_rect.Get(), "the popover");
                    // The board sits in a canvas of its own, so its parent is removed together
                    // with the page; neither may show behind the promotion.
                    engine::DestroyImmediate(view->transform()->parent()->gameObject());
                    engine::DestroyImmediate(page);
                }

                TournamentsAvatarsPromotionPopupSettings promotion;
                promotion.AvatarInfo = {7, LeaderboardType::total_score, 3, 0, TournamentsAvatarGiveType::PrizePlace};
                promotion.AvatarController = offer.avatars.get();
                promotion.LocalizationController =
                    std::make_shared<TournamentsLocalizationController>(localization.get());
                promotion.CurrentTournament = MakeTournament(20, 4);
                // The popup's countdown needs a server time. It gets the fixture's, so the time
                // left is measured within the tournament and not against the machine's date.
                promotion.TimeStampController = std::make_shared<TimeStampController>();
                promotion.TimeStampController->UpdateTimeStamp(now);
                manager->Open<TournamentsAvatarsPromotionPopup>(promotion, true);
                shot("promotion");
                auto* popup = dynamic_cast<TournamentsAvatarsPromotionPopup*>(manager->GetTop());
                ASSERT_NE(popup, nullptr);
                // Checked in every round, Arabic included, as the popup's height follows the
                // length of its texts.
                ExpectOnScreen(popup->_okButton.Get()->gameObject()->GetComponent<engine::RectTransform>(),
                               "the promotion's button");
                manager->Back(nullptr);
                backend.Run(30);
            }
}

}  // namespace
}  // namespace tournaments
