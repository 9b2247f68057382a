// Fuzz entry point: the rewarded offers' settings asset. The reader never raises or crashes, and
// what it accepts keeps the rules it promises (keys and placements present, a wait of a second or
// more, the first item of a key found by it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"
#include "tools/fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto settings = rewarded::RewardedManagerSettings::Parse(text, "RewardedManagerSettings.json");
    if (!settings) return 0;
    if (settings->WaitSeconds < 1) fuzz::Broken();
    for (const rewarded::RewardedItem& item : settings->RewardedItems) {
        if (item.Key.empty() || item.Placement.empty()) fuzz::Broken();
        const rewarded::RewardedItem* found = settings->GetItemByKey(item.Key);
        if (!found || found->Key != item.Key) fuzz::Broken();
    }
    return 0;
}
