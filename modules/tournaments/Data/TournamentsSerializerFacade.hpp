#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

template <class T>
concept TournamentsContainer = serializer::RootRecord<T>;

// The module's reader and writer of its containers (answers, requests and save files). Writing
// throws for a text or collection beyond the format's 16-bit counts; the safe forms and reading
// never throw: a failure is reported through the serializer's analytics and gives none.
class TournamentsSerializerFacade {
public:
    TournamentsSerializerFacade() = delete;

    template <TournamentsContainer T>
    static std::vector<std::uint8_t> Serialize(const T& record) {
        return serializer::GeneratedContainerV2<T>::SerializeContainer(record);
    }

    template <TournamentsContainer T>
    static std::optional<std::vector<std::uint8_t>> TrySerialize(const T& record) {
        try {
            return Serialize(record);
        } catch (const std::exception& e) {
            ReportFailure(serializer::SchemaOf<T>.Name, false, e.what());
            return std::nullopt;
        }
    }

    template <TournamentsContainer T>
    [[nodiscard]] static std::optional<T> TryDeserialize(std::span<const std::uint8_t> bytes) {
        std::optional<T> record;
        std::optional<base::Error> error;
        if (serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, record, error) && record)
            return record;
        ReportFailure(serializer::SchemaOf<T>.Name, true, error ? error->message : "no record");
        return std::nullopt;
    }

private:
    static void ReportFailure(std::string_view source, bool parse, std::string_view message);
};

}  // namespace tournaments
