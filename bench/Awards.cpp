/*
 * Times three parts of the awards module: decoding a large catalog, decoding a saved record of
 * trophies, and counting unseen awards through a manager. The first two decode bytes that helpers
 * build in memory with the module's own serializers. The third writes such bytes to files in a
 * temporary profile, starts an AwardsManager on them and times only the count. At the end, main
 * prints each time next to its bound.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchSummary.hpp"
#include "engine/core/Application.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Manager/AwardsManager.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "modules/core/DataManagement/IPreferencesStore.hpp"
#include "modules/core/DataManagement/PrefsDataProvider.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/core/Utils/LibraryJsonProvider.hpp"
#include "modules/network/QNetwork.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"

namespace {

// A catalog of 2000 awards as the awards server sends it: titles, month parameters, two CRCs.
std::vector<std::uint8_t> CatalogBytes() {
    awards::AwardsCatalogResponseModel catalog;
    catalog.cdn = std::vector<std::string>{"https://cdn-a.example/awards/", "https://cdn-b.example/awards/"};
    std::vector<awards::AwardsCatalogResponseAwardModel> content(2000);
    for (std::uint32_t i = 0; i < content.size(); ++i) {
        auto& entry = content[i];
        entry.res = "awards/res_" + std::to_string(i);
        // Multiplying by constants gives each entry its own values without a random source, so
        // every run decodes the same bytes; even the largest product, 1999 * 104729, fits in 32
        // bits.
        entry.crc = std::vector<std::uint32_t>{i * 7919u, i * 104729u};
        entry.meta.award_id = 1000 + i;
        // Four neighbours share a set and weight numbers them within it: i = 5 gets award 1005,
        // set 1, weight 1. The 2000 entries make 500 sets.
        entry.meta.set_id = i / 4;
        entry.meta.weight = static_cast<std::int16_t>(i % 4);
        entry.meta.type = i % 3 == 0 ? "dc" : "liveops";
        entry.meta.localization = awards::StringMap{{"title", "Award number " + std::to_string(i)}};
        // Only multiples of 3 get here, so the month is always 1, 4, 7 or 10; i = 15 gives 15 % 12
        // + 1 = 4.
        if (i % 3 == 0)
            entry.meta.uiParams = awards::StringMap{{"dc_month", std::to_string(i % 12 + 1)}, {"dc_year", "2025"}};
    }
    catalog.content = std::move(content);
    return awards::AwardsSystemSerializer::Serialize(catalog);
}

// Builds a record of 500 accepted event trophies and serializes it. The challenge list is present
// but empty, and the event list must be emplaced before the loop pushes into it.
std::vector<std::uint8_t> ModuleDataBytes() {
    awards::AwardsDataModel record;
    record.VersionStr = "2.2.0";
    record.ChallengeModels.emplace();
    record.EventModels.emplace();
    for (std::uint32_t i = 0; i < 500; ++i) {
        awards::AwardEventModel trophy;
        trophy.AwardIdField = 5000 + i;
        trophy.AwardTypeField = awards::AwardType::Event;
        trophy.AwardStateField = awards::AwardState::Accepted;
        trophy.ReceivedTimestampField = 1'700'000'000ULL + i;
        // Small repeating values: i = 107 stores 2 under key 1 and 7 under key 2.
        trophy.AdditionalParams = awards::AdditionalParamsMap{{1, i % 3}, {2, i % 50}};
        record.EventModels->push_back(trophy);
    }
    return awards::AwardsDataModelsSerializer::Serialize(record);
}

void DecodeCatalogOf2000(benchmark::State& state) {
    // Built once before the loop, so encoding is not part of the measured time.
    const auto bytes = CatalogBytes();
    for (auto _ : state) {
        // A fresh optional for every pass makes each decode start from nothing; destroying the
        // previous result is therefore part of the measured time.
        std::optional<awards::AwardsCatalogResponseModel> catalog;
        benchmark::DoNotOptimize(awards::AwardsSystemSerializer::TryDeserialize(bytes, catalog));
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(DecodeCatalogOf2000)->Unit(benchmark::kMillisecond);

void DecodeModuleDataOf500Trophies(benchmark::State& state) {
    const auto bytes = ModuleDataBytes();
    for (auto _ : state) {
        std::optional<awards::AwardsDataModel> record;
        benchmark::DoNotOptimize(awards::AwardsDataModelsSerializer::TryDeserialize(bytes, record));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(DecodeModuleDataOf500Trophies)->Unit(benchmark::kMillisecond);

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    // An ofstream does not create missing folders, so they have to exist before it opens the file.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the function returns and can be read at once.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The menu's badge count over a record of 1000 awards (half cups, half trophies in sets of four),
// every one in the catalog.
void TotalUnwatchedOf1000(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart. Repeated calls within one process share the
    // folder, which is why it is emptied first.
    const fs::path profile = fs::temp_directory_path() / ("bench-awards-" + std::to_string(::getpid()));
    fs::remove_all(profile);
    engine::Application::SetProfileDirectory(profile);
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    const fs::path folder = core::ApplicationUtils::OpsResources() / "com.quorvanta.awards";
    WriteBytes(folder / "Catalog", CatalogBytes());
    awards::AwardsDataModel record;
    record.VersionStr = "2.2.0";
    record.OptionsField = 3;
    record.IsDataMigratedToAwardsApi = true;
    record.ChallengeModels.emplace();
    record.EventModels.emplace();
    for (std::uint32_t i = 0; i < 1000; ++i) {
        // Every fifth award is Locked and every third is marked watched, which leaves 533 of the
        // 1000 both Accepted and unwatched.
        const auto kept = i % 5 == 0 ? awards::AwardState::Locked : awards::AwardState::Accepted;
        if (i % 2 == 0) {
            awards::AwardChallengeModel cup;
            // Ids run from 1000 to 1999 over both kinds, matching the first half of the catalog's
            // ids. Even i gives a cup and odd i a trophy, so each set of four holds two of each.
            cup.AwardIdField = 1000 + i;
            cup.AwardTypeField = awards::AwardType::Challenge;
            cup.AwardStateField = kept;
            cup.IsWatchedField = i % 3 == 0;
            record.ChallengeModels->push_back(cup);
        } else {
            awards::AwardEventModel trophy;
            trophy.AwardIdField = 1000 + i;
            trophy.AwardTypeField = awards::AwardType::Event;
            trophy.AwardStateField = kept;
            trophy.IsWatchedField = i % 3 == 0;
            record.EventModels->push_back(trophy);
        }
    }
    // Both files must be in place before Init below, so that the manager can find them when it
    // starts.
    WriteBytes(folder / "ModuleData", awards::AwardsDataModelsSerializer::Serialize(record));
    {
        // The inner block releases the local handles to the manager and its store before the
        // profile folder is deleted.
        auto json = std::make_shared<core::LibraryJsonProvider>();
        auto store = std::make_shared<core::FilePreferencesStore>(profile / "prefs.json");
        auto manager = std::make_shared<awards::AwardsManager>();
        awards::AwardsManagerSettings settings;
        settings.ShowNewAwardsBadges = true;
        manager->Init(awards::AwardsManagerSetup(std::make_shared<core::PrefsDataProvider>(json, store), json,
                                                 std::make_shared<wrappers::testing::FakeZellAppController>(), nullptr,
                                                 std::make_shared<network::QNetwork>(1), nullptr, nullptr, nullptr),
                      settings);
        // A count of zero would mean the loop measures a record that did not take effect, so the
        // benchmark reports an error. The loop then makes no passes, and the cleanup still runs.
        // This first call also keeps any one-time work out of the timing.
        if (manager->GetTotalUnwatched() == 0) state.SkipWithError("no unseen award");
        for (auto _ : state) benchmark::DoNotOptimize(manager->GetTotalUnwatched());
    }
    fs::remove_all(profile);
}
BENCHMARK(TotalUnwatchedOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Prints one line for each benchmark that has a time, so a filtered run shows just its own
// results.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        // The value is in the unit chosen at registration, milliseconds for the decoders and
        // microseconds for the count, and so are the bounds. The comparison is strict: exactly 10
        // ms already prints OVER. The callback returns nothing, so the verdict is only text.
        if (const auto t = r.Time("DecodeCatalogOf2000"))
            std::printf("2000-entry catalog decoded in %.3f ms (bound 10 ms)%s\n", *t, *t < 10 ? "" : ": OVER");
        if (const auto t = r.Time("DecodeModuleDataOf500Trophies"))
            std::printf("ModuleData of 500 trophies decoded in %.3f ms (bound 2 ms)%s\n", *t, *t < 2 ? "" : ": OVER");
        if (const auto t = r.Time("TotalUnwatchedOf1000"))
            std::printf("unseen count of 1000 awards in %.1f us (bound 200 us)%s\n", *t, *t < 200 ? "" : ": OVER");
    });
}
