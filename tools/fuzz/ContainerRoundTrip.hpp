#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"

namespace fuzz {

// GCC 12 takes the engaged flag of a small record's optional, filled through the first
// generation's reader, for uninitialized once inlined; it is set on every path.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Any bytes as a second-generation container of T: reading never raises, a record kept between
// reads reads the same as a new one, the first generation reads nothing the second does not read
// the same, and whatever reads back writes to the same
// bytes in both generations and reads back equal.
template <class T>
void CheckContainer(std::span<const std::uint8_t> input) {
    std::optional<T> item;
    std::optional<base::Error> error;
    const bool ok = serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(input, item, error);
    if (ok != item.has_value() || ok == error.has_value()) std::abort();

    // A record kept from one input to the next reads what the fresh decode reads, or is reset
    // to a new record when the read fails.
    static T kept{};
    std::optional<base::Error> keptError;
    const bool keptOk = serializer::GeneratedContainerV2<T>::TryDeserializeInto(input, kept, keptError);
    if (keptOk != ok || keptOk == keptError.has_value()) std::abort();
    if (ok ? !(kept == *item) : !(kept == T{})) std::abort();

    std::optional<T> v1;
    std::optional<base::Error> v1error;
    const bool v1ok = serializer::GeneratedContainerV1<T>::DeserializeContainerSafe(input, v1, v1error);
    // The first generation may also read a container without its root description (as absent).
    if (v1ok && v1 && (!ok || *v1 != *item)) std::abort();
    if (ok && !(v1ok && v1)) std::abort();
    if (!ok) return;

    std::vector<std::uint8_t> bytes;
    // Only a record the writers refuse (a text that decoded to more than 65,535 bytes after
    // replacing ill-formed UTF-8) may fail here.
    if (!serializer::GeneratedContainerV2<T>::SerializeContainerSafe(*item, bytes, error)) return;
    if (serializer::GeneratedContainerV1<T>::SerializeContainer(*item) != bytes) std::abort();
    std::optional<T> again;
    if (!serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, again, error) || *again != *item)
        std::abort();
}

// Any bytes as a second-generation container of T, for records that have no equality: reading
// never raises, and whatever reads writes bytes that read back and write again to the same
// bytes. Gives the record read, for the reader's own checks.
template <class T>
std::optional<T> ReadContainer(std::span<const std::uint8_t> input) {
    std::optional<T> item;
    std::optional<base::Error> error;
    const bool ok = serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(input, item, error);
    if (ok != item.has_value() || ok == error.has_value()) std::abort();
    if (!ok) return item;
    std::vector<std::uint8_t> bytes;
    // Only a record the writers refuse (a text beyond the format's limits) may fail here.
    if (!serializer::GeneratedContainerV2<T>::SerializeContainerSafe(*item, bytes, error)) return item;
    std::optional<T> again;
    if (!serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, again, error) || !again) std::abort();
    std::vector<std::uint8_t> twice;
    if (!serializer::GeneratedContainerV2<T>::SerializeContainerSafe(*again, twice, error) || twice != bytes)
        std::abort();
    return item;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace fuzz
