#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSummary.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace {

// A catalog of 2000 awards as the awards server sends it: titles, month parameters, two CRCs.
std::vector<std::uint8_t> CatalogBytes() {
    awards::AwardsCatalogResponseModel catalog;
    catalog.cdn = std::vector<std::string>{"https://cdn-a.example/awards/", "https://cdn-b.example/awards/"};
    std::vector<awards::AwardsCatalogResponseAwardModel> content(2000);
    for (std::uint32_t i = 0; i < content.size(); ++i) {
        auto& entry = content[i];
        entry.res = "awards/res_" + std::to_string(i);
        entry.crc = std::vector<std::uint32_t>{i * 7919u, i * 104729u};
        entry.meta.award_id = 1000 + i;
        entry.meta.set_id = i / 4;
        entry.meta.weight = static_cast<std::int16_t>(i % 4);
        entry.meta.type = i % 3 == 0 ? "dc" : "liveops";
        entry.meta.localization = awards::StringMap{{"title", "Award number " + std::to_string(i)}};
        if (i % 3 == 0)
            entry.meta.uiParams = awards::StringMap{{"dc_month", std::to_string(i % 12 + 1)}, {"dc_year", "2025"}};
    }
    catalog.content = std::move(content);
    return awards::AwardsSystemSerializer::Serialize(catalog);
}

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
        trophy.AdditionalParams = awards::AdditionalParamsMap{{1, i % 3}, {2, i % 50}};
        record.EventModels->push_back(trophy);
    }
    return awards::AwardsDataModelsSerializer::Serialize(record);
}

void DecodeCatalogOf2000(benchmark::State& state) {
    const auto bytes = CatalogBytes();
    for (auto _ : state) {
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

}  // namespace

int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const SummaryReporter& r) {
        if (const auto t = r.Time("DecodeCatalogOf2000"))
            std::printf("2000-entry catalog decoded in %.3f ms (bound 10 ms)%s\n", *t, *t < 10 ? "" : ": OVER");
        if (const auto t = r.Time("DecodeModuleDataOf500Trophies"))
            std::printf("ModuleData of 500 trophies decoded in %.3f ms (bound 2 ms)%s\n", *t, *t < 2 ? "" : ": OVER");
    });
}
