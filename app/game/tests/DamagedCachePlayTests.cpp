// The download caches damaged between two starts against the loopback back-end: every entry the
// first start downloaded (the tournament's bundle in the asset cache with its meta record and the
// CDN list, the daily challenge's month packs, the awards catalog, the award pictures and their
// index, the events' configuration and packages) has a folder, a FIFO or a file larger than its
// cache reads in its place; or one half of the tournament's bundle, its download or its meta record,
// is gone. The next start downloads each again, writes it in its place, and the screens that use
// them show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/tests/BackEndGame.hpp"
#include "base/File.hpp"
#include "engine/core/Application.hpp"
#include "engine/testing/DamagedCacheEntries.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowView.hpp"
#include "modules/awards/UI/Rows/AwardCells.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleDataProviders.hpp"
#include "modules/events_map/MapSimple/Ui/MapSimpleEventBanner.hpp"
#include "modules/qvr/AssetArchive/QvrAssetArchive.hpp"
#include "modules/tournaments/SubController/TournamentsLocalizationController.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "tools/devserver/DailyChallengeService.hpp"
#include "tools/devserver/TournamentsService.hpp"

// A namespace of its own: the play tests are compiled together.
namespace damaged_cache_play {
namespace {

namespace fs = std::filesystem;
using engine::testing::CacheDamage;
using playtest::Step;
using playtest::Wait;

using Bytes = std::vector<char>;

Bytes BytesOf(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error))) return {};
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every regular file below `folder`.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

// The damage's name for files and tests: "oversized_file".
std::string Tag(CacheDamage damage) {
    std::string name(engine::testing::NameOf(damage));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// An entry of a download cache, the most its cache reads, and what the first start wrote there
// (none for the picture index, which the next start writes again as its pictures come in).
struct Entry {
    fs::path path;
    std::uintmax_t limit = base::File::kDefaultReadLimit;
    std::optional<Bytes> bytes;
};

// Every service the game's caches fill from, and the game started and started again over one profile.
class CachePlay : public playtest::BackEndGame {
protected:
    void Serve(const std::string& profileName) {
        ServeAwards();
        tournaments = std::make_shared<devserver::TournamentsService>();
        tournaments->Install(server);
        daily = std::make_shared<devserver::DailyChallengeService>();
        daily->Install(server);
        ASSERT_NO_FATAL_FAILURE(ServePackages());
        ASSERT_NO_FATAL_FAILURE(ServeShippedEvents());
        ASSERT_NO_FATAL_FAILURE(Listen(profileName));
    }
    void TearDown() override {
        BackEndGame::TearDown();
        events_map::ResetMapSimpleProvidersForTests();
    }

    void Start() { ASSERT_TRUE(process.Start(profile, server.BaseUrl())); }
    void Restart() {
        process.Stop();
        // As a new process would: the map event's records are read again from the profile.
        events_map::ResetMapSimpleProvidersForTests();
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    static fs::path AssetCache() { return engine::Application::PersistentDataPath() / "qgas_cache"; }
    static fs::path Ops() { return core::ApplicationUtils::OpsResources(); }
    static fs::path Packs() { return Ops() / "com.quorvanta.dailychallenge"; }
    static fs::path Pictures() { return Ops() / "com.quorvanta.qvcs" / "awards"; }
    static fs::path Events() { return Ops() / "com.quorvanta.events.core"; }

    // The menu's daily card, showing with this month's pack read from the cache.
    static bool DailyCardWithItsPack() {
        auto* module = playtest::DailyModule();
        if (!module || !module->CacheManager() || !module->DataController()) return false;
        for (auto* card : engine::FindObjectsOfType<dailychallenge::DailyChallengeBannerController>())
            if (card->Showed() && card->ContentParent() && card->ContentParent()->gameObject()->activeInHierarchy() &&
                module->CacheManager()->IsFileAndDataExists(
                    module->DataController()->GetFileByDateWithRepeatableReplacement(card->MonthDate())))
                return true;
        return false;
    }
    // The menu's tournament card, running on the texts of the tournament's bundle.
    static bool TournamentCardFromItsBundle() {
        auto* module = tournaments::TournamentsController::Instance();
        if (!module || !module->LocalizationController()) return false;
        const auto& texts = module->LocalizationController()->CurrentProvider();
        std::string title;
        if (!texts || !texts->TryGetValue("tournaments_title", title) || title.empty()) return false;
        for (auto* banner : engine::FindObjectsOfType<tournaments::TournamentsBanner>())
            if (banner->State() == uielements::BannerState::Active && banner->View()) return true;
        return false;
    }
    // The map event's card, made from its downloaded packages.
    static bool MapEventCard() {
        for (auto* banner : engine::FindObjectsOfType<events_map::MapSimpleEventBanner>())
            if (banner->gameObject()->activeInHierarchy()) return true;
        return false;
    }

    // What the first start downloaded, once every cache has its entries and the menu shows them.
    std::vector<Entry> Downloaded() {
        const bool filled = Wait(
            [] {
                return playtest::MenuOnTop() && fs::is_regular_file(AssetCache() / "tournament_weekly") &&
                       fs::is_regular_file(AssetCache() / "rate_us_loc.qvm") &&
                       fs::is_regular_file(Ops() / "com.quorvanta.awards" / "Catalog") &&
                       fs::is_regular_file(Events() / "master_config") &&
                       fs::is_regular_file(Pictures() / "qvcs_content.data") && FilesBelow(Pictures()).size() > 1 &&
                       !FilesBelow(Events() / "packages-save").empty() && !FilesBelow(Packs()).empty() &&
                       DailyCardWithItsPack() && TournamentCardFromItsBundle() && MapEventCard();
            },
            6000);
        EXPECT_TRUE(filled) << "the first start never filled the caches; top " << playtest::TopId();
        if (!filled) return {};
        // Whatever else the start fetches comes in too.
        playtest::WaitFrames([] { return false; }, 600);
        std::vector<Entry> entries;
        const auto add = [&](const fs::path& path, std::uintmax_t limit) {
            entries.push_back({path, limit, BytesOf(path)});
        };
        add(AssetCache() / "tournament_weekly", base::File::kDefaultReadLimit);
        // The asset cache's own records: the CDN list, and meta records (their access times change),
        // one beside a damaged resource and one beside a sound one.
        add(AssetCache() / "coord", base::File::kDefaultReadLimit);
        for (const char* meta : {"tournament_weekly.qvm", "rate_us_loc.qvm"})
            entries.push_back({AssetCache() / meta, base::File::kDefaultReadLimit, std::nullopt});
        for (const auto& pack : FilesBelow(Packs()))
            add(pack, dailychallenge::DailyChallengeCacheManager::MaxPackBytes);
        add(Ops() / "com.quorvanta.awards" / "Catalog", base::File::kDefaultReadLimit);
        for (const auto& picture : FilesBelow(Pictures())) {
            if (picture.filename() == "qvcs_content.data") continue;
            add(picture, qvr::QvrAssetArchive::kMaxArchiveBytes);
        }
        entries.push_back({Pictures() / "qvcs_content.data", base::File::kDefaultReadLimit, std::nullopt});
        add(Events() / "master_config", base::File::kDefaultReadLimit);
        for (const auto& package : FilesBelow(Events() / "packages-save")) add(package, base::File::kDefaultReadLimit);
        return entries;
    }

    // A regular file again at the entry's place, with what the first start wrote there.
    static bool WrittenBack(const Entry& entry) {
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(entry.path, error))) return false;
        // The size first: an oversized file is not read again and again.
        const auto size = fs::file_size(entry.path, error);
        if (error || size == 0 || size > entry.limit) return false;
        return !entry.bytes || (size == entry.bytes->size() && BytesOf(entry.path) == *entry.bytes);
    }

    std::shared_ptr<devserver::TournamentsService> tournaments;
    std::shared_ptr<devserver::DailyChallengeService> daily;
};

class DamagedCachePlay : public CachePlay, public ::testing::WithParamInterface<CacheDamage> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Serve("game-damaged-cache-" + Tag(GetParam()))); }

    // Every entry of `entries` damaged, then the next start until each is written again.
    void DamageAndRestart(const std::vector<Entry>& entries) {
        process.Stop();
        for (const auto& entry : entries)
            ASSERT_TRUE(engine::testing::MakeDamaged(entry.path, GetParam(), entry.limit)) << entry.path;
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_TRUE(Wait(playtest::MenuOnTop, 3600)) << "top " << playtest::TopId();
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.path.lexically_relative(profile).generic_string());
            EXPECT_TRUE(Wait([&] { return WrittenBack(entry); })) << "never downloaded and written again";
        }
    }
};

TEST_P(DamagedCachePlay, EveryDamagedEntryIsDownloadedAgainAndItsScreenShowsIt) {
    const std::string damage = Tag(GetParam());
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<Entry> entries = Downloaded();
    ASSERT_FALSE(entries.empty());
    // The awards catalog is damaged with the pictures it names: the start preloads this month's
    // cup and the events' trophies before the catalog has come again, and fetches them once it has.
    const auto catalog = std::find_if(entries.begin(), entries.end(),
                                      [](const Entry& entry) { return entry.path.filename() == "Catalog"; });
    ASSERT_NE(catalog, entries.end());
    const std::vector<Entry> awardsCatalog{*catalog};

    ASSERT_NO_FATAL_FAILURE(DamageAndRestart(entries));
    EXPECT_TRUE(Wait(DailyCardWithItsPack)) << "the menu's daily card has no pack";
    EXPECT_TRUE(Wait(TournamentCardFromItsBundle)) << "the menu's tournament card has no bundle";
    EXPECT_TRUE(Wait(MapEventCard)) << "the map event's card is missing";
    Step(60);
    playtest::Shoot("damaged-cache-menu-" + damage + ".png");

    ASSERT_NO_FATAL_FAILURE(DamageAndRestart(awardsCatalog));
    // The awards screen lists the catalog's cups with their downloaded pictures.
    game::MainMenuWindowView* menu = nullptr;
    ASSERT_TRUE(Wait([&] {
        auto views = engine::FindObjectsOfType<game::MainMenuWindowView>();
        menu = views.empty() ? nullptr : views[0];
        return playtest::MenuOnTop() && menu && menu->_awardsButton &&
               menu->_awardsButton->gameObject()->activeInHierarchy();
    }));
    Step(30);
    ASSERT_TRUE(Wait([&] {
        return dynamic_cast<awards::AwardsScreenVc*>(playtest::Top()) != nullptr ||
               playtest::Click(menu->_awardsButton.Get());
    }));
    ASSERT_TRUE(Wait([] { return dynamic_cast<awards::AwardsScreenVc*>(playtest::Top()) != nullptr; }));
    EXPECT_TRUE(Wait([] {
        for (auto* cup : engine::FindObjectsOfType<awards::ChallengeCellView>())
            if (cup->gameObject()->activeInHierarchy() && cup->IsSpriteSet) return true;
        return false;
    })) << "no cup with its picture";
    Step(90);
    playtest::Shoot("damaged-cache-awards-" + damage + ".png");
}

std::string DamageName(const ::testing::TestParamInfo<CacheDamage>& info) { return Tag(info.param); }

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCachePlay, ::testing::ValuesIn(engine::testing::kCacheDamages), DamageName);

// One half of the tournament's bundle in the asset cache, its meta record or its download, gone
// from a profile that two online starts filled. The next start downloads the bundle again and
// writes both halves back, and the menu's tournament card runs on it. A download kept without its
// record used to count as cached: its fresh copy went to the disk only, the tournament never
// heard of it, and the card stayed away for the whole run.
class MissingCacheHalfPlay : public CachePlay, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Serve("game-missing-cache-half-" + NameOf(GetParam()))); }

public:
    static std::string NameOf(std::string half) {
        std::replace(half.begin(), half.end(), '.', '_');
        return half;
    }
};

TEST_P(MissingCacheHalfPlay, TheBundleIsDownloadedAgainAndTheTournamentCardShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path bundle = AssetCache() / "tournament_weekly";
    const fs::path record = AssetCache() / "tournament_weekly.qvm";
    const auto filled = [&] {
        return playtest::MenuOnTop() && fs::is_regular_file(bundle) && fs::is_regular_file(record) &&
               TournamentCardFromItsBundle();
    };
    ASSERT_TRUE(Wait(filled, 6000)) << "the first start never showed the tournament card";
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Wait(filled, 6000)) << "the second start never showed the tournament card";
    const Entry downloaded{bundle, base::File::kDefaultReadLimit, BytesOf(bundle)};

    process.Stop();
    ASSERT_TRUE(fs::remove(bundle.parent_path() / GetParam()));
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(Wait(TournamentCardFromItsBundle)) << "the menu's tournament card has no bundle";
    EXPECT_TRUE(Wait([&] { return WrittenBack(downloaded) && fs::is_regular_file(record); }))
        << "the bundle was not written back whole";
}

std::string HalfName(const ::testing::TestParamInfo<std::string>& info) {
    return MissingCacheHalfPlay::NameOf(info.param);
}

INSTANTIATE_TEST_SUITE_P(Halves, MissingCacheHalfPlay,
                         ::testing::Values(std::string("tournament_weekly.qvm"), std::string("tournament_weekly")),
                         HalfName);

}  // namespace
}  // namespace damaged_cache_play
