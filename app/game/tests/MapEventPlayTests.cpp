// The map event as a player meets it on a fresh machine, headless against the loopback back-end
// with the test clock: the menu's map banner, a tap that waits for the packages and opens the map
// with its tutorial, Play on the current level, the match won through the screen, the result page
// in the event's colours, and back on the map the rewards popup with the hint stock grown.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "engine/android/DesktopAnalyticsHost.hpp"
#include "engine/android/DesktopDevice.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/DataManagers.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/PackagesUtils.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonFinishPopupVc.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"
#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"
#include "modules/events_map/MapCommon/MapPooledViews.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"
#include "modules/events_map/MapSimple/Event/MapSimpleEvent.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventScreen.hpp"
#include "modules/events_map/MapSimpleController.hpp"
#include "modules/themes/Models/ThemesDataController.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DevServer.hpp"
#include "tools/devserver/LiveopsService.hpp"
#include "tools/devserver/MapEventService.hpp"
#include "tools/devserver/QgasService.hpp"

namespace {

using playtest::Click;
using playtest::Step;
using playtest::Top;
using playtest::TopAs;
using playtest::TopId;
using playtest::Wait;

// The machine zone's offset from UTC at `unix`, as the server reads its local day.
std::chrono::seconds LocalOffset(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

// As when the player comes back to the app: it loses and gains the focus.
void ComeBack() {
    engine::Application::RaiseFocusChanged(false);
    Step(2);
    engine::Application::RaiseFocusChanged(true);
}

class MapPlay : public ::testing::Test {
protected:
    void SetUp() override {
        awards = devserver::AwardsService::WithDefaultContent();
        awards->Install(server);
        auto packages = devserver::QgasService::FromContent();
        ASSERT_TRUE(packages) << packages.error().message;
        (*packages)->Install(server);
        liveops->Install(server);
        ASSERT_TRUE(devserver::ServeMapEvent(*liveops, devserver::DevServer::DefaultContentDirectory()));
        const auto listening = server.Start();
        ASSERT_TRUE(listening) << listening.error().message;
        // One profile per test: a test starts from a fresh machine whatever ran before it.
        profile =
            std::filesystem::temp_directory_path() / ("game-map-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(profile);
        Start();
    }
    void TearDown() override {
        process.Stop();
        // The map's records stay open across starts in one process; the next start reads its own.
        events_map::ResetMapSimpleProvidersForTests();
        server.Stop();
        playtest::RemoveProfile(profile);
    }

    void Start(const std::string& width = "1080", const std::string& height = "1920", const std::string& dpi = "420") {
        ASSERT_TRUE(process.Start(profile, server.BaseUrl(), {width, height, dpi}));
    }
    void Restart(const std::string& width = "1080", const std::string& height = "1920",
                 const std::string& dpi = "420") {
        process.Stop();
        // As a new process would: the records are read again from the profile.
        events_map::ResetMapSimpleProvidersForTests();
        ASSERT_NO_FATAL_FAILURE(Start(width, height, dpi));
    }
    // The banner's tap up to the map screen, through the first visit's tutorial.
    static void OpenMap(events_map::MapSimpleEventScreenVc*& screen) {
        screen = nullptr;
        ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
            << "top: " << TopId();
        Step(30);
        // A tap the carousel took for the start of a swipe opens nothing: the player taps again,
        // three seconds later, while the menu is still on top.
        int frames = 0;
        ASSERT_TRUE(Wait(
            [&frames] {
                if (TopAs<events_map::MapSimpleEventScreenVc>() != nullptr) return true;
                if (frames++ % 180 == 0 && TopAs<game::MainMenuWindowController>() && Banner())
                    (void)Click(Banner()->_button.Get());
                return false;
            },
            6000))
            << "top: " << TopId();
        auto* shown = TopAs<events_map::MapSimpleEventScreenVc>();
        if (shown->IsWaitTutorial()) {
            ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonTutorialPopupVc>() != nullptr; }, 600))
                << "top: " << TopId();
            ASSERT_TRUE(PageThrough<events_core::CommonTutorialPopupVc>());
        }
        ASSERT_TRUE(Wait([shown] { return TopAs<events_map::MapSimpleEventScreenVc>() == shown; }, 600))
            << "top: " << TopId();
        ASSERT_TRUE(Wait([shown] { return !shown->IsMapAnimating(); }, 1800));
        screen = shown;
    }

    static events_map::MapSimpleEventBanner* Banner() {
        for (auto* banner : engine::FindObjectsOfType<events_map::MapSimpleEventBanner>())
            if (banner->gameObject()->activeInHierarchy()) return banner;
        return nullptr;
    }
    static std::shared_ptr<events_map::MapSimpleEvent> Event() {
        auto* controller = events_map::MapSimpleController::Instance();
        if (!controller) return nullptr;
        const auto events = controller->Processor().Events();
        return events.empty() ? nullptr : events.front();
    }
    static void Shoot(const std::string& name) { playtest::Shoot("map_" + name + ".png"); }
    // Nothing the player needs leaves the window: the buttons, the title, the countdown and the
    // current level with its play button.
    static void ExpectInsideTheWindow(events_map::MapSimpleEventScreenVc& screen) {
        auto* root = engine::RectTransform::Of(screen.transform());
        const engine::Rect window = root->rect();
        auto* level = screen.CurrentLevelView();
        ASSERT_NE(level, nullptr);
        for (engine::Component* part : std::initializer_list<engine::Component*>{
                 screen._backButton.Get(), screen._infoButton.Get(), screen._title.Get(), screen._timer.Get(), level,
                 level->_button.Get()}) {
            ASSERT_NE(part, nullptr);
            for (const auto& corner : engine::RectTransform::Of(part->transform())->GetWorldCorners()) {
                const engine::Vector3 local = root->transform()->InverseTransformPoint(corner);
                EXPECT_GE(local.x, window.x - 0.5f) << part->gameObject()->name();
                EXPECT_LE(local.x, window.x + window.width + 0.5f) << part->gameObject()->name();
                EXPECT_GE(local.y, window.y - 0.5f) << part->gameObject()->name();
                EXPECT_LE(local.y, window.y + window.height + 0.5f) << part->gameObject()->name();
            }
        }
    }
    // An element's rectangle in the screen's own units.
    static engine::Rect InWindow(events_map::MapSimpleEventScreenVc& screen, const engine::RectTransform& rect) {
        auto* root = engine::RectTransform::Of(screen.transform());
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool first = true;
        for (const auto& corner : rect.GetWorldCorners()) {
            const engine::Vector3 c = root->transform()->InverseTransformPoint(corner);
            minX = first ? c.x : std::min(minX, c.x);
            maxX = first ? c.x : std::max(maxX, c.x);
            minY = first ? c.y : std::min(minY, c.y);
            maxY = first ? c.y : std::max(maxY, c.y);
            first = false;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // The header's share of the window's height, and how many levels the map shows whole.
    struct Room {
        float header = 0;
        int levels = 0;
    };
    static Room RoomOnTheMap(events_map::MapSimpleEventScreenVc& screen) {
        Room room;
        const engine::Rect window = engine::RectTransform::Of(screen.transform())->rect();
        const auto* header = engine::RectTransform::Of(screen._title->gameObject()->parent()->transform());
        room.header = InWindow(screen, *header).height / window.height;
        auto* map = screen._map.Get();
        if (!map || !map->_scrollRect || !map->_scrollRect->viewport()) return room;
        const engine::Rect view = InWindow(screen, *map->_scrollRect->viewport());
        for (auto* level : engine::FindObjectsOfType<events_map::MapLevelPooledVc>()) {
            if (!level->gameObject()->activeInHierarchy()) continue;
            const engine::Rect r = InWindow(screen, *engine::RectTransform::Of(level->_button->transform()));
            if (r.y >= view.y - 0.5f && r.yMax() <= view.yMax() + 0.5f && r.x >= view.x - 0.5f &&
                r.xMax() <= view.xMax() + 0.5f)
                ++room.levels;
        }
        return room;
    }
    // The paged popup's pages through its button until it closes.
    template <class T>
    static bool PageThrough() {
        for (int i = 0; i < 12; ++i) {
            auto* popup = TopAs<T>();
            if (!popup) return true;
            Step(40);
            if (!popup->_button || !Click(popup->_button->Button())) return false;
            Step(40);
        }
        return !TopAs<T>();
    }

    // Play on the screen, the match won through its buttons, up to its result page.
    void PlayAndWin(events_map::MapSimpleEventScreenVc* screen, game::WinScreenView*& page) {
        ASSERT_NE(screen, nullptr);
        const int opened = app::PlayScenes::MatchesOpened();
        // The map's own button on the current level, once the step it came back with has played.
        ASSERT_TRUE(Wait([&] { return !screen->IsMapAnimating() && screen->CurrentLevelView(); }, 1800));
        events_map::MapLevelPooledVc* level = screen->CurrentLevelView();
        EXPECT_EQ(level->State(), events_map::MapLevelStateType::Current);
        ASSERT_TRUE(Click(level->_button.Get()));
        ASSERT_TRUE(Wait([&] { return app::PlayScenes::MatchesOpened() > opened; }, 1800)) << "top: " << TopId();
        bool completed = false;
        for (int turns = 0; turns < 60 && !completed; ++turns) {
            ASSERT_TRUE(playtest::WaitForTurn(1800)) << "turn " << turns;
            game::GameInstance& match = *app::PlayScenes::Match();
            playtest::LayRightTiles(match);
            auto submits = engine::FindObjectsOfType<game::SubmitButton>();
            ASSERT_EQ(submits.size(), 1u);
            ASSERT_TRUE(engine::UiTestDriver().Click(submits[0]->_button->gameObject()));
            for (int i = 0; i < 1800; ++i) {
                if (match.Grid().IsGameCompleted()) completed = true;
                if (completed || (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable()))
                    break;
                Step();
            }
        }
        ASSERT_TRUE(completed);
        page = nullptr;
        ASSERT_TRUE(Wait(
            [&] {
                auto pages = engine::FindObjectsOfType<game::WinScreenView>();
                page = pages.empty() ? nullptr : pages[0];
                return page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1;
            },
            3600));
        Step(60);
        if (TopId() == "rate_us_filtered") {
            ASSERT_TRUE(engine::UiTestDriver().Click("Close"));
            Step(30);
        }
    }

    devserver::DevServer server;
    std::shared_ptr<devserver::AwardsService> awards;
    std::shared_ptr<devserver::LiveopsService> liveops = std::make_shared<devserver::LiveopsService>();
    std::filesystem::path profile;
    playtest::GameProcess process;
};

TEST_F(MapPlay, TheBannerOpensTheMapWhoseLevelsArePlayedAndRewarded) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId() << ", config requests "
        << server.RequestsTo(devserver::LiveopsService::kConfigPath).size();
    Step(60);
    Shoot("menu_banner");
    auto ev = Event();
    ASSERT_TRUE(ev);
    ASSERT_TRUE(Click(Banner()->_button.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 6000))
        << "top: " << TopId() << " shown " << (Top() && Top()->IsShown()) << " subscribed "
        << (Top() && Top()->IsSubscribed());
    // The first visit's tutorial follows the screen.
    ASSERT_TRUE(Wait([] { return TopId() == "map_simple_tutorial"; }, 600)) << "top: " << TopId();
    Step(40);
    Shoot("tutorial");
    ASSERT_TRUE(PageThrough<events_core::CommonTutorialPopupVc>());
    auto* screen = TopAs<events_map::MapSimpleEventScreenVc>();
    ASSERT_NE(screen, nullptr) << "top: " << TopId();
    Step(30);
    Shoot("screen");
    EXPECT_TRUE(ev->MetaData().HasFlag(events_map::MapSimpleEventFlags::ScreenShown));

    // Play on the current level starts it as a match of the event, won through the screen.
    game::SaveDataManager* saves = app::PlayScenes::Saves();
    const auto hintsBefore = saves->ConsumableItems().Hints();
    game::WinScreenView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(PlayAndWin(screen, page));
    Shoot("result_page");
    EXPECT_EQ(ev->Progress().CurrentLevelIndexGlobal(), 1u) << "the won level moved the walk";

    // Back on the map; the second level carries the first hints.
    ASSERT_TRUE(Click(page->_button1.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 3600))
        << "top: " << TopId();
    screen = TopAs<events_map::MapSimpleEventScreenVc>();
    ASSERT_NE(screen, nullptr);
    // The won level turns done on the map before the next one becomes current.
    ASSERT_TRUE(Wait([&] { return !screen->IsMapAnimating(); }, 1800));
    Step(30);
    Shoot("back_on_map");
    const auto& levels = screen->_map->Data()->Levels;
    EXPECT_EQ(levels[0]->State, events_map::MapLevelStateType::Done);
    EXPECT_EQ(levels[1]->State, events_map::MapLevelStateType::Current);
    ASSERT_NO_FATAL_FAILURE(PlayAndWin(screen, page));
    ASSERT_TRUE(Click(page->_button1.Get()));
    ASSERT_TRUE(Wait([] { return TopId() == "map_simple_reward"; }, 3600)) << "top: " << TopId();
    Step(40);
    Shoot("reward");
    EXPECT_GT(saves->ConsumableItems().Hints(), hintsBefore) << "the hints reached the stock";
    ASSERT_TRUE(PageThrough<events_core::CommonRewardPopupVc>());
    EXPECT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 600)) << "top: " << TopId();
}

// The screen's settings whose map cannot be built: the failure is reported, the screen closes and
// the menu opens, and no map is left behind.
TEST_F(MapPlay, AMapThatCannotBeBuiltIsReportedAndTheMenuOpens) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId();
    auto ev = Event();
    ASSERT_TRUE(ev);
    nlohmann::json wrongKind = events_map::MapCommonTemplates::DefaultScrollSettingsJson();
    wrongKind["BuilderSettings"]["PathMaxWidth"] = "wide";
    struct Case {
        const char* name;
        nlohmann::json scroll;
    };
    const Case cases[] = {{"no scroll settings", nlohmann::json()},
                          {"not an object", nlohmann::json::array({1, 2})},
                          {"a field of the wrong kind", wrongKind}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::android::DesktopAnalyticsHost::Clear();
        auto asset = std::make_shared<events_map::MapSimpleEventScreenSettingsAsset>();
        asset->ScrollSettings = c.scroll;
        std::shared_ptr<ui::WindowsManager> windows;
        ASSERT_TRUE(core::ProjectContext::TryGetInstance(windows) && windows);
        ASSERT_NE((windows->Open<events_map::MapSimpleEventScreenVc, events_map::MapSimpleEventScreenSettings>(
                      {ev, asset, std::nullopt, false, false}, false)),
                  nullptr);
        ASSERT_TRUE(Wait(
            [] {
                return TopAs<game::MainMenuWindowController>() &&
                       engine::FindObjectsOfType<events_map::MapSimpleEventScreenVc>().empty();
            },
            900))
            << "top: " << TopId();
        std::vector<nlohmann::json> reports;
        for (const auto& event : engine::android::DesktopAnalyticsHost::Events())
            if (event.eventId == "game_handled_exception")
                reports.push_back(nlohmann::json::parse(event.json, nullptr, false));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].value("module", ""), "map") << reports[0].dump();
        EXPECT_EQ(reports[0].value("source", ""), "map_simple_event_screen");
        EXPECT_EQ(reports[0].value("reason", ""), "invalid_value");
        EXPECT_FALSE(reports[0].value("message", "").empty());
        EXPECT_TRUE(engine::FindObjectsOfType<events_map::MapLevelPooledVc>().empty());
    }
    // The shipped settings still build the map afterwards.
    ASSERT_TRUE(Click(Banner()->_button.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 6000)) << TopId();
    EXPECT_FALSE(engine::FindObjectsOfType<events_map::MapLevelPooledVc>().empty());
}

// The win that ends a stage: back on the map the level turns done, the bridge to the next stage
// unlocks, then the stage's award shows in the rewards popup; a restart keeps the walk there.
TEST_F(MapPlay, TheStagesLastWinUnlocksItsBridgeThenShowsTheAward) {
    events_map::MapSimpleEventScreenVc* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenMap(screen));
    ASSERT_TRUE(Click(screen->_backButton.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<game::MainMenuWindowController>() != nullptr; }, 900)) << TopId();
    // All of the first stage but its last level, as if won on earlier visits.
    auto ev = Event();
    ASSERT_TRUE(ev);
    auto& progress = ev->Progress();
    const auto stages = progress.LevelsByStages();
    ASSERT_GE(stages.size(), 2u);
    for (std::uint32_t i = 0; i + 1 < stages[0]; ++i) {
        progress.LevelCompleted(30);
        progress.ApplyWatchedStep();
    }
    ASSERT_EQ(progress.CurrentLevelIndexGlobal(), stages[0] - 1);
    ASSERT_NO_FATAL_FAILURE(OpenMap(screen));
    EXPECT_FALSE(screen->_map->Data()->StageBridges[0]->IsUnlocked);

    game::WinScreenView* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(PlayAndWin(screen, page));
    ASSERT_TRUE(Click(page->_button1.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 3600)) << TopId();
    screen = TopAs<events_map::MapSimpleEventScreenVc>();
    ASSERT_TRUE(screen->IsMapAnimating()) << "the step plays on the map first";
    EXPECT_NE(TopId(), "map_simple_reward");
    ASSERT_TRUE(Wait([&] { return !screen->IsMapAnimating(); }, 1800));
    const auto& data = *screen->_map->Data();
    EXPECT_TRUE(data.StageBridges[0]->IsUnlocked);
    EXPECT_EQ(data.Levels[stages[0] - 1]->State, events_map::MapLevelStateType::Done);
    EXPECT_EQ(data.Levels[stages[0]]->State, events_map::MapLevelStateType::Current);
    ASSERT_TRUE(Wait([] { return TopId() == "map_simple_reward"; }, 600)) << "top: " << TopId();
    ASSERT_TRUE(PageThrough<events_core::CommonRewardPopupVc>());

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenMap(screen));
    EXPECT_EQ(Event()->Progress().CurrentStageIndex(), 1u);
    EXPECT_TRUE(screen->_map->Data()->StageBridges[0]->IsUnlocked);
    EXPECT_EQ(screen->CurrentLevelView()->Data()->IndexGlobal, stages[0]);
}

// The map screen as a phone and a tablet in both orientations show it, in the light and the dark theme.
TEST_F(MapPlay, PicturesOfTheMapScreen) {
    struct Screen {
        const char *width, *height, *dpi;
    };
    for (const Screen size :
         {Screen{"1080", "1920", "420"}, Screen{"1536", "2048", "264"}, Screen{"2048", "1536", "264"},
          Screen{"720", "1280", "320"}, Screen{"1024", "768", "264"}})
        for (const int theme : {0, 1}) {
            const std::string name =
                std::string("screen-") + size.width + "x" + size.height + (theme == 0 ? "-light" : "-dark");
            SCOPED_TRACE(name);
            {
                themes::ThemesDataController stored(nullptr);
                stored.Load(nullptr);
                stored.SetCurrentTheme(theme);
            }
            ASSERT_NO_FATAL_FAILURE(Restart(size.width, size.height, size.dpi));
            events_map::MapSimpleEventScreenVc* screen = nullptr;
            ASSERT_NO_FATAL_FAILURE(OpenMap(screen));
            Step(30);
            ASSERT_NE(screen->CurrentLevelView(), nullptr);
            Shoot(name);
            ExpectInsideTheWindow(*screen);
            const Room room = RoomOnTheMap(*screen);
            if (std::stoi(size.width) > std::stoi(size.height)) {
                // Turned, the screen has little height: the header gives the map most of it.
                EXPECT_LE(room.header, 1.0f / 6) << "the header takes " << room.header << " of the height";
                EXPECT_GE(room.levels, 3) << "the map shows too few of its levels";
            } else {
                EXPECT_GE(room.levels, 2) << "the map shows too few of its levels";
            }
        }
}

// The map event on a clock the test moves: the game's and the server's together.
class MapPlayClocked : public MapPlay {
protected:
    void SetUp() override {
        start = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
        offset = LocalOffset(start);
        clock.emplace(core::QTime::UtcTime(std::chrono::seconds(start)), offset);
        liveops->PinClock(start);
        MapPlay::SetUp();
    }
    void TearDown() override {
        MapPlay::TearDown();
        clock.reset();
    }
    // The game's clock to `local` seconds (the wall-clock count the event's dates use).
    void GameClockTo(std::int64_t local) { clock->Set(core::QTime::UtcTime(std::chrono::seconds(local) - offset)); }
    void ServerClockTo(std::int64_t local) { liveops->PinClock(local - offset.count()); }
    // Where the event's packages are kept.
    std::vector<std::filesystem::path> PackageFiles(const events_map::MapSimpleEvent& ev) const {
        std::vector<std::filesystem::path> files;
        const auto& current = ev.MetaData().PackagesData.Current;
        if (!current) return files;
        for (const auto& package : *current)
            files.push_back(events_core::PackagesUtils::GetPackagePathSaveFull(package.PackageType, package.PackageId));
        return files;
    }
    static bool AllExist(const std::vector<std::filesystem::path>& files) {
        return !files.empty() &&
               std::all_of(files.begin(), files.end(), [](const auto& f) { return std::filesystem::exists(f); });
    }
    static bool NoneExists(const std::vector<std::filesystem::path>& files) {
        return std::none_of(files.begin(), files.end(), [](const auto& f) { return std::filesystem::exists(f); });
    }
    static bool Known(std::uint32_t eventId) {
        auto* controller = events_map::MapSimpleController::Instance();
        return controller && controller->Processor().GetEvent(eventId) != nullptr;
    }

    std::int64_t start = 0;
    std::chrono::seconds offset{};
    std::optional<core::QTime::ScopedTestClock> clock;
};

// Past the finish of an unfinished map the lose popup opens over the menu; its button ends the
// event: the banner goes, the event is dropped and its packages deleted.
TEST_F(MapPlayClocked, PastTheFinishTheLosePopupOpensOverTheMenuAndItsButtonEndsTheEvent) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId();
    auto ev = Event();
    ASSERT_TRUE(ev);
    ASSERT_TRUE(Wait([&] { return ev->IsCanShowFullUi(); }, 3000));
    const std::uint32_t id = ev->EventId();
    const auto files = PackageFiles(*ev);
    ASSERT_EQ(files.size(), 4u);
    ASSERT_TRUE(AllExist(files));

    GameClockTo(static_cast<std::int64_t>(ev->FinishDate()) + 60);
    ComeBack();
    ASSERT_TRUE(Wait([] { return TopId() == "map_simple_finish_lose"; }, 1800)) << "top: " << TopId();
    EXPECT_EQ(ev->GeneralState(), events_map::MapSimpleGeneralState::Finished);
    ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonFinishPopupVc>() != nullptr; }, 600));
    auto* popup = TopAs<events_core::CommonFinishPopupVc>();
    Step(30);
    ASSERT_TRUE(Click(popup->_button.Get()));
    ASSERT_TRUE(Wait([] { return TopAs<game::MainMenuWindowController>() != nullptr; }, 900)) << "top: " << TopId();
    ASSERT_TRUE(Wait([&] { return !Known(id) && Banner() == nullptr; }, 900)) << "the banner hid and the event ended";
    EXPECT_TRUE(NoneExists(files)) << files.front();
    ev.reset();
    // A restart finds the event over.
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Wait([] { return TopAs<game::MainMenuWindowController>() != nullptr; }, 6000)) << "top: " << TopId();
    Step(120);
    EXPECT_FALSE(Known(id));
    EXPECT_NE(TopId(), "map_simple_finish_lose");
}

// A player away for longer than two days past the finish never sees the popup: at the next start
// the event is gone with its packages.
TEST_F(MapPlayClocked, TwoDaysPastTheFinishTheEventIsGoneWithItsPackages) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId();
    auto ev = Event();
    ASSERT_TRUE(ev);
    ASSERT_TRUE(Wait([&] { return ev->IsCanShowFullUi(); }, 3000));
    const std::uint32_t id = ev->EventId();
    const auto files = PackageFiles(*ev);
    ASSERT_TRUE(AllExist(files));
    const auto away = static_cast<std::int64_t>(ev->FinishDate()) + 172800 + 60;
    ev.reset();

    process.Stop();
    events_map::ResetMapSimpleProvidersForTests();
    GameClockTo(away);
    ServerClockTo(away);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Wait([] { return TopAs<game::MainMenuWindowController>() != nullptr; }, 6000)) << "top: " << TopId();
    ASSERT_TRUE(Wait([&] { return NoneExists(files); }, 1800)) << files.front();
    Step(120);
    EXPECT_FALSE(Known(id));
    EXPECT_NE(TopId(), "map_simple_finish_lose");
    EXPECT_NE(TopId(), "map_simple_finish_win");
}

// A completed map shows the win popup over the menu.
TEST_F(MapPlay, ACompletedMapShowsTheWinPopupOverTheMenu) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId();
    auto ev = Event();
    ASSERT_TRUE(ev);
    ASSERT_TRUE(Wait([&] { return ev->IsCanShowFullUi(); }, 3000));
    auto& progress = ev->Progress();
    while (!progress.IsComplete()) {
        progress.LevelCompleted(30);
        progress.ApplyWatchedStep();
    }
    ASSERT_TRUE(Wait([] { return TopId() == "map_simple_finish_win"; }, 1800)) << "top: " << TopId();
    EXPECT_EQ(ev->GeneralState(), events_map::MapSimpleGeneralState::Finished);
}

// Both finish popups over the menu as a phone, a tablet and the smallest phone show them, in the
// light and the dark theme; each from a fresh machine.
TEST_F(MapPlayClocked, PicturesOfTheFinishPopups) {
    struct Screen {
        const char *width, *height, *dpi;
        int theme;
    };
    const std::filesystem::path base = profile;
    std::vector<std::filesystem::path> profiles;
    const Screen screens[] = {{"1080", "1920", "420", 0},
                              {"1080", "1920", "420", 1},
                              {"1536", "2048", "264", 0},
                              {"1536", "2048", "264", 1},
                              {"720", "1280", "320", 0}};
    for (const Screen& size : screens)
        for (const bool win : {true, false}) {
            const std::string name = std::string("finish_") + (win ? "win-" : "lose-") + size.width + "x" +
                                     size.height + (size.theme == 0 ? "-light" : "-dark");
            SCOPED_TRACE(name);
            process.Stop();
            events_map::ResetMapSimpleProvidersForTests();
            // A profile of its own: the last run's late writes must not land in this one.
            profiles.push_back(base.string() + "-" + name);
            profile = profiles.back();
            std::filesystem::remove_all(profile);
            GameClockTo(start + offset.count());
            {
                themes::ThemesDataController stored(nullptr);
                stored.Load(nullptr);
                stored.SetCurrentTheme(size.theme);
            }
            ASSERT_NO_FATAL_FAILURE(Start(size.width, size.height, size.dpi));
            ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
                << "top: " << TopId();
            auto ev = Event();
            ASSERT_TRUE(ev);
            ASSERT_TRUE(Wait([&] { return ev->IsCanShowFullUi(); }, 3000));
            if (win) {
                while (!ev->Progress().IsComplete()) {
                    ev->Progress().LevelCompleted(30);
                    ev->Progress().ApplyWatchedStep();
                }
            } else {
                GameClockTo(static_cast<std::int64_t>(ev->FinishDate()) + 60);
                ComeBack();
            }
            ASSERT_TRUE(Wait([] { return TopAs<events_core::CommonFinishPopupVc>() != nullptr; }, 1800))
                << "top: " << TopId();
            EXPECT_EQ(TopId(), win ? "map_simple_finish_win" : "map_simple_finish_lose");
            Step(60);
            Shoot(name);
        }
    process.Stop();
    events_map::ResetMapSimpleProvidersForTests();
    for (const auto& used : profiles) playtest::RemoveProfile(used);
    profile = base;
}

// A deep link the phone hands over when the app comes back to the front opens the map screen.
TEST_F(MapPlay, ADeepLinkGivenToTheDesktopHostOpensTheMapScreen) {
    ASSERT_TRUE(Wait([] { return Banner() != nullptr && TopAs<game::MainMenuWindowController>(); }, 6000))
        << "top: " << TopId();
    ASSERT_TRUE(Wait([] { return Event() && Event()->IsCanShowFullUi(); }, 3000));
    Step(30);
    auto settings = engine::android::DesktopDevice::CurrentSettings();
    settings.deeplink = "numberduel://map";
    engine::android::DesktopDevice::SetSettings(settings);
    ComeBack();
    ASSERT_TRUE(Wait([] { return TopAs<events_map::MapSimpleEventScreenVc>() != nullptr; }, 1800))
        << "top: " << TopId();
    EXPECT_TRUE(engine::android::DesktopDevice::CurrentSettings().deeplink.empty()) << "the link is used once";
}

}  // namespace
