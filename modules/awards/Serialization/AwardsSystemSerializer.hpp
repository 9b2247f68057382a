#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "modules/awards/Serialization/AwardsSystemMessages.hpp"

namespace awards {

template <class T>
concept AwardsRoot = serializer::RootRecord<T>;

namespace detail {
// Sends the serializer's report of a failed read or of an absent record.
void ReportSerializerFailure(std::string_view source, bool parse, std::string_view message);
}  // namespace detail

// The module's facade over the six server containers (and the local ones that use the same
// pattern). Writing an absent record writes a record of defaults after reporting it; a
// collection or text beyond the format's limits throws. Reading never throws.
class AwardsSystemSerializer {
public:
    AwardsSystemSerializer() = delete;

    template <AwardsRoot T>
    static std::vector<std::uint8_t> Serialize(const T& record) {
        return serializer::GeneratedContainerV2<T>::SerializeContainer(record);
    }
    template <AwardsRoot T>
    static std::vector<std::uint8_t> Serialize(const T* record) {
        if (record == nullptr) {
            detail::ReportSerializerFailure(serializer::SchemaOf<T>.Name, false, "null record written as defaults");
            return Serialize(T{});
        }
        return Serialize(*record);
    }

    template <AwardsRoot T>
    [[nodiscard]] static bool TryDeserialize(std::span<const std::uint8_t> bytes, std::optional<T>& record) {
        std::optional<base::Error> error;
        if (serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, record, error) && record) return true;
        record.reset();
        detail::ReportSerializerFailure(serializer::SchemaOf<T>.Name, true, error ? error->message : "");
        return false;
    }
};

}  // namespace awards
