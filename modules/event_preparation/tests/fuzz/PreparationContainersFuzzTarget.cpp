// Fuzz entry point: bytes a server or a damaged disk hands the preparation event's containers.
// The first byte picks the container. A read never raises past its safe form or crashes; what
// reads writes again to the same bytes, and the balance checks and preparation run on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace {

using namespace event_preparation;

void Exercise(SegmentBalance& segment) {
    std::optional<std::string> error;
    (void)segment.IsDataValid(false, error);
    (void)segment.IsDataValid(true, error);
    (void)segment.IsDataValid(FieldItemIds{{"a"}, {"b"}}, error);
    segment.Prepare();
    for (std::int32_t i = -1; i < 3; ++i) (void)segment.GetRewardInfoByLevelIndex(i);
    (void)segment.GetLevelIndexById("a");
}
void Exercise(EventBalance& balance) {
    std::optional<std::string> error;
    (void)balance.IsDataValid(nullptr, nullptr, error);
    if (balance.segmentsBalance)
        for (auto& segment : *balance.segmentsBalance) Exercise(segment);
}
template <class T>
void Exercise(T&) {}

template <class T>
void RoundTrip(std::span<const std::uint8_t> bytes) {
    using C = serializer::GeneratedContainerV2<T>;
    std::optional<T> item;
    std::optional<base::Error> error;
    if (!C::DeserializeContainerSafe(bytes, item, error)) {
        if (item || !error) std::abort();
        return;
    }
    std::vector<std::uint8_t> again;
    if (!C::SerializeContainerSafe(*item, again, error)) std::abort();
    std::optional<T> back;
    if (!C::DeserializeContainerSafe(again, back, error)) std::abort();
    std::vector<std::uint8_t> twice;
    if (!C::SerializeContainerSafe(*back, twice, error) || twice != again) std::abort();
    Exercise(*item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 7) {
        case 0: RoundTrip<EventsPersistantData>(bytes); break;
        case 1: RoundTrip<EventPersistantData>(bytes); break;
        case 2: RoundTrip<EventConfigData>(bytes); break;
        case 3: RoundTrip<EventPackagesPersistantData>(bytes); break;
        case 4: RoundTrip<EventBalance>(bytes); break;
        case 5: RoundTrip<SegmentBalance>(bytes); break;
        default: {
            std::optional<PreparationEventSpecificConfig> config;
            std::optional<base::Error> error;
            if (!DeserializePreparationEventSpecificConfig(bytes, config, error) && (config || !error)) std::abort();
        }
    }
    return 0;
}
