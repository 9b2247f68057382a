// Fuzz entry point: bytes a server or a damaged disk hands the framework's three containers. The
// first byte picks the container. A read never raises past its safe form or crashes; what reads
// writes again and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"

namespace {

template <class T, class Same>
void RoundTrip(std::span<const std::uint8_t> bytes, Same same) {
    std::optional<T> item;
    std::optional<base::Error> error;
    if (!serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, item, error)) {
        if (item || !error) std::abort();
        return;
    }
    std::vector<std::uint8_t> again;
    // Oversized read-backs cannot happen: whatever was read fitted the same limits.
    if (!serializer::GeneratedContainerV2<T>::SerializeContainerSafe(*item, again, error)) std::abort();
    std::optional<T> back;
    if (!serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(again, back, error)) std::abort();
    if (!same(*item, *back)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            RoundTrip<events_core::MasterConfig>(bytes, [](const auto& a, const auto& b) {
                return events_core::MasterConfigExt::IsEquals(&a, &b) && a.Success == b.Success && a.Errors == b.Errors;
            });
            break;
        case 1:
            RoundTrip<events_core::CdnResponse>(bytes, [](const auto& a, const auto& b) {
                return a.Success == b.Success && a.Content.Api == b.Content.Api && a.Errors == b.Errors;
            });
            break;
        default:
            RoundTrip<events_core::PackagesCachingControllerData>(bytes, [](const auto& a, const auto& b) {
                return a.Registry == b.Registry && a.ToUpdate == b.ToUpdate;
            });
            break;
    }
    return 0;
}
