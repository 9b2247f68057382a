// The postcard screen opener over the loopback back-end's served event: what a banner tap shows
// while the four packages download, with no network, with a full disk and with a file that fails
// its checksum, and what the player meets once the way is clear.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/core/DataManagement/CrcCalculator.hpp"
#include "modules/events_core/tests/LiveDownloadsFixture.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardEventScreenOpener.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/tests/support/PostcardEventsFixture.hpp"
#include "modules/events_postcard/ui/PostcardUiTemplates.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"

namespace events_postcard {
namespace {

using Alert = events_core::EventsAlertPopupType;

// What the opener asked of the UI, a line each.
struct OpenerJournal {
    // Entries read "screen <placement>", "loading", "alert <kind> back", "alert <kind> to start"
    // or "start screen". The test compares the entire vector, so a repeated or misplaced entry
    // fails as surely as a missing one.
    std::vector<std::string> lines;
    std::function<void()> alertButton1;
};

// StartPostcards runs once per test and builds one controller. Configure then hands it an event,
// and TryOpen plays a tap on that event's banner. The downloads go through the base fixture's
// package controller, so server knobs, reachability and free disk space set by a case act on them.
class PostcardOpenerLive : public events_core::livetest::LiveDownloads {
protected:
    void SetUp() override {
        LiveDownloads::SetUp();
        // The providers and the redownload cap are reached through static calls and outlive a
        // fixture object, so they are reset here and again in TearDown to keep one test's state
        // out of the next.
        ResetPostcardProvidersForTests();
        PostcardPackagesRedownloadCap::Reset();
        PostcardUiTemplates::RegisterTemplates();
        const auto templates = devserver::LiveopsService::ReadTemplatesFile(
            devserver::DevServer::DefaultContentDirectory() / "liveops" / "events.json");
        for (const auto& t : templates)
            if (t.EventType == 107) served = t;
        // A fatal failure here keeps the test body from running. The test takes the last of these
        // packages as the levels file, so both the count and the order in the template matter.
        ASSERT_EQ(served.Packages.size(), 4u) << "the served postcard event";
    }
    void TearDown() override {
        // The pointer leads into the controller, so it is cleared before the controller is
        // released.
        subs = nullptr;
        controller.reset();
        ResetPostcardProvidersForTests();
        storage.reset();
        // Local storage was given this queue as its main thread scheduler. Work still waiting on
        // it is run before the profile directory is deleted below.
        mainQueue->RunPending();
        PostcardPackagesRedownloadCap::Reset();
        // A record write may still be landing on a worker: the profile goes once it stays gone.
        const auto profile = engine::Application::ProfileDirectory();
        std::error_code error;
        // Counts checks in a row that find the profile absent, and stops at three. A late write
        // that recreates the directory sets the count back: present, gone, gone, present, gone,
        // gone, gone gives 0, 1, 2, 0, 1, 2, 3. A hundred attempts of 5 ms bound the sleeping at
        // about half a second.
        for (int quiet = 0, attempt = 0; quiet < 3 && attempt < 100; ++attempt) {
            quiet = std::filesystem::exists(profile, error) ? 0 : quiet + 1;
            std::filesystem::remove_all(profile, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        LiveDownloads::TearDown();
    }

    // The controller over this run's package downloads; its profile is the fixture's.
    void StartPostcards() {
        Start();
        // A failed assertion leaves just this helper, with the controller still unset, which is
        // why the test wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(CdnAnswered());
        core.Localization = std::make_shared<events_core::SubControllerLocalization>();
        core.Localization->Initialize();
        core.Themes = std::make_shared<events_core::SubControllerThemes>();
        core.Packages = packages;
        core.Rewards = std::make_shared<events_core::SubControllerRewards>();
        core.Rewards->Initialize(std::make_shared<testevents::PostcardRewardsAdapter>());
        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = engine::Application::PersistentDataPath().string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        PostcardControllerInitializationData data;
        data.AppController = app;
        data.LocalStorage = storage;
        data.Settings.Data = {{"ClickSoundId", "ButtonClick"}};
        controller = std::make_shared<PostcardController>(std::move(data), [] { return Now(); });
        bool clear = false;
        controller->Initialize(core, clear);
        subs = &controller->SubControllers();
    }
    static std::uint32_t Now() {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    }
    // The served event under its own id, its packages renamed after it so that no two cases share
    // cached files.
    std::shared_ptr<PostcardEvent> Configure(std::uint32_t id) {
        // Builds the event from the served template, hands it to the controller and reports its
        // conditions as reached. The result is null when the processor holds no event under this
        // id, so callers check it before use.
        events_core::MasterConfigEvent config;
        config.Meta.EventType = 107;
        config.Meta.EventId = id;
        config.Meta.AnalyticsId = "postcard_loopback";
        config.Meta.DurationSec = 14 * 86400;
        config.Awards = std::vector<events_core::MasterConfigEventAward>{{2003, 1}, {2004, 2}, {2005, 3}};
        config.Packages.emplace();
        for (const auto& p : served.Packages) {
            const auto file = devserver::DevServer::DefaultContentDirectory() / "cdn" / p.Url;
            // The package id is the event id times ten plus the package type, so event 701 with a
            // type of 3 gives 7013. Ids of neighbouring events stay apart as long as types are
            // below 10. Size and checksum come from the file on disk, so unaltered bytes match
            // them and a download changed by a knob does not.
            events_core::MasterConfigEventPackage package;
            package.PackageType = p.PackageType;
            package.PackageId = id * 10 + p.PackageType;
            package.UpdatedAtUnix = 1;
            package.SizeBytes = static_cast<std::uint32_t>(std::filesystem::file_size(file));
            package.Url = p.Url;
            package.Crc = core::CrcCalculator::GetCrc(file);
            config.Packages->push_back(package);
        }
        controller->SetEvents(std::vector<events_core::MasterConfigEvent>{config});
        auto ev = controller->Processor().GetEvent(id);
        if (ev) ev->StateController().OnConditionsReached();
        return ev;
    }
    static PostcardEventPackagesController& PackagesOf(PostcardEvent& ev) {
        return PostcardEventLookup::Packages(ev)->Packages();
    }
    // The callbacks hold the journal by reference and can run after this call has returned: in the
    // slow case "screen" is added once the levels arrive. The journal therefore has to outlive an
    // opening that is still waiting. The event's opener must be a PostcardEventScreenOpener.
    static bool TryOpen(PostcardEvent& ev, OpenerJournal& journal) {
        auto& opener = *dynamic_cast<PostcardEventScreenOpener*>(ev.ScreenOpener());
        return opener.TryOpen(
            [&journal](const auto&, const std::optional<std::string>& placement) {
                journal.lines.push_back("screen " + placement.value_or("-"));
                return true;
            },
            [&journal](const auto&, std::function<void()>) {
                journal.lines.push_back("loading");
                return true;
            },
            [&journal](const auto&, Alert type, std::function<void()> button1, std::function<void()>,
                       const std::optional<std::string>&, bool useBack) {
                // Indexed by the numeric value of the alert type, so the order must follow the
                // enumerators. A new enumerator needs its name added here, or the lookup runs past
                // the array.
                const char* names[] = {"something wrong", "no internet", "no space"};
                journal.lines.push_back(std::string("alert ") + names[static_cast<int>(type)] +
                                        (useBack ? " back" : " to start"));
                journal.alertButton1 = std::move(button1);
                return true;
            },
            [&journal] { journal.lines.push_back("start screen"); }, std::string("g_event_banner_active"));
    }

    devserver::LiveopsService::Template served;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    events_core::EventInitializationData core;
    std::shared_ptr<PostcardController> controller;
    PostcardSubControllers* subs = nullptr;
};

// Every case uses the same controller, so each gets a new event id and undoes its obstacle before
// the next one starts.
TEST_F(PostcardOpenerLive, ABannerTapMeetsTheDownloadsAsTheyStand) {
    enum class Knob { None, Slow, NoNetwork, NoSpace, BadFile };
    struct Case {
        const char* name;
        Knob knob;
        // Asked once the downloads have answered (or at once for the slow one).
        std::vector<std::string> first;
        // Asked when the way is cleared and the banner is tapped again.
        std::vector<std::string> second;
    };
    // With no network the alert comes straight away, without "loading" before it. The full disk
    // and the bad file first show "loading", because the tap starts another attempt that then
    // fails. The slow case expects both entries from a single tap and has no second tap, hence its
    // empty list.
    const std::vector<Case> cases = {
        {"everything served", Knob::None, {"screen g_event_banner_active"}, {"screen g_event_banner_active"}},
        {"the levels still on their way", Knob::Slow, {"loading", "screen g_event_banner_active"}, {}},
        {"no network", Knob::NoNetwork, {"alert no internet back"}, {"loading", "screen g_event_banner_active"}},
        {"a full disk",
         Knob::NoSpace,
         {"loading", "alert no space to start"},
         {"loading", "screen g_event_banner_active"}},
        {"a file failing its checksum",
         Knob::BadFile,
         {"loading", "alert something wrong to start"},
         {"loading", "screen g_event_banner_active"}},
    };
    ASSERT_NO_FATAL_FAILURE(StartPostcards());
    // Raised before use, so the five cases run as events 701 to 705.
    std::uint32_t id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        const std::string levelsFile = "/cdn/" + served.Packages.back().Url;
        // The obstacle is put in place before Configure, since downloads may begin as soon as the
        // controller has the event.
        switch (c.knob) {
            case Knob::None: break;
            case Knob::Slow: server.SetKnobs(levelsFile, devserver::Knobs{.delayMs = 800}); break;
            case Knob::NoNetwork:
                engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
                break;
            case Knob::NoSpace: utils->freeBytes = 100; break;
            case Knob::BadFile: server.SetKnobs(levelsFile, devserver::Knobs{.alterBytes = true}); break;
        }
        auto ev = Configure(id);
        ASSERT_TRUE(ev);
        auto& set = PackagesOf(*ev);
        OpenerJournal journal;
        if (c.knob == Knob::Slow) {
            Frames(5);
            // Guards the case itself: had the 800 ms delay already passed, the tap would open the
            // screen directly and the waiting path would go untested.
            ASSERT_FALSE(ev->IsCanShowFullUi());
            EXPECT_TRUE(TryOpen(*ev, journal));
            ASSERT_TRUE(RunUntil([&] { return ev->IsCanShowFullUi(); }));
            Frames(2);
            EXPECT_EQ(journal.lines, c.first);
        } else {
            // Cases with an obstacle do not reach the full UI at this point, so the wait also ends
            // when every request has finished, whether it succeeded or not.
            ASSERT_TRUE(RunUntil([&] { return ev->IsCanShowFullUi() || set.IsAllDownloadRequestFinished(); }))
                << "the downloads never answered";
            Frames(5);
            EXPECT_TRUE(TryOpen(*ev, journal));
            ASSERT_TRUE(RunUntil([&] { return journal.lines.size() >= c.first.size(); }, 3000));
            // The wait above ends as soon as enough entries are there. The extra frames give a
            // surplus entry time to appear and fail the exact comparison.
            Frames(5);
            EXPECT_EQ(journal.lines, c.first);
        }
        // The way cleared: the network back, space freed, the file served as it is.
        server.ClearKnobs();
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Half the maximum leaves room to add a package size without overflowing the signed 64-bit
        // value.
        utils->freeBytes = std::numeric_limits<std::int64_t>::max() / 2;
        // Placed after the clearing, so the slow case also leaves the server and the device state
        // reset for the next one.
        if (c.second.empty()) continue;
        journal.lines.clear();
        EXPECT_TRUE(TryOpen(*ev, journal));
        ASSERT_TRUE(RunUntil([&] { return journal.lines.size() >= c.second.size(); }, 3000)) << journal.lines.size();
        Frames(5);
        EXPECT_EQ(journal.lines, c.second);
        EXPECT_TRUE(ev->IsCanShowFullUi());
    }
}

}  // namespace
}  // namespace events_postcard
