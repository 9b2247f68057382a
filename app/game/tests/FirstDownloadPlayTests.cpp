// A fresh profile whose first start gets no daily-challenge month list or no awards catalog (the
// answer cut inside a chunk or before its declared length, two lengths, over every answer's cap, an
// error or no container; or the start offline), then one good start against the loopback back-end
// on another port, as each run of the dev server takes a free one: that start fetches the current
// month's cup pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game/tests/BackEndGame.hpp"
#include "engine/core/Application.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeTimeManager.hpp"
#include "modules/dailychallenge/DataControllers/DailyChallengeDataController.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Utilities/DateTimeExtensions.hpp"
#include "modules/network/QNetworkTypes.hpp"
#include "tools/devserver/AwardsService.hpp"
#include "tools/devserver/DailyChallengeService.hpp"

// A namespace of its own: the play tests are compiled together.
namespace first_download_play {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using devserver::Knobs;
using playtest::Wait;

// Past every answer's cap.
constexpr std::size_t kOverTheCap = network::QNetworkDownloadHandlerProviders::AnswerMaxBytes + (std::size_t{1} << 20);
constexpr std::size_t kPiece = std::size_t{64} << 10;

// How the first start's answer on `path` fails, made from a good answer; no path: the first start
// runs offline.
struct Failure {
    const char* name;
    const char* path = nullptr;
    std::function<Knobs(std::string good)> answer{};
};

const char* const kMonthList = devserver::DailyChallengeService::kContentPath;
const char* const kCatalog = devserver::AwardsService::kCatalogPath;

Knobs CutMidChunk(std::string good) {
    const std::size_t half = good.size() / 2;
    return {.body = std::move(good), .truncateAfterBytes = half, .chunked = true};
}
Knobs ErrorStatus(std::string) { return {.statuses = {500}, .body = ""}; }

const Failure kFailures[] = {
    {"offline"},
    {"month_list_error_status", kMonthList, ErrorStatus},
    {"month_list_no_container", kMonthList, [](std::string) { return Knobs{.body = "this is no container"}; }},
    {"month_list_cut_mid_chunk", kMonthList, CutMidChunk},
    {"month_list_cut_before_its_length", kMonthList,
     [](std::string good) {
         const std::size_t half = good.size() / 2;
         return Knobs{.body = std::move(good), .truncateAfterBytes = half};
     }},
    {"month_list_two_lengths", kMonthList,
     [](std::string good) {
         const std::string size = std::to_string(good.size()), half = std::to_string(good.size() / 2);
         return Knobs{.body = std::move(good), .headers = {{"Content-Length", size}, {"Content-Length", half}}};
     }},
    {"month_list_declared_over_the_cap", kMonthList,
     [](std::string good) { return Knobs{.body = std::move(good), .declaredLength = kOverTheCap}; }},
    {"month_list_chunked_over_the_cap", kMonthList,
     [](std::string) {
         return Knobs{.body = std::string(kPiece, 'x'), .chunked = true, .repeat = kOverTheCap / kPiece};
     }},
    {"awards_catalog_error_status", kCatalog, ErrorStatus},
    {"awards_catalog_cut_mid_chunk", kCatalog, [](std::string) { return CutMidChunk(std::string(kPiece, 'x')); }},
};

using Bytes = std::vector<char>;

Bytes BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FirstDownloadPlay : public playtest::BackEndGame, public ::testing::WithParamInterface<Failure> {
protected:
    void SetUp() override {
        // The month is the clock's: pinned, so that no month ends during the test.
        clock = std::make_unique<core::QTime::ScopedTestClock>(kNoon);
        const auto now = [] { return duration_cast<seconds>(core::QTime::UtcNow().time_since_epoch()).count(); };
        awardsService = devserver::AwardsService::WithDefaultContent(now);
        daily = std::make_shared<devserver::DailyChallengeService>(now);
        for (devserver::DevServer* each : {&first, &server}) {
            awardsService->Install(*each);
            daily->Install(*each);
        }
        const auto listening = first.Start();
        ASSERT_TRUE(listening) << listening.error().message;
        ASSERT_NO_FATAL_FAILURE(Listen(std::string("game-first-download-") + GetParam().name));
    }
    void TearDown() override {
        BackEndGame::TearDown();
        first.Stop();
        clock.reset();
    }

    // A month list as the first server would answer it, a year either side of the clock's month.
    std::string GoodMonthList() const {
        const year_month_day today{floor<days>(kNoon)};
        const int y = static_cast<int>(today.year());
        const int m = static_cast<int>(static_cast<unsigned>(today.month()));
        return devserver::DailyChallengeService::ContentBody(y - 1, m, y + 1, m, {}, first.Url("/cdn/"));
    }

    static awards::AwardsManager* Awards() {
        std::shared_ptr<game::AwardsManager> awards;
        if (!core::ProjectContext::TryGetInstance(awards) || !awards) return nullptr;
        return awards->Module().get();
    }

    // The current month's cup pictures, below the profile and on the CDN, as the awards catalog
    // names them: empty until both the month list and the catalog know the month's cup.
    static std::string CurrentCupPictures() {
        auto* module = playtest::DailyModule();
        auto* awards = Awards();
        if (!module || !module->DataController() || !awards || !awards->MetaManager()) return {};
        using DT = dailychallenge::DateTimeExtensions;
        const auto* month = module->DataController()->GetContentByDate(
            DT::FirstDayOfMonth(dailychallenge::DailyChallengeTimeManager::Today()));
        if (!month || month->AwardId == 0) return {};
        const auto* entry = awards->MetaManager()->ProvideResponseAwardModel(month->AwardId);
        return entry ? entry->Res() : std::string();
    }

    static constexpr core::QTime::UtcTime kNoon{sys_days{year{2026} / December / 30} + hours{12}};

    std::unique_ptr<core::QTime::ScopedTestClock> clock;
    std::shared_ptr<devserver::DailyChallengeService> daily;
    // The first start's server.
    devserver::DevServer first;
};

TEST_P(FirstDownloadPlay, TheNextGoodStartFetchesTheMonthsCupPictures) {
    const Failure& failure = GetParam();
    const bool offline = failure.path == nullptr;
    if (!offline)
        first.SetKnobs(failure.path, failure.answer(failure.path == kMonthList ? GoodMonthList() : std::string()));
    ASSERT_TRUE(process.Start(profile, offline ? std::string() : first.BaseUrl()));
    ASSERT_TRUE(Wait(playtest::MenuOnTop)) << playtest::TopId();
    if (!offline) {
        // The start went on without the answer, and asked for the rest.
        ASSERT_TRUE(Wait([&] { return !first.RequestsTo(kMonthList).empty() && !first.RequestsTo(kCatalog).empty(); }));
        if (failure.path == kMonthList)
            ASSERT_TRUE(Wait([] {
                auto* module = playtest::DailyModule();
                return module && module->ResourceManager() && module->ResourceManager()->LastErrorPopupData();
            })) << "the month list never failed";
        else
            ASSERT_TRUE(Wait([] {
                return Awards() && !Awards()->MetaManager()->IsUpdating() && !Awards()->IsCatalogDownloaded();
            })) << "the catalog never failed";
    }
    playtest::WaitFrames([] { return false; }, 300);
    process.Stop();

    // The next start speaks to another server: the first one's CDN, kept with the catalog it
    // answered, is gone.
    first.Stop();
    // A start with --offline leaves the process offline.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(process.Start(profile, server.BaseUrl()));
    ASSERT_TRUE(Wait(playtest::MenuOnTop)) << playtest::TopId();
    std::string cup;
    ASSERT_TRUE(Wait([&] { return !(cup = CurrentCupPictures()).empty(); })) << "no cup for the month";
    const fs::path pictures = core::ApplicationUtils::OpsResources() / "com.quorvanta.qvcs" / "awards" / cup;
    const fs::path served = devserver::DevServer::DefaultContentDirectory() / "cdn" / "awards" / cup;
    for (const char* picture : {"thumbnail", "full_screen"}) {
        const Bytes expected = BytesOf(served / picture);
        ASSERT_FALSE(expected.empty()) << served / picture;
        EXPECT_TRUE(Wait([&] {
            return fs::is_regular_file(pictures / picture) && BytesOf(pictures / picture) == expected;
        })) << (pictures / picture).lexically_relative(profile).generic_string()
            << " never came";
    }
}

std::string FailureName(const ::testing::TestParamInfo<Failure>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Failures, FirstDownloadPlay, ::testing::ValuesIn(kFailures), FailureName);

}  // namespace
}  // namespace first_download_play
