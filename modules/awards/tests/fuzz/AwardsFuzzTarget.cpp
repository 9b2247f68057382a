// Fuzz entry point: what the awards module reads from its servers, its saved files and the older
// key-value record. The first byte picks the reader, the rest is its input. No reader raises or
// crashes; what reads writes back to what reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/awards/Backend/AwardsServerSettings.hpp"
#include "modules/awards/Data/AwardsDataModels.hpp"
#include "modules/awards/Images/AwardImageTypes.hpp"
#include "modules/awards/Manager/AwardsManagerTypes.hpp"
#include "modules/awards/Migration/AwardsMigrator.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"
#include "tools/fuzz/ContainerRoundTrip.hpp"
#include "tools/fuzz/FuzzSupport.hpp"
#include "tools/fuzz/QuietReports.hpp"

namespace {

using Bytes = std::span<const std::uint8_t>;

// The module's own facade must agree with the plain read.
template <class T>
void ReadAnswer(Bytes input) {
    const std::optional<T> plain = fuzz::ReadContainer<T>(input);
    std::optional<T> record;
    if (awards::AwardsSystemSerializer::TryDeserialize(input, record) != plain.has_value()) fuzz::Broken();
}

// The older record as the data manager reads it: a value that is not one counts as absent, and
// one that reads writes a text that reads back to the same text.
void ReadLegacy(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return;
    awards::AwardsManagerData data;
    try {
        data = json.get<awards::AwardsManagerData>();
    } catch (const std::exception&) {
        // Counts as absent.
        return;
    }
    const nlohmann::json written = data;
    const auto again = written.get<awards::AwardsManagerData>();
    if (nlohmann::json(again) != written) fuzz::Broken();
    // The version the record names reads as three parts that write as they read.
    const awards::AwardsDataVersion version = awards::AwardsDataVersion::Parse(data.VersionStr);
    if (awards::AwardsDataVersion::Parse(version.ToString()) != version) fuzz::Broken();
}

void ReadSettings(std::uint8_t which, std::string_view text) {
    switch (which % 3) {
        case 0: (void)awards::AwardsManagerSettings::Parse(text, "AwardsManagerSettings.json"); break;
        case 1: (void)awards::AwardsServerSettings::Parse(text, "AwardsServerSettings.json"); break;
        default: (void)awards::CrownAwardSettings::Parse(text, "CrownAwardSettings.json"); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietReports();
    if (size == 0) return 0;
    const Bytes input(data + 1, size - 1);
    switch (data[0] % 8) {
        case 0: ReadAnswer<awards::AwardsCatalogResponseModel>(input); break;
        case 1: ReadAnswer<awards::UserAwardsResponseModel>(input); break;
        case 2: ReadAnswer<awards::UserClaimedAwardsModel>(input); break;
        case 3: ReadAnswer<awards::AwardsMigrationResponseModel>(input); break;
        case 4: ReadAnswer<awards::AwardsDataModel>(input); break;
        case 5: ReadAnswer<awards::AwardsSyncData>(input); break;
        case 6: ReadLegacy(fuzz::AsText(input)); break;
        default: ReadSettings(static_cast<std::uint8_t>(data[0] / 8), fuzz::AsText(input)); break;
    }
    return 0;
}
