/*
 * Builds a postcard controller with its storage, texts and reward adapter for each test, and takes
 * them down again in TearDown. Configure adds an event through the controller, PlaceAll writes the
 * four package files that event refers to, and Downloaded marks them as fetched; Packages and
 * Progress then reach the event's parts. Config and PlaceAll share one numbering of package ids
 * and must change together. The controller takes its time from `now`, and the storage is given
 * mainQueue for its main-thread work.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.hpp"
#include "modules/events_core/Core/_Controller/EventInitializationData.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/Packages/SubControllerPackages.hpp"
#include "modules/events_core/Core/_SubControllers/Rewards/SubControllerRewards.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_postcard/Data/SubControllerCommonData.hpp"
#include "modules/events_postcard/Event/PostcardEvent.hpp"
#include "modules/events_postcard/PostcardController.hpp"
#include "modules/events_postcard/SubControllers/PostcardSubControllers.hpp"
#include "modules/events_postcard/tests/PostcardTestSupport.hpp"
#include "modules/events_postcard/tests/support/PostcardTestPackages.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/Parts/Culture/CultureInfoConfig.hpp"
#include "modules/localization/tests/LocalizationTestSupport.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"

namespace events_postcard::testevents {

namespace tp = testpackages;

// Package ids are derived from the event id as id * 10 + type, so event 7 gets packages 71 to 74.
// PlaceAll writes its files under the same numbers. Two events cannot share a package id, because
// the type stays below 10.
inline events_core::MasterConfigEvent Config(std::uint32_t id, std::uint32_t duration) {
    events_core::MasterConfigEvent config;
    config.Meta.EventType = 107;
    config.Meta.EventId = id;
    config.Meta.AnalyticsId = "pc" + std::to_string(id);
    config.Meta.DurationSec = duration;
    config.Awards = std::vector<events_core::MasterConfigEventAward>{{300, 0}, {301, 1}};
    config.Packages.emplace();
    for (std::uint32_t type = 1; type <= 4; ++type)
        config.Packages->push_back({type, id * 10 + type, 1, 1, std::string("p"), 0});
    return config;
}

// Stands in for the app's side of rewards: it agrees to show Hints and refuses other types, and it
// records claims instead of paying them out.
class PostcardRewardsAdapter final : public events_core::IEventsAdapterRewards {
public:
    bool CanShowReward(events_core::EventsRewardType type) override {
        return type == events_core::EventsRewardType::Hints;
    }
    void ClaimRewards(const std::vector<events_core::EventsReward>& rewards) override {
        // Claims are appended, so `claimed` keeps the order of the calls and a reward claimed
        // twice is listed twice.
        claimed.insert(claimed.end(), rewards.begin(), rewards.end());
    }
    std::vector<events_core::EventsReward> claimed;
};

// A postcard controller over a profile of this process, the framework's text, theme, reward and
// package services, and the module's sub-controllers; events come from `Configure`, their
// packages from `PlaceAll`.
class PostcardEventsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, and the serial separates
        // tests within one process: the first test of process 500 gets a folder ending in
        // "-500-1".
        profile_ = std::filesystem::temp_directory_path() /
                   ("events-postcard-subs-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        // Process ids are reused by the system, so a folder of the same name may be left from an
        // earlier run; it goes before the storage can read it.
        std::filesystem::remove_all(profile_);
        engine::Application::SetProfileDirectory(profile_);
        // The providers and the redownload cap are reset through static calls, not through a
        // fixture member, so what one test leaves in them would reach the next. TearDown resets
        // both again.
        ResetPostcardProvidersForTests();
        PostcardPackagesRedownloadCap::Reset();
        using localization_test::File;
        using localization_test::Lang;
        auto culture = std::make_shared<localization::CultureInfoConfig>(*localization::CultureInfoConfig::FromJson(
            R"({"CulturesInfo":[{"languageCodes":["en"],"separators":[{"type":1,"separator":"."}]}]})"));
        auto detector = std::make_shared<localization::LanguageDetector>(
            std::make_shared<localization_test::FixedDeviceLanguages>(std::vector<wrappers::Language>{}));
        auto main = localization_test::Files({File({Lang("en")}, "en", {{"general", "General"}}, true)});
        // The provider is initialized before the text controller built over it, and both are kept
        // as members so they last as long as the test.
        textProvider_ = std::make_shared<localization::LocalizationTextFileProvider>(detector, main, culture, nullptr);
        textProvider_->Initialize();
        texts_ = std::make_unique<localization::LocalizationController>(textProvider_);
        texts_->Initialize();
        core.Localization = std::make_shared<events_core::SubControllerLocalization>();
        core.Localization->Initialize();
        core.Themes = std::make_shared<events_core::SubControllerThemes>();
        core.Packages = std::make_shared<events_core::SubControllerPackages>(nullptr);
        core.Rewards = std::make_shared<events_core::SubControllerRewards>();
        core.Rewards->Initialize(rewards);

        localdatastorage::LocalStorageEnvironment environment;
        environment.mainThreadScheduler = mainQueue;
        environment.persistentDataPath = profile_.string();
        storage = std::make_shared<localdatastorage::LocalStorage>(localdatastorage::LocalStorageConfig::Create(2),
                                                                   std::make_shared<wrappers::testing::FakeZellUtils>(),
                                                                   std::move(environment));
        PostcardControllerInitializationData data;
        data.AppController = app;
        data.LocalStorage = storage;
        data.Settings.Data = {{"ClickSoundId", "ButtonClick"}};
        // The clock reads `now` at each call, so a test moves the controller's time by assigning
        // that field. The lambda captures the fixture itself, hence the controller has to be gone
        // before the fixture is.
        controller = std::make_shared<PostcardController>(std::move(data), [this] { return now; });
        bool clear = false;
        controller->Initialize(core, clear);
        subs = &controller->SubControllers();
    }
    void TearDown() override {
        // `subs` points into the controller, so it is cleared first and cannot be left dangling by
        // the reset that follows.
        subs = nullptr;
        controller.reset();
        ResetPostcardProvidersForTests();
        storage.reset();
        // Tasks still queued run here, before the profile folder is deleted below, so a file they
        // write is removed as well.
        mainQueue->RunPending();
        std::error_code error;
        // The folder must be found missing three times in a row, since a late write can bring it
        // back and sets the count to zero again. With 5 ms between checks, a hundred attempts
        // bound the wait at roughly half a second plus the deletions. The error_code overloads
        // keep file system errors from throwing out of TearDown.
        for (int quiet = 0, attempt = 0; quiet < 3 && attempt < 100; ++attempt) {
            quiet = std::filesystem::exists(profile_, error) ? 0 : quiet + 1;
            std::filesystem::remove_all(profile_, error);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PostcardPackagesRedownloadCap::Reset();
    }

    // The event of the configuration, with the module's parts.
    std::shared_ptr<PostcardEvent> Configure(std::uint32_t id, std::uint32_t duration = 10 * 86400) {
        // The list grows with each call and is handed over whole, so events configured earlier in
        // the test stay in it. A second call with the same id adds a second entry.
        configs.push_back(Config(id, duration));
        controller->SetEvents(configs);
        return controller->Processor().GetEvent(id);
    }
    // Both shortcuts dereference the lookup's result unchecked, so they are for events that
    // already have these parts.
    static PostcardEventPackages& Packages(PostcardEvent& ev) { return *PostcardEventLookup::Packages(ev); }
    static PostcardEventProgressController& Progress(PostcardEvent& ev) { return *PostcardEventLookup::Progress(ev); }
    // Writes one file for each package type in Config. For event 7 the balance ends up in package
    // 74, stored under the name "postcard_balance".
    void PlaceAll(std::uint32_t id, const PostcardEventBalanceData& balance) {
        tp::Place(1, id * 10 + 1, tp::ArchiveOf(tp::Banner()));
        tp::Place(2, id * 10 + 2, tp::ArchiveOf(tp::Resources()));
        tp::Place(3, id * 10 + 3, tp::ArchiveOf(tp::Localization()));
        tp::Place(4, id * 10 + 4, tp::LevelsOf({{"postcard_balance", tp::BalanceBytes(balance)}}));
    }
    // The downloads are done: every package counts as downloaded, then validations are let in.
    static void Downloaded(PostcardEvent& ev) {
        for (std::uint32_t type = 1; type <= 4; ++type)
            if (auto* file =
                    Packages(ev).Packages().GetPackageFileController(static_cast<events_core::EventPackageType>(type)))
                file->SetIsDownloaded(true);
    }

    // Declared ahead of `world`, which is initialized from it; members are constructed in
    // declaration order.
    std::uint32_t now = 1'700'000'000;
    // The app clock and a headless engine for the events' timers.
    testing::PostcardClockAndEngine world{now};
    events_core::livetest::LiveScopedAnalytics analytics;
    std::shared_ptr<base::ManualScheduler> mainQueue = std::make_shared<base::ManualScheduler>();
    std::shared_ptr<localdatastorage::LocalStorage> storage;
    std::shared_ptr<events_core::livetest::LiveAppController> app =
        std::make_shared<events_core::livetest::LiveAppController>();
    std::shared_ptr<PostcardRewardsAdapter> rewards = std::make_shared<PostcardRewardsAdapter>();
    events_core::EventInitializationData core;
    std::shared_ptr<PostcardController> controller;
    // Borrowed from `controller` and valid from the end of SetUp until TearDown starts.
    PostcardSubControllers* subs = nullptr;
    std::vector<events_core::MasterConfigEvent> configs;

private:
    std::filesystem::path profile_;
    std::shared_ptr<localization::LocalizationTextFileProvider> textProvider_;
    std::unique_ptr<localization::LocalizationController> texts_;
};

}  // namespace events_postcard::testevents
