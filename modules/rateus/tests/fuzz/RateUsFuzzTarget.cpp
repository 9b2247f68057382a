// Fuzz entry point: the rate prompt's saved record and the settings it reads (the shipped
// configuration, the fonts settings, the downloaded localization list). The first byte picks the
// reader, the rest is its input. No reader raises or crashes, and a record that reads writes back
// to what reads the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/rateus/Data/RateUsData.hpp"
#include "modules/rateus/Localization/RateUsFontsSettings.hpp"
#include "modules/rateus/Localization/RateUsLocalizationConfig.hpp"
#include "modules/rateus/Logic/RateUsConfig.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

void ReadLocalization(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return;
    const auto config = rateus::RateUsLocalizationConfig::FromJson(json);
    if (config && !*config) fuzz::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: fuzz::CheckContainer<rateus::RateUsData>(input); break;
        case 1: (void)rateus::RateUsConfig::Parse(fuzz::AsText(input)); break;
        case 2: (void)rateus::RateUsFontsSettings::Parse(fuzz::AsText(input)); break;
        default: ReadLocalization(fuzz::AsText(input)); break;
    }
    return 0;
}
