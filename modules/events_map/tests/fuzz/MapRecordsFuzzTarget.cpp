// Fuzz entry point: the map event's saved records and its downloaded balance. The first byte picks
// the container, the rest is its bytes. No read raises or crashes; what reads writes back to what
// reads the same, and a balance the checks pass holds a level in every stage.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "modules/events_map/MapSimple/Balance/MapSimpleBalance.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleRecords.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace events_map;

void ReadBalance(Bytes input) {
    (void)fuzz::ReadContainer<MapSimpleEventBalanceData>(input);
    const MapSimpleBalanceSerializer::Result read = MapSimpleBalanceSerializer::TryDeserialize(input);
    if (read.Success != read.Balance.has_value() || read.Success == read.Exception.has_value()) fuzz::Broken();
    if (!read.Balance) return;
    const MapSimpleEventBalanceData& balance = *read.Balance;
    std::string error;
    const bool valid = MapSimpleEventBalanceDataExt::IsValid(&balance, error);
    if (valid != error.empty()) fuzz::Broken();
    const std::uint32_t total = MapSimpleEventBalanceDataExt::LevelsTotal(balance);
    if (!valid) return;
    // Every stage holds a level and every award sits after one.
    if (total == 0) fuzz::Broken();
    for (const auto& stage : *balance.Stages)
        if (!stage.Levels || stage.Levels->empty()) fuzz::Broken();
    for (const auto& award : *balance.Awards)
        if (award.Level == 0) fuzz::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: ReadBalance(input); break;
        case 1: (void)fuzz::ReadContainer<MapSimpleCommonData>(input); break;
        case 2: (void)fuzz::ReadContainer<MapSimpleFinishData>(input); break;
        default: (void)fuzz::ReadContainer<MapSimpleEventData>(input); break;
    }
    return 0;
}
